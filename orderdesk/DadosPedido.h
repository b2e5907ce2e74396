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
class EstoquePedido {
public:
    virtual ~EstoquePedido() = default;
    // Throws ErroBanco (nothing moved).
    virtual void Move(const RegrasPedido::Retido& de, const RegrasPedido::Retido& para) = 0;
    // A stored sale order cancelled: the stock it holds (<de>) given back
    // and its header marked deleted (Excluido), so it leaves the till's
    // pending list and the order search, in one write transaction. False
    // (nothing done) when the till finalised it meanwhile. Throws ErroBanco.
    virtual bool CancelaGravado(const RegrasPedido::Retido& de, const QString& numeroPedido)
    {
        Q_UNUSED(numeroPedido);
        Move(de, {});
        return true;
    }
};

class EstoquePedidoBanco : public EstoquePedido {
public:
    explicit EstoquePedidoBanco(Banco& banco) : banco_(banco) {}
    void Move(const RegrasPedido::Retido& de, const RegrasPedido::Retido& para) override;
    bool CancelaGravado(const RegrasPedido::Retido& de, const QString& numeroPedido) override;

private:
    Banco& banco_;
};

} // namespace orderdesk
