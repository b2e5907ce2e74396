#pragma once
// SaidaDados: the rules and statements of the exit window
// (OrdemServicoSaida), without widgets.
//
//  - Reading: the first order not deleted (the window's opening), the order
//    handed over by number and internal key (deleted ones too), or by number
//    and customer code; always by exact keys with bound values.
//  - Showing: MontaVista turns a row into what the window shows (masks,
//    dates, grouped money, the customer's answer with its colour, the exit
//    banner, the caption). "Approved" and "has left the shop" come from the
//    row's flags.
//  - The commands' values: the answers, the guarantee in place and its undo
//    (AlteracaoSaida), and the stamp of an exit without charge, read from one
//    clock reading; an amount to pay goes to the checkout unless the clerk
//    lets it go (stored with who did).
//  - Delivering: Entrega decides, from the stored order, whether it goes to
//    the checkout, asks for a delivery without charge or leaves here.
//  - Saving: Grava writes one order row in one write transaction, only the
//    columns that change, each checked against the value the window showed;
//    another workstation's change in between writes nothing (RecusaSaida
//    Alterada); an exit "Entregar" decided is saved only on the very row it
//    decided on, and runs the charging rule on the stored row. An order that
//    has left keeps the labour and the amount it left with (RecusaSaida
//    Saiu): what it owes was booked or let go then.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"
#include "orders/CobrancaSaida.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include "delivery/EspacoNomes.h"

namespace delivery {

// One OrdemServico row as the exit window reads it. Texts read Null as
// empty; the fields whose Null shows differently keep it (nullopt).
struct OrdemSaida {
    qint64 codOsAut = 0;
    qint64 codOs = 0;
    std::optional<QString> codCliente, cpfCnpj, statusConserto, dataEntrega, valorPagar;
    QString codFabrica, nomeCliente, endereco, telefone, celular, tipo, marca, modelo, numeroSerie, certificado,
        notaFiscal, dataNota, revendedor, estadoAparelho, acessorio, sintoma, servicoExecutado, tecnico, observacao,
        armazenado, corProduto, dataEntrada, dataContato, dataSaida, maoObra, osAlterado, semCobrancaPor;
    bool aprovado = false, recusado = false, contato = false, garantia = false, consertado = false,
         orcamento = false, aguardaPeca = false, devolver = false, saida = false, dtEntrega = false,
         excluida = false, semCobranca = false;
    // What earlier exits of the order already settled, booked at the
    // checkout or let go without charge (a guarantee return on the same
    // order owes only what lies beyond it).
    Centavos jaCobrado;
};

// The customer's answer as the status label shows it; the last rule that
// holds wins: approved, refused, undecided (neither), guarantee, give back.
enum class RespostaSaida { Aprovado, Recusado, Indeciso, Garantia, Devolver };
RespostaSaida RespostaDaOrdem(const OrdemSaida& o);
// The delivery is charged (goes to the checkout) only when the answer is
// "Aprovado".
inline bool EntregaCobrada(const OrdemSaida& o) { return RespostaDaOrdem(o) == RespostaSaida::Aprovado; }
// The stored amount to pay (none, or no amount: zero).
inline Centavos ValorAPagar(const OrdemSaida& o) { return CobrancaSaida::ValorAPagar(o.valorPagar.value_or(QString())); }
// The amount still to charge at the exit: the amount to pay less what
// earlier exits settled, never below zero.
inline Centavos ValorACobrar(const OrdemSaida& o)
{
    const Centavos resto = ValorAPagar(o) - o.jaCobrado;
    return resto > Centavos() ? resto : Centavos();
}
// The question that names the amount: Yes delivers without charge, No goes
// to the checkout.
using CobrancaSaida::PerguntaSemCobranca;

// What "Entregar" does with the order as it is stored now (never as a
// window showed it earlier): an approved order never charged goes to the
// checkout; an order that has not left with an amount still to charge goes
// there too unless the clerk, asked by the amount, lets it go; anything else
// (an order that has left, a guarantee return with nothing new to charge,
// nothing to pay) leaves here.
enum class DestinoEntrega { Caixa, Pergunta, Livre };
struct DecisaoEntrega {
    DestinoEntrega destino = DestinoEntrega::Livre;
    Centavos valor;      // the amount the question names
    bool saiu = false;   // the stored order has left already
    // The stored row the decision was made on (SaidaDados::Entrega): the
    // exit it leads to is saved only while the order is still that row.
    std::optional<OrdemSaida> ordem;
};
DecisaoEntrega DecideEntrega(const OrdemSaida& armazenada);

struct SeloSaida {
    QString legenda;
    qint64 cor = 0; // Windows colour number (0x00BBGGRR)
    QString dica;
};
SeloSaida Selo(RespostaSaida r);

// What the window shows of a row.
struct VistaSaida {
    QString texto[22];                  // Text1(0)..Text1(21)
    QString moldura;                    // Frame(4): "Cód: 12   Cpf/Cnpj: ..."
    QString label4;                     // the customer code, or "Não tem"
    bool botaoCliente = false;          // Botao(6)
    QString tecnico;                    // Label1(6)
    QString dataEntrada, dataSaida, dataContato; // Label3(0), (1), (2)
    QDate dataEntrega;                  // DTent
    QString valorPagar, maoObra;        // Text2(0), Text2(4)
    QString codOsAut;                   // Text7
    RespostaSaida resposta = RespostaSaida::Indeciso;
    bool respostasHabilitadas = true;   // Botao(3)..(5)
    bool finalizada = false;            // OsFinalizada
    QString titulo;                     // the window's caption
};

// A stored value the window cannot show (money that is no number): the
// showing fails as a whole.
class ErroVista : public ErroBanco {
public:
    explicit ErroVista(const QString& texto) : ErroBanco(texto, 13) {}
};

// <registros>: the rows the opening or the hand-over found. Throws ErroVista.
VistaSaida MontaVista(const OrdemSaida& o, int registros, const QDate& hoje);

// The values the commands put into the order before the save. A later
// command overwrites what an earlier one set.
struct AlteracaoSaida {
    std::optional<bool> aprovado, recusado, contato, garantia, consertado, orcamento, aguardaPeca, devolver;
    std::optional<QString> dataContato, statusConserto;

