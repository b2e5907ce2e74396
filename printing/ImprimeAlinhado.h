#pragma once
// One text as one line on the printer, at the left margin, centred on the
// page or against the right margin, by a word that names the alignment:
// "Esquerda" (X 200), "Centro" (page width less the text's width, rounded
// with halves to the even number, halved with the remainder dropped) or
// "Direita" (page width less the text's width less 200, not rounded). The
// word is compared exactly, letter case included; any other word leaves X
// where it is. The text is printed at the current Y and ends its line; the
// font size and bold are the caller's. The company header of the sheets and
// the point of sale's receipts print through it.

#include <QString>
#include "printing/EspacoNomes.h"

namespace platform { class SuperficieImpressao; }

namespace printing {

void ImprimeAlinhado(SuperficieImpressao& impressora, const QString& texto, const QString& alinhamento);

} // namespace printing
