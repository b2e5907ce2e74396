#pragma once
// What the cashier's sale cycle asks of the sale records and the stock: a
// live product by its bar code, a product put on the sale with its stock
// taken, the stock of cancelled lines given back, the pending sale orders and
// one order's header. One narrow class, so the cycle runs on any
// implementation (the database one below, a fake in tests).
//
// Stock is a text column ("10", "2,5"): every change reads it and writes the
// new quantity back inside one write transaction (BEGIN IMMEDIATE), so two
// tills never interleave and no unit is lost.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/DinheiroGravado.h"
#include "pos/EstoqueCaixa.h"
#include "pos/LinhaVenda.h"
#include "pos/VendaAtual.h"
#include "pos/VendaGuardada.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <optional>
#include <utility>
#include "pos/EspacoNomes.h"

namespace pos {

// A product as the till puts it on a sale (its prices as the product keeps
// them, "0,00" when empty).
struct ProdutoVenda {
    QString codPeca, descricao, unidade, aliquota, departamento, fornecedor, armazenado, grupo, fabricante, subgrupo,
        ean13, ean14, estoque;
    DinheiroGravado precoVenda, valorDesconto, precoCusto, precoMinimo;
    QString reservado = QStringLiteral("0");
    bool formaDesconto = true; // the product's discount is an amount
    // The 20 texts of its row in the lookup list LBusca, in column order.
    QStringList ColunasBusca() const;
    // The line this product makes with the quantity (thousandths).
    LinhaVenda Linha(qint64 milesimos) const;
};

// The headings of the cashier's lookup list LBusca, in order.
const QStringList& TitulosLBuscaCaixa();

// The keys of the product lookup: the bar code or the description contains
// the typed text.
enum class ChaveBuscaProduto { CodigoBarras, Descricao };

// The till's lookup list over the paged model: a row per product, shown as
// ProdutoVenda::ColunasBusca shows it (under TitulosLBuscaCaixa), read a page
// at a time as the list scrolls.
class ModeloBuscaCaixa : public ModeloPaginado {
public:
    using ModeloPaginado::ModeloPaginado;
    // The product of row <linha> (from 0) as the list shows it.
    ProdutoVenda Produto(int linha) const;

    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
};

// What a lookup found: how many (past ModeloPaginado::LimiteContagem, one
// more) and the code of the last of them.
struct BuscaCaixa {
    int total = 0;
    QString ultimoCodigo;
};

// A row of the pending sale orders list LPed, in its column order.
struct PedidoPendente {
    QString codAuto, pedido, situacao, valorPagar, vendedor, cliente, tipoVenda, data, hora;
};

// The header fields a service-order line shows.
struct CabecalhoOrdem {
    QString numeroOS, nomeCliente, valorTotal, tipoVenda;
};

class DadosVenda {
public:
    virtual ~DadosVenda() = default;
    // The live product whose bar code is exactly the text (typed '%', '_'
    // and '\' are plain characters); deleted products are never found.
    virtual std::optional<ProdutoVenda> BuscaCodigoBarras(const QString& codigo) = 0;
    // The live products whose bar code or description contains the text
    // (typed '%', '_' and '\' plain, letters without regard to case), in
    // stored order.
    virtual QList<ProdutoVenda> BuscaProdutos(ChaveBuscaProduto chave, const QString& texto) = 0;
    // The same into the lookup list's model, its first page read at once
    // (never waiting for the count).
    virtual BuscaCaixa PaginaProdutos(ModeloBuscaCaixa& modelo, ChaveBuscaProduto chave, const QString& texto) = 0;
    // Takes <quantidade> (thousandths, negative gives back) of the product
    // with exactly this code and bar code from stock, and keeps <lista> (the
    // sale's list once the move is made) as the till's open sale <venda>, in
    // one transaction. What leaves is checked against the stock as stored
    // in that transaction, never against a list read before (another till
    // may have sold it since): the quantity must be in stock, or, for a
    // scan with no quantity asked (<semQuantidade>), some stock must be
    // left. False, with nothing moved, when it is not. Throws ErroBanco,
    // with nothing moved, when no product has them or the write fails.
    virtual bool TiraEstoque(const ProdutoVenda& produto, qint64 quantidade, const QList<LinhaVenda>& lista,
                             const VendaAtual& venda, bool semQuantidade = false) = 0;
    // Gives the stock of the product lines back (service-order lines are
    // skipped; a negative quantity takes it again) and keeps <lista> as the
    // open sale <venda> (empty: none), all in one transaction; the number of
    // lines that moved.
    virtual int DevolveEstoque(const QList<LinhaVenda>& linhas, const QList<LinhaVenda>& lista,
                               const VendaAtual& venda) = 0;
    // Keeps <lista> as the till's open sale <venda> (a price changed, a
    // line's discount taken off) without moving stock, in one transaction.
    virtual void GuardaVendaAberta(const QList<LinhaVenda>& lista, const VendaAtual& venda) = 0;
    // The lines of a stored order's items (what holds stock under its
    // number).
    virtual QList<LinhaVenda> ItensGuardados(const QString& codPedido, const QString& numeroPedido) = 0;
    // The sale this till left open (stock moved, not stored), if any.
    virtual std::optional<VendaGuardada> LeVendaAberta() = 0;
    // The cancellation of the sale the till left open (found by
    // LeVendaAberta): its stock given back and the sale forgotten, in one
    // transaction.
    virtual void DesfazVendaAberta() = 0;
    // Forgets the till's open sale without moving stock (released).
    virtual void EsqueceVendaAberta() = 0;
    // Neither finalised nor quotes, newest order number first.
    virtual QList<PedidoPendente> ListaPedidosPendentes() = 0;
    // The header of the chosen pending order, by its CodPedido.
    virtual std::optional<CabecalhoOrdem> LeCabecalho(const QString& codPedido) = 0;
    // The codes of the live customers whose CnpjCpf is the text as typed
    // (letters without regard to case).
    virtual QStringList ClientesPorCpfCnpj(const QString& texto) = 0;
};

// The implementation over the shop's database.
class DadosVendaBanco : public DadosVenda {
public:
    // <caixa>: the till whose open sale this is (this computer's by default).
    explicit DadosVendaBanco(Banco& banco, QString caixa = NomeDoCaixa()) : banco_(banco), caixa_(std::move(caixa)) {}
    std::optional<ProdutoVenda> BuscaCodigoBarras(const QString& codigo) override;
    QList<ProdutoVenda> BuscaProdutos(ChaveBuscaProduto chave, const QString& texto) override;
    BuscaCaixa PaginaProdutos(ModeloBuscaCaixa& modelo, ChaveBuscaProduto chave, const QString& texto) override;
    bool TiraEstoque(const ProdutoVenda& produto, qint64 quantidade, const QList<LinhaVenda>& lista,
                     const VendaAtual& venda, bool semQuantidade = false) override;
    int DevolveEstoque(const QList<LinhaVenda>& linhas, const QList<LinhaVenda>& lista,
                       const VendaAtual& venda) override;
    void GuardaVendaAberta(const QList<LinhaVenda>& lista, const VendaAtual& venda) override;
    QList<LinhaVenda> ItensGuardados(const QString& codPedido, const QString& numeroPedido) override;
    std::optional<VendaGuardada> LeVendaAberta() override;
    void DesfazVendaAberta() override;
    void EsqueceVendaAberta() override;
    const QString& Caixa() const { return caixa_; }
    QList<PedidoPendente> ListaPedidosPendentes() override;
    std::optional<CabecalhoOrdem> LeCabecalho(const QString& codPedido) override;
    QStringList ClientesPorCpfCnpj(const QString& texto) override;

private:
    Banco& banco_;
    QString caixa_;
};

} // namespace pos
