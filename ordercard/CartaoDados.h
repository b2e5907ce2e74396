#pragma once
// CartaoDados: the rules and statements of the complete service-order card
// (CadCompleto), without widgets. The card reuses the service-order rules of
// orders/ (the bench's lists, totals, status sentences and edit guard, the
// intake's deletes, the catalogues, the sheets' print choice); what is its
// own lives here:
//
//  - Reading: the lowest-numbered order not deleted (the card's opening and
//    its idle state), the order handed over by number and internal key, the
//    orders of one number (the order-search button; deleted ones too). Exact
//    keys, bound values; the count is what the card's caption shows.
//  - Showing: MontaVista turns a row into what the card shows: the field
//    table with its masks and dates, the repair status, the quote decision
//    with its sentence and colour, the pick-up and delivery states with the
//    card colour, the lock box and the caption.
//  - The commands' values (AlteracaoCartao): the quote decision, the
//    guarantee and the pick-up at home, kept until the save writes them.
//  - The customer's history grid (ConsultaHistorico, a paged model), the
//    photo slots (PassoFoto, NomeFoto) and the delete of the order shown.
//
// Saving the card is not here: a save class beside this one takes a
// GravacaoCartao-like value from the window (CadCompleto::GravaOs is the
// hook) and writes it in one transaction with the no-lost-update rule.

#include "orders/BancadaDados.h"
#include "nucleo/Banco.h"
#include "printing/DadosFicha.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>
#include "ordercard/EspacoNomes.h"

namespace janelas { class ModeloPaginado; }

namespace ordercard {

// What a reading found: the first order (nullopt: none) and how many orders
// the reading holds (the caption's count).
struct LeituraCartao {
    std::optional<LinhaFicha> ordem;
    int registros = 0;
};

// The quote decision of an order, the last rule that holds: approved,
// refused, undecided (neither), guarantee, give back.
enum class DecisaoCartao { Aprovado, Recusado, Indeciso, Garantia, Devolver };

struct SeloDecisao {
    QString legenda, dica;
    qint64 cor = 0;   // Windows colour number (0x00BBGGRR)
    QString frase;    // the sentence added to the warning strip (begins with a blank)
};
SeloDecisao SeloDaDecisao(DecisaoCartao d);

namespace TextosCartao {
inline const QString Titulo = QStringLiteral("Cadastro de ordem de serviço");
inline const QString SemResposta = QStringLiteral("Sem resposta...");
inline const QString AguardandoRetirada = QStringLiteral("AGUARDANDO RETIRADA DO APARELHO NA CASA DO CLIENTE");
inline const QString JaRetirado = QStringLiteral("ESTE APARELHO JÁ FOI RETIRADO PELO CLIENTE");
inline const QString GarantiaPendente = QStringLiteral("Garantia pendente..");
inline const QString Consertado = QStringLiteral(
    "Esta ordem de seviço esta marcada como CONSERTADO,não é recomendado mudar de status,as peças aplicadas no "
    "conserto deram baixa no estoque,caso mude retorne as peças aplicadas para o estoque.");
inline const QString AntesDeCapturar = QStringLiteral("Antes de capturar a imagem salve o registro");
inline const QString TituloCapturar = QStringLiteral("Capturar imagem Webcam");
inline const QString TituloErroMostrar = QStringLiteral(
    "Erro ao carregar formulário,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o erro ao "
    "suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE");
inline const QString TituloErroPecas = QStringLiteral(
    "Erro ao carregar lista de peças aplicadas,\r\nhouve uma perda na comunicação ao banco de dados,\r\ninforme o "
    "erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE");
inline const QString TituloErroExcluir = QStringLiteral("Erro ao excluir o formulario");
// Re-identification words: the save resumes button 1, the delete button 4.
inline const QString PalavraSalvar = QStringLiteral("OrdemCompleta");
inline const QString PalavraExcluir = QStringLiteral("ExcluiOsCompleta");
} // namespace TextosCartao

// Colours of the card (Windows numbers).
namespace CoresCartao {
inline constexpr qint64 Verde = 0x00FF00;
inline constexpr qint64 Amarelo = 0x00FFFF;
inline constexpr qint64 AzulClaro = 0xFFC0C0; // the device has left the shop
inline constexpr qint64 VerdeEscuro = 0x00C000;
inline constexpr qint64 VermelhoClaro = 0x8080FF;
} // namespace CoresCartao

// What the card needs besides the row to show it.
struct ContextoVista {
    int registros = 0;       // orders the card's reading holds
    QDate hoje;
    QTime agora;
    QString usuarioLogado;   // the technician shown when the order has none
    QVariant corFundoForm;   // the configured form colour
};

// What the card shows of an order (MostraOs).
struct VistaCartao {
    QHash<int, QString> txt;        // Txt(i) the showing sets
    QString tipo, marca, tecnico;   // Ctxt(0), Ctxt(1), Ctxt(3)
    QString valorPorcentagem;       // Text1(0)
    bool tipoPorcentagem = false;   // Option1
    bool fabrica = false;           // OptGarantia ticked, Txt(22) enabled
    bool situacao[4] = {};          // OptStatus(0..3)
    bool consertadoAnterior = false;
    QString statusConserto;         // TxtStatus
    QString imagens[3];             // TxtImagem(0..2)
    std::optional<QString> codTecnico; // CodTecnicoAtual (nullopt: kept)
    QDate dataEntrega;              // DTent
    QTime hora;                     // DtHora
    DecisaoCartao decisao = DecisaoCartao::Indeciso;
    bool aviso = false;             // the quote warning blinks
    bool decisoesHabilitadas = true; // Botao(7)..(9)
    bool chamadoTecnico = false;    // pick-up at home
    bool osEntregue = false;        // the device has left the shop
    QVariant corCartao;             // the card colour (a Windows colour)
    QVariant corEtiqueta32;         // colour of Etiqueta(32)
    QVariant corPainel;             // colour of Etiqueta(33), (34) (the panel's, or the card's)
    bool bloqueada = false;         // ChekBloq
    qint64 corBloqueio = CoresCartao::VerdeEscuro;
    QString titulo;                 // the window's caption
};

// Throws ErroBanco when a stored value cannot be shown (money that is no
// number).
VistaCartao MontaVista(const LinhaFicha& ordem, const ContextoVista& c);
// The caption of the idle state: "Cadastro de Ordem de Serviço   N   registros".
QString TituloRegistros(int registros);
// Captions of the pick-up toggle and of the two date labels.
struct LegendasRetirada {
    QString botao, etiqueta28, etiqueta29;
};
// <naVista>: the captions the showing of an order writes ("Dia contato:");
// the button's own toggle writes "Data Contato:".
LegendasRetirada LegendasDaRetirada(bool chamado, bool naVista);

// The values the card's commands put into the order before the save. A later
// command overwrites what an earlier one set.
struct AlteracaoCartao {
    std::optional<bool> aprovado, recusado, garantia, chamadoTecnico;
    std::optional<QString> statusConserto;
    bool Vazia() const;
};
// The customer's answer to the quote ("Orça/Autori&zado", "Orça/&Não
// autorizado", "A&guarda autorização"): Aprovado, Recusado or Indeciso.
AlteracaoCartao AlteracaoDecisao(DecisaoCartao decisao);
// The guarantee in place: no answer, Garantia on, "Garantia pendente..".
AlteracaoCartao GarantiaNoCartao();

// Photo slots: the slot after pressing <botao> (0 previous, 1 next) on
// <slot> and the captions of the two buttons; nullopt when nothing changes.
struct PassoFotos {
    int slot = 1;
    QString anterior, proximo;
};
std::optional<PassoFotos> PassoFoto(int slot, int botao);
// Captions shown with slot 1.
PassoFotos LegendasFotoUm();
// The proposed file name of a photo: order number, brand and slot, cleaned
// of anything that would leave the picture folder.
QString NomeFoto(const QString& codOs, const QString& marca, int slot);

class CartaoDados {
public:
    explicit CartaoDados(Banco& banco) : banco_(banco) {}

