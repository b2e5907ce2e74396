#pragma once
// BancadaDados: the statements of the technician's window (the bench). It
// reads one order with its services, reported defects and applied parts, the
// technician list and the defect and service catalogues, removes one part
// line, and saves the bench work as ONE write transaction:
//
//   order row -> services (ServicoOS) -> reported defects (SintomaOS) ->
//   new applied parts (PecasAplicadas, which get their ids) -> stock
//   write-off and re-order requests (BaixaEstoque)
//
// A failure anywhere rolls everything back: no row and no stock is left
// half-written. An order's child rows are those with exactly its number and
// customer name (parts: and no visit mark); bound values only.
//
// The order row follows the several-workstations rule: only the columns the
// bench changed are written, each checked against the value the window
// showed; when another workstation changed one of them nothing is written
// (ConflitoBancada). The save re-checks the locks: an order that has left the
// shop (without AltOs) or whose quote is blocked (without AltOrca) is
// refused, unless the window holds a release for that order; a soft-deleted
// order is never saved from the bench.

#include "janelas/Mensagens.h"
#include "orders/BaixaEstoque.h"
#include "orders/LinhasOs.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

// One order as the bench read it (null texts read as empty): the stored
// texts, which the save compares with the row as it is now.
struct OrdemBancada {
    qint64 codOsAut = 0;
    qint64 codOs = 0;
    bool codOsNulo = false; // CodOs is Null (codOs then 0)
    QString codCliente, nomeCliente, telefone, tipo, marca, modelo, dataEntrada, armazenado, codTecnico, tecnico,
        observacao, servicoReal, defeitoReal, sintoma, servicoExecutado, maoObra, valorVenda, valorPagar,
        valorPecas, valorDescontoPeca, statusConserto;
    bool consertado = false, orcamento = false, aguardaPeca = false, devolver = false, bloqueada = false,
         aprovado = false, recusado = false, contato = false, garantia = false, saida = false, excluida = false;
};

// The repair status options (Option1 0..3).
enum class SituacaoConserto { Nenhuma = -1, Consertado = 0, Orcamento = 1, AguardaPeca = 2, Devolver = 3 };

// The rights the save judges with (the logged user's, or the release's for
// this order).
struct DireitosBancada {
    bool osTecAl = false, altOrca = false, altOs = false;
};

// What the bench save writes. An amount equal to the one the row holds keeps
// its stored text; another one is stored formatted ("1.234,50").
struct GravacaoBancada {
    OrdemBancada mostrada; // the row as the window read it
    QString tecnico, codTecnico, armazenado, observacao, servicoReal, defeitoReal, sintoma, servicoExecutado,
        statusConserto;
    Centavos maoObra, valorVenda, valorPagar, valorPecas, valorDescontoPeca;
    SituacaoConserto situacao = SituacaoConserto::Nenhuma;
    bool autorizado = false; // "Orça/Autori&zado" was pressed
    bool listaServicos = false, listaDefeitos = false;
    QList<LinhaServicoOs> servicos;
    QList<LinhaDefeitoOs> defeitos;
    QList<LinhaPecaOs> pecas;
    DireitosBancada direitos;
    QString liberadoPor; // who released a locked order (recorded apart)
    // The complete card stores the typed parts of a repaired order as
    // written off too (they never touch stock).
    bool digitadasBaixadas = false;
    // Set by a save that failed while storing the new part lines or taking
    // the parts from stock (GravaPecasOs): the windows name that step in
    // their message.
    bool falhaNasPecas = false;
};

struct ResultadoBancada {
    QStringList pedidos; // re-order requests raised ("Pedido estoque")
};

// Why the save wrote nothing (besides database failures).
class RecusaBancada : public ErroBanco {
public:
    enum Motivo { SemDireito, Finalizada, Bloqueada, Excluida, Alterada, NaoEncontrada };
    explicit RecusaBancada(Motivo m);
    Motivo motivo;
};

struct TecnicoBancada {
    QString nome, codigo;
};
struct ItemCatalogo {
    QString codigo, texto; // defects use codigo and texto only
    Centavos valor, minimo;
    qint64 linha = 0;      // ServicoExecutado.Codigo
};
// The services catalogue as its list shows it: line, code, text, value, minimum.
QList<QStringList> LinhasCatalogo(const QList<ItemCatalogo>& catalogo);