    bool Vazia() const;
    void Junta(const AlteracaoSaida& depois);
};

// The customer's answer to the quote: "Orça/Autori&zado", "Orça/&Não
// autorizado" or "A&guarda autorização".
enum class RespostaOrcamento { Autorizado, NaoAutorizado, AguardaAutorizacao };
// The answer with today's contact date.
AlteracaoSaida AlteracaoResposta(RespostaOrcamento resposta, const QDate& hoje);
// The guarantee in place: every state flag off, Garantia on, "Garantia
// pendente..". The window also changes the storage place, the observation
// and the exit date (TextosGarantia).
AlteracaoSaida AlteracaoGarantia();
// The guarantee undone.
AlteracaoSaida AlteracaoSemGarantia();

namespace TextosSaida {
inline const QString ArmazenadoGarantia = QStringLiteral("Retorno oficina");
inline const QString ObservacaoGarantia = QStringLiteral("APARELHO ESTÁ NA GARANTIA DA LOJA");
inline const QString Aviso = QStringLiteral("APARELHO JÁ FOI RETIRADO");
inline const QString Finalizada =
    QStringLiteral("Está ordem de serviço já foi finalizada,você não tem permissão para alterar.");
// An order that has left, with <valor> to pay: its labour stays.
QString SaiuComValor(qint64 codOs, Centavos valor);
} // namespace TextosSaida

// The observation of a guarantee in place: the notice, a line break and the
// previous text.
QString ObservacaoGarantia(const QString& anterior);

// An exit without charge: the exit date ("yyyy/MM/dd") and the note that
// replaces the storage place ("Saiu " and the date and time), from ONE
// reading of the clock.
struct CarimboSaida {
    QString dataSaida, nota;
};
CarimboSaida CarimbaSaida(const QDateTime& agora);

// What the save writes (GravaTexto).
struct GravacaoSaida {
    OrdemSaida mostrada;             // the row as the window showed it
    QString observacao, armazenado;  // Text1(8), Text1(9)
    QDate dataEntrega;               // DTent
    std::optional<Centavos> maoObra; // the labour changed in the parts list
    Centavos valorPagar;             // Text2(0)
    QString dataSaida;               // Label3(1): empty, "dd/MM/yyyy" or "yyyy/MM/dd"
    AlteracaoSaida alteracao;
    QString usuario;                 // OsAlterado
    bool osSaiAl = false, altOs = false; // the rights the save is judged by
    QString liberadoPor;             // who released a finished order (logged)
    // The delivery without charge the clerk confirmed, for the amount the
    // question named.
    std::optional<Centavos> semCobranca;
    // The stored row "Entregar" decided on: an exit is saved only when the
    // order still is that row, every column (another desk's change between
    // the decision and the save refuses the save).
    std::optional<OrdemSaida> decidida;
    QDateTime agora;
};

// Why the save wrote nothing (besides database failures).
class RecusaSaida : public ErroBanco {
public:
    // Cobranca: the stored order has an amount to charge that the clerk did
    // not let go (another workstation changed it): the exit is not stored.
    // Saiu: the labour or the amount to pay of an order that has left (its
    // exit booked at the checkout or let go without charge) would change.
    enum Motivo { SemDireito, Finalizada, Alterada, NaoEncontrada, Valor, Cobranca, Saiu };
    RecusaSaida(Motivo m, const QString& texto);
    Motivo motivo;
};

class SaidaDados {
public:
    explicit SaidaDados(Banco& banco) : banco_(banco) {}

    struct Leitura {
        std::optional<OrdemSaida> ordem; // the first row found
        int registros = 0;               // rows found
    };
    // The opening: the lowest-numbered order not deleted, and how many there are.
    Leitura Primeira();
    // By number and internal key (the quick search, the board, the order
    // search), deleted or not.
    Leitura PorChave(qint64 codOs, qint64 codOsAut);
    // By number and customer code (the customer's history).
    Leitura PorCliente(qint64 codOs, const QString& codCliente);
    // The stored row of that key.
    std::optional<OrdemSaida> Le(qint64 codOsAut);

    // What "Entregar" does with the stored order <codOsAut>. Throws
    // RecusaSaida (NaoEncontrada) or ErroBanco.
    DecisaoEntrega Entrega(qint64 codOsAut);

    // The save, one write transaction. An exit it writes keeps the charging
    // rule on the stored order (CobrancaSaida::Confere, after its writes): an
    // amount still to charge that the clerk did not let go for exactly that
    // amount refuses the whole save (RecusaSaida::Cobranca). Throws
    // RecusaSaida or ErroBanco; nothing is written then.
    void Grava(const GravacaoSaida& g);

private:
    // <conta>: the count's own statement (empty: COUNT(*) of <condicao>).
    Leitura Busca(const QString& condicao, const QVariantList& valores, const QString& conta = {});

    Banco& banco_;
};

} // namespace delivery