    // The lowest-numbered order not deleted, with the count of such orders.
    LeituraCartao Primeira();
    // The order with exactly that number and internal key (deleted ones
    // too: the hook shows whatever it is handed).
    LeituraCartao PorChave(qint64 codOs, qint64 codOsAut);
    // The orders of that number (deleted ones too), the lowest key first.
    LeituraCartao PorNumero(qint64 codOs);
    // The stored row of that key.
    std::optional<LinhaFicha> Le(qint64 codOsAut);

    // The order as the bench's list readers take it (its keys).
    static OrdemBancada Chave(const LinhaFicha& ordem);

    // Deletes the order: soft (Excluidos, OsAlterado = <usuario>) or, with
    // <fisica>, the order row with exactly its own parts, reported defects
    // and services, in one transaction. Returns the order the card shows
    // next (the previous one by number, else the next; nullopt: none).
    // Throws ErroBanco; nothing is deleted then.
    std::optional<qint64> Exclui(qint64 codOsAut, bool fisica, const QString& usuario);
    // Orders not deleted (the caption's count after a delete).
    int ContaAtivas();

    // The customer's orders for the history grid (deleted ones too), seven
    // columns: "O.S", "Tipo", "Marca", "Série", "Valor", "Data Saída", "Cod
    // Auto". Throws ErroBanco.
    static void ConsultaHistorico(ModeloPaginado& modelo, Banco* banco, const QString& codCliente);
    static QStringList CabecalhosHistorico();

private:
    LeituraCartao Busca(const QString& condicao, const QVariantList& valores);
    Banco& banco_;
};

} // namespace ordercard
