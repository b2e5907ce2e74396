#pragma once
// What the order desk asks of the database: the four product searches into
// the result list's model, and the stock an order holds. One narrow
// interface for the stock, so the order desk's rules run on the database
// (EstoquePedidoBanco) or on a fake in tests.
//
// The searches find the live products (Excluidos = 0) whose field contains
// the typed text (letters whatever their case; '%', '_' and '\' typed match
// themselves; an empty text finds every live product, an empty field counts
// as empty text), through the trigram and narrow indexes of the schema.
// The department is the product's Categoria.

#include "orderdesk/RegrasPedido.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace BuscaPedido {

// The option OptBusca(i) of each search.
enum Modo { Codigo = 0, Descricao = 1, Fabricante = 2, Departamento = 3 };

// The column of Produto a search looks in.
QString Coluna(Modo modo);

// Where the rowids of a search's hits come from, the condition and the
// order: the statement the model runs ("SELECT rowid FROM <de> WHERE <onde>
// ORDER BY <ordem>"), the values appended to <valores>.
struct Fonte {
    QString de, onde;
    QString ordem = QStringLiteral("rowid");
};
Fonte Condicao(const Dialeto& d, Modo modo, const QString& texto, QVariantList& valores);

// The result list's model: the 20 columns of LBusca, a field without value
// shown with its default.
class ModeloBusca : public ModeloPaginado {
    Q_OBJECT
public:
    using ModeloPaginado::ModeloPaginado;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    // The result item of row <linha> (from 0), as LBusca holds it.
    ItemBusca Item(int linha) const;
};

// Fills the model with the products found; returns how many (the whole
// catalogue, an empty text, counted up to ModeloPaginado's bound). Throws
// ErroBanco, the model unchanged.
int Busca(ModeloBusca& modelo, Banco& banco, Modo modo, const QString& texto);

} // namespace BuscaPedido

// The stock an order holds. Every change moves, in one write transaction,
// the difference between what the order held and what it is to hold, so
// that the stock always equals what the shop had less the saved sale-order
// lines and the sale lines on screen; a failure moves nothing.
//
// What the desk holds beyond its saved version (the lines not saved yet) is
// written down in the same transaction as each move, under the desk's name
// (the program, the computer and its folder: one desk each). A save or a
// cancellation forgets it in its own transaction. A desk that died with
// unsaved lines (killed, the power gone) finds that record when it opens
// again and gives that stock back, so no unit stays taken for an order that
// no one saved.
// The stock a move takes is not on the shelf: the stored stock, read in the
// move's own write, holds less than what the order takes now (another desk
// or a till took it since the search listed it). Nothing moved; the text
// names the product, the stock and the quantity.
class ErroEstoquePedido : public ErroRegra {
public:
    using ErroRegra::ErroRegra;
};

class EstoquePedido {
public:
    virtual ~EstoquePedido() = default;
    // <gravado>: what the order's saved version holds. <confere>: each
    // product the order takes more of is checked against its stored stock
    // in the same write (ErroEstoquePedido); going back to the saved version
    // (a cancellation) is not. Throws ErroBanco (nothing moved).
    virtual void Move(const RegrasPedido::Retido& de, const RegrasPedido::Retido& para,
                      const RegrasPedido::Retido& gravado, bool confere) = 0;
    // A stored sale order cancelled: the stock it holds (<de>) given back
    // and its header marked deleted (Excluido), so it leaves the till's
    // pending list and the order search, in one write transaction. False
    // (nothing done) when the till finalised it meanwhile. Throws ErroBanco.
    virtual bool CancelaGravado(const RegrasPedido::Retido& de, const QString& numeroPedido)
    {
        Q_UNUSED(numeroPedido);
        Move(de, {}, {}, false);
        return true;
    }
    // The unsaved lines' stock that this desk left taken when it last died,
    // given back; how many products it moved (0: none was left).
    virtual int DevolveDeixado() { return 0; }
};

// The record of what a desk holds beyond its saved order, by product, in
// thousandths (negative: a saved line lowered and not saved yet). Each call
// runs inside the caller's write transaction.
namespace PedidoDeixado {

// This desk: the program's name, the computer's and the program's folder.
QString BalcaoDeste();
// What <balcao> holds beyond its saved order is now <excesso>.
void Guarda(Transacao& t, const QString& balcao, const RegrasPedido::Retido& excesso);
void Esquece(Transacao& t, const QString& balcao);
// What <balcao> left held beyond its saved order.
RegrasPedido::Retido Le(Banco& banco, const QString& balcao);
// The record's stock given back and the record forgotten; how many products moved.
int Devolve(Transacao& t, const QString& balcao);

} // namespace PedidoDeixado

class EstoquePedidoBanco : public EstoquePedido {
public:
    explicit EstoquePedidoBanco(Banco& banco, QString balcao = PedidoDeixado::BalcaoDeste())
        : banco_(banco), balcao_(std::move(balcao)) {}
    void Move(const RegrasPedido::Retido& de, const RegrasPedido::Retido& para,
              const RegrasPedido::Retido& gravado, bool confere) override;
    bool CancelaGravado(const RegrasPedido::Retido& de, const QString& numeroPedido) override;
    int DevolveDeixado() override;
    const QString& Balcao() const { return balcao_; }

private:
    Banco& banco_;
    QString balcao_;
};

} // namespace orderdesk
