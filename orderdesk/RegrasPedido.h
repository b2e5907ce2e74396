#pragma once
// The order desk's arithmetic and layouts, without widgets or database: the
// product result item (LBusca, 20 texts), the order line (LProd,
// pos/LinhaVenda), the item editor's price check, new lines and the
// merge into a line of the same product, the order's totals, and the order
// discount rule. Money is counted in cents and quantities in thousandths, as
// the till counts them (pos/ValoresCaixa, pos/DadosVenda).

#include "pos/LinhaVenda.h"
#include "nucleo/Valores.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

// The columns of the result list LBusca, in order.
enum ColunaLBusca {
    BusEAN13, BusDescricao, BusDisponivel, BusReservado, BusUnidade, BusValUnidade, BusValorDesconto,
    BusFormaDesconto, BusAliquota, BusFormaAliquota, BusCategoria, BusValorCusto, BusFabricante, BusPrecoMinimo,
    BusArmazenado, BusGrupo, BusFornecedor, BusSubGrupo, BusCodPeca, BusCodEAN14, NumColunasLBusca
};

// The headings of LBusca, and whether each column shows.
const QStringList& TitulosLBusca();
bool ColunaLBuscaVisivel(int coluna);
// The Produto column each result column is read from (empty: not filled).
const QStringList& CamposLBusca();
// What a result column shows when its field holds no value.
QString PadraoLBusca(int coluna);
// A stored value as the result list shows it (FormaDesconto "True"/"False").
QString TextoLBusca(int coluna, const QVariant& valor);

// One item of LBusca: the texts the list shows, and the product's figures
// read once from them as the product keeps them (the quantity available,
// the unit price, the discounted price, the cost and the minimum price).
struct ItemBusca {
    std::array<QString, NumColunasLBusca> c;
    QuantidadeGravada disponivel;
    DinheiroGravado unitario, comDesconto, custo, minimo;

    const QString& operator[](ColunaLBusca col) const { return c[size_t(col)]; }
    // A column set from its text (and the figure it holds).
    void PoeTexto(ColunaLBusca col, const QString& texto);
};

// The six boxes of the item editor TxtItem(0..5).
struct EditorItem {
    QString codigo, descricao, unitario, quantidade, comDesconto, total;
};

namespace RegrasPedido {

// The bar code a line carries as the product's: the ten zeros shown for a
// product without one stand for no bar code.
QString CodigoBarrasReal(const QString& textoLinha);

// The price check of the editor (the value with discount against the
// minimum price). Fills the empty boxes as the editor does (value with
// discount := unit price; quantity := "1"; unit price "0,00") and, when it
// passes, the line total before discount (quantity × unit price).
struct Preco {
    enum Resultado { Aceito, AbaixoMinimo, Invalido } resultado = Aceito;
    Centavos descontoUnitario; // unit price - value with discount
    QString mensagem, titulo;      // the refusal
    int campo = -1;                // the editor box refused (TxtItem index)
};
Preco ConferePreco(EditorItem& editor, const DinheiroGravado& precoMinimo);

// A quantity typed into the editor, in thousandths (empty: 1 unit);
// nullopt when it is no quantity above zero.
std::optional<qint64> QuantidadeEditor(const QString& texto);

// The stock check of a new item: <quantidade> (thousandths) against the
// listed "Disponível"; an unreadable available text allows nothing.
bool EstoqueSuficiente(qint64 quantidade, const QuantidadeGravada& disponivel);

// Net line total: quantity × unit price (rounded to cents) minus quantity ×
// unit discount, rounded.
Centavos TotalLinha(qint64 quantidade, Centavos unitario, Centavos descontoUnitario);

// A new order line from the chosen result item.
LinhaVenda NovaLinha(const ItemBusca& item, qint64 quantidade, Centavos descontoUnitario);

// Puts the chosen product on the lines: a new line at the end, or the
// quantity added to the line whose code is exactly the product's (its unit
// discount taken only when it was "0,00"). Returns the line's index.
int IncluiLinha(QList<LinhaVenda>& linhas, const ItemBusca& item, qint64 quantidade, Centavos descontoUnitario);

// Rewrites a line with a new quantity and unit discount (the unit price
// stays).
void AlteraLinha(LinhaVenda& linha, qint64 quantidade, Centavos descontoUnitario);

struct Totais {
    Centavos pecas;    // TxtValorItem(0): quantity × unit price
    Centavos descontos; // TxtValorItem(1): quantity × unit discount
    Centavos custo;    // TxtValorItem(2): quantity × unit cost
    Centavos total;    // TxtValor(0): the lines' net totals
};
Totais CalculaTotais(const QList<LinhaVenda>& linhas);

// The amount to pay: total - discount.
Centavos ValorPagar(Centavos total, Centavos desconto);
// The order discount is allowed while it is not above the amount to pay
// after it (at most half the total).
bool DescontoPermitido(Centavos total, Centavos desconto);

// What a list of order lines holds in stock, by product (code and real bar
// code), in thousandths; service-order and unreadable lines hold nothing.
using ChaveProduto = QPair<QString, QString>;
using Retido = QMap<ChaveProduto, qint64>;
Retido RetidoPor(const QList<LinhaVenda>& linhas);

} // namespace RegrasPedido

} // namespace orderdesk
