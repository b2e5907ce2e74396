#pragma once
#include "platform/EspacoNomes.h"

namespace platform {

// Positions of printed items computed with the same arithmetic as the
// system's sheets: whole-number rounding with halves to the even number,
// integer division towards zero, and column divisors in single precision.
// All values are twips; W is the printable width, w the text's width.

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
long long ArredondaPar(double valor);
// (W - w) rounded, then divided by 2 with the remainder dropped: a centred text.
double XCentro(double W, double w);
// (W - w) rounded, then divided by 3 with the remainder dropped.
double XTerco(double W, double w);
// W - w - margem, not rounded: a text that ends margem twips before the right edge.
double XDireita(double W, double w, double margem = 200);
// (W - w) / divisor in single precision, not rounded (the column rules: 4.9,
// 1.4, 1.15, 8.57, 3.7, 2.7...).
double XColuna(double W, double w, double divisor);

} // namespace platform
