/*
 * Turns an alignment word into an X computed from the page and text widths, then prints the text
 * there.
 */
#include "printing/ImprimeAlinhado.h"

#include "platform/saida/Posicoes.h"
#include "platform/saida/SuperficieImpressao.h"
#include "printing/EspacoNomes.h"

namespace printing {

void ImprimeAlinhado(SuperficieImpressao& impressora, const QString& texto, const QString& alinhamento)
{
    // On a page 10000 wide, a text 2001 wide leaves 7999, so it starts at 3999.
    if (alinhamento == QLatin1String("Centro"))
        impressora.CurrentX(XCentro(impressora.ScaleWidth(), impressora.TextWidth(texto)));
    else if (alinhamento == QLatin1String("Esquerda"))
        impressora.CurrentX(200);
    else if (alinhamento == QLatin1String("Direita"))
        impressora.CurrentX(XDireita(impressora.ScaleWidth(), impressora.TextWidth(texto)));
    impressora.Print(texto);
}

} // namespace printing
