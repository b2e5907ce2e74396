#pragma once
// The item list's rules that the cashier's item frame runs: the order's
// totals, a new unit price for one line (Enter in "Por:"), the price and
// quantity change of "Altera item" with its stock difference, and "Remove
// item" with its stock given back. Every change of the list hands the new
// lines to the sale cycle (CicloVenda::PoeLinhas), which shows the order
// total and the amount to pay again, so the amount charged always equals the
// lines shown. Stock moves through DadosVenda, each change in one write
// transaction, before the list changes; a failure leaves list and stock as
// they were.

#include "pos/CicloVenda.h"
#include "pos/DadosVenda.h"
#include "pos/LinhaVenda.h"
#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// The sums of the list: the order total (sum of the line totals), the gross
// value (quantity × unit price), the item discounts (quantity × discount per
// unit) and the cost (quantity × unit cost), all in cents.
struct TotaisVenda {
    Centavos total, bruto, desconto, custo;
};
TotaisVenda CalculaTotais(const QList<LinhaVenda>& linhas);

// Why a new unit price is refused (message and title), or nothing.
struct RecusaPreco {
    QString mensagem, titulo;
};
// <de>: the line's sale price ("De:"); <por>: the new price ("Por:").
std::optional<RecusaPreco> ConferePreco(const LinhaVenda& linha, Centavos de, Centavos por);
// The unit price the line sells at now: the price typed for it (unit price
// less its discount) when its total was made from that, else its unit price.
// The item frame opens with it in "Por:".
Centavos PrecoDaLinha(const LinhaVenda& linha);
// The accepted price on the line: the typed price kept in "ValorVariavel",
// the difference as the discount per unit (an amount), the line total
// quantity × (unit price − discount).
void AplicaPreco(LinhaVenda& linha, Centavos de, Centavos por);

// What a price change did: whether it was taken, and the new price as read
// (the line's unit price when "Por:" was empty), for "Por:" to show; nullopt
// when the change was refused before the price was read (the box keeps its
// text).
struct PrecoLido {
    bool feito = false;
    std::optional<Centavos> por;
};

class ItensCaixa {
public:
    ItensCaixa(CicloVenda& ciclo, DadosVenda& dados) : ciclo_(ciclo), dados_(dados) {}

    // Enter in "Por:" for the chosen line. <de>: the line's sale price
    // ("De:"); <por>: the typed price, nullopt when "Por:" is empty.
    PrecoLido NovoPreco(int linha, Centavos de, std::optional<Centavos> por);
    // "Altera item": the price as NovoPreco, then the quantity "Qtd:" (empty:
    // 1, written back) with the difference taken from or given back to the
    // stock. "Por:" left at the line's own price changes the quantity alone:
    // the line keeps its price and discount.
    PrecoLido AlteraItem(int linha, Centavos de, std::optional<Centavos> por, QString& quantidade);
    // "Remove item": asks, gives the line's quantity back and removes it.
    // All three refuse a finalised sale.
    bool RemoveItem(int linha);

private:
    // A finalised sale's items never change ("Pedido finalizado,não
    // permitido").
    bool RecusaFinalizado();
    bool PodeMoverEstoque();
    // "Por:" (empty: the line's price) checked against "De:" and the
    // minimum; a refusal is shown. <r>.por is the price read.
    bool PrecoAceito(const LinhaVenda& linha, Centavos de, std::optional<Centavos> por, PrecoLido& r);
    // The changed lines kept as the till's open sale, then shown; false
    // (said) when the database refused, and the list stays as it was.
    bool PoeLinhasGuardando(const QList<LinhaVenda>& linhas);
    CicloVenda& ciclo_;
    DadosVenda& dados_;
};

} // namespace pos
