#pragma once
// The company header over every sheet. The full one centres each line of the
// company row in its own bold and size (name, address, site, the logo, the
// customer-service, support and sales lines, the tax numbers), then an empty
// line and, with AutoLinha on, the rule. The compact one (the instalment
// receipt) prints the logo and the same lines at X 100 in 8 points, then an
// empty line and always the rule. A line whose print flag holds no is left
// out; a field without value prints empty; a size that is not a number takes
// the line's default size.

#include <QImage>
#include <QString>
#include "printing/EspacoNomes.h"

namespace printing {

class DesenhoFicha;
class LinhaFicha;

// "C.P.F: 123-456-789/09--I.E: 1234" or "C.N.P.J: 12-345-678-0001/95--I.E: "
QString TextoCpfCnpj(const QString& cpfCnpj, const QString& ie);

// The logo at (100, 200) of the current page, 1000 by 800 twips.
void DesenhaLogo(DesenhoFicha& d, const QImage& logo);

void CabecalhoCompleto(DesenhoFicha& d, const LinhaFicha& empresa, bool comLogo, const QImage& logo);
void CabecalhoCompacto(DesenhoFicha& d, const LinhaFicha& empresa, bool comLogo, const QImage& logo);

} // namespace printing
