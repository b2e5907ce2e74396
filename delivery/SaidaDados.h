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
//  - Saving: Grava writes one order row in one write transaction, only the
//    columns that change, each checked against the value the window showed;
//    another workstation's change in between writes nothing (RecusaSaida
//    Alterada).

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
// A device that has not left with an amount to pay is charged at the
// checkout whatever the answer, unless the clerk confirms the delivery
// without charge (SemCobranca, and who: SemCobrancaPor). <semSaida>: the
// order shows no exit date.
inline bool PedeCobranca(const OrdemSaida& o, bool semSaida)
{
    return CobrancaSaida::PedeCobranca(EntregaCobrada(o), semSaida, ValorAPagar(o));
}
// The question that names the amount: Yes delivers without charge, No goes
// to the checkout.
using CobrancaSaida::PerguntaSemCobranca;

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
    bool semCobranca = false;        // the delivery without charge the clerk confirmed
    QDateTime agora;
};

// Why the save wrote nothing (besides database failures).
class RecusaSaida : public ErroBanco {
public:
    enum Motivo { SemDireito, Finalizada, Alterada, NaoEncontrada, Valor };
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

    // The save, one write transaction. Throws RecusaSaida or ErroBanco;
    // nothing is written then.
    void Grava(const GravacaoSaida& g);

private:
    // <conta>: the count's own statement (empty: COUNT(*) of <condicao>).
    Leitura Busca(const QString& condicao, const QVariantList& valores, const QString& conta = {});

    Banco& banco_;
};

} // namespace delivery