namespace TextosBancada {
inline const QString Finalizada = QStringLiteral("Esta ordem de serviço foi finalizada,você não tem permissão para alterar.");
inline const QString Bloqueada =
    QStringLiteral("Esta ordem de serviço foi definido seu Status e valores,você não tem permissão para alterar.");
inline const QString& Alterada = Mensagens::AlteradoEmOutroComputador;
inline const QString Excluida = QStringLiteral("Esta ordem de serviço foi excluída e só pode ser consultada.");
} // namespace TextosBancada

class BancadaDados {
public:
    explicit BancadaDados(Banco& banco) : banco_(banco) {}

    // The first undeleted order by number, and the order a caller hands over
    // by its number and internal key (deleted ones too: shown read-only).
    std::optional<OrdemBancada> PrimeiraOrdem();
    std::optional<OrdemBancada> LeOrdem(qint64 codOs, qint64 codOsAut);

    QList<LinhaServicoOs> Servicos(const OrdemBancada& o);
    QList<LinhaDefeitoOs> Defeitos(const OrdemBancada& o);
    QList<LinhaPecaOs> Pecas(const OrdemBancada& o);

    QList<TecnicoBancada> Tecnicos();
    QList<ItemCatalogo> CatalogoDefeitos(); // by text
    QList<ItemCatalogo> CatalogoServicos(); // every row
    // A defect typed or chosen: its code, adding it to the catalogue with
    // the next code when it is not there. nullopt for an empty text, and
    // when the catalogue is empty (nothing is added then).
    std::optional<ItemCatalogo> DefeitoCatalogo(const QString& texto);

    // Deletes the stored part line <codPecAut> of the order at once (never a
    // row of another order or a visit); false when none was left.
    bool RemovePeca(const OrdemBancada& o, qint64 codPecAut);

    // The bench save (see above). The lines of g.pecas get their row ids.
    // Throws RecusaBancada or ErroBanco; nothing is written then.
    ResultadoBancada Grava(GravacaoBancada& g, const QDate& hoje = QDate::currentDate());
    // The same inside the caller's write transaction (not confirmed here),
    // without the right check. The locks are judged on <travas> (the row as
    // it was before the caller's own writes; nullptr: the row as it is now).
    ResultadoBancada GravaEm(Transacao& t, GravacaoBancada& g, const QDate& hoje,
                             const OrdemBancada* travas = nullptr);

    // The parts step of the bench save, inside the caller's transaction:
    // the new lines of g.pecas get their rows (and ids; a line typed by hand
    // the code "0000"), then the stock write-off. A failure marks
    // g.falhaNasPecas and goes on to the caller.
    ResultadoBancada GravaPecasOs(Transacao& t, const OrdemBancada& o, GravacaoBancada& g, bool consertado,
                                  const QDate& hoje);
    // Its first step, the lines added since the order was shown (no row
    // id yet): each gets its row of order <m> and its id ("0000" for a part
    // typed without a code); a quantity that is no number above zero throws
    // ErroQuantidade. Stored lines are left as they are.
    void GravaLinhasPecas(const OrdemBancada& m, QList<LinhaPecaOs>& pecas);

    // Tests: called between the steps of the save with the step's name.
    std::function<void(const char*)> aoPassar;

private:
    void Passo(const char* nome)
    {
        if (aoPassar)
            aoPassar(nome);
    }
    std::optional<OrdemBancada> Primeira(const QString& condicao, const QVariantList& valores);

    Banco& banco_;
};

// A money box of the bench's order, read once where it was typed: blank is 0;
// a text that is no amount throws ErroValor naming the field <campo>.
Centavos LeValorBancada(const QString& caixa, const QString& campo);

// The text the bench builds from a list: each text followed by a comma, the
// last line first ("C,B,A,").
QString TextoDaLista(const QStringList& textos);
// The status sentence of an option for a device type.
QString TextoSituacao(SituacaoConserto s, const QString& tipo);

} // namespace orders
