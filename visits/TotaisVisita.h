#pragma once
// TotaisVisita: the money of a visit's material grid, in whole cents and
// quantities in ten-thousandths.
//
//   line total  = quantity x unit value (rounded to the cent)
//   parts value = sum of the line totals
//   cost total  = sum of quantity x unit cost (the cost cell holds the
//                 product's unit cost; loading and saving never change it)
//   to pay      = labour + parts value
//
// Empty cells take their defaults (quantity "1", values "0,00"); a cell that
// holds no number (a lone comma, two commas) counts as 0. The labour comes
// in and the totals go out as amounts: the window reads its labour box once
// and formats the totals for its boxes.

#include "orders/VisitaTecnico.h"
#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include "visits/EspacoNomes.h"

namespace visits {

namespace TotaisVisita {

struct Totais {
    Centavos pecas, custo, pagar;
    bool operator==(const Totais&) const = default;
};

// Recomputes every line (defaults, totals, formats) and the visit's totals.
Totais CalculaTotais(QList<VisitaTecnico::LinhaMaterial>& linhas, Centavos maoObra);

// A money box or cell as the totals read it: empty or no number counts as 0.
Centavos LeValor(const QString& texto);

// Leaving a cell of the line (column 0 to 5): leaving the quantity or the
// unit value fills their defaults and recomputes the line total (written
// without thousands separator, ",50" for half); any column re-formats the
// unit value as money (an empty one stays empty).
void SaiDaCelula(VisitaTecnico::LinhaMaterial& linha, int coluna);

// A money box re-formatted when the user leaves it ("1234,5" -> "1234,50");
// a text that is no money stays as it is.
QString FormataCaixa(const QString& texto);

} // namespace TotaisVisita

} // namespace visits
