/*
 * Places texts on a sheet, prints them and draws the rules between groups. The size is set before
 * X measures a text, since its width depends on the current font. Volta returns to the Y that the
 * last NovaLinha stored, so a row has to begin with NovaLinha.
 */
#include "printing/DesenhoFicha.h"

#include "platform/saida/Posicoes.h"
#include "platform/saida/SuperficieImpressao.h"
#include "printing/EspacoNomes.h"

namespace printing {

// On a page 10000 wide, a text 1000 wide gets 10000 - 1000 - 1400 = 7600 for RotuloTotal.
double DesenhoFicha::X(Posicao posicao, const QString& texto) const
{
    const double W = p.ScaleWidth();
    switch (posicao) {
    case Posicao::Esquerda: return 200;
    case Posicao::Centro: return XCentro(W, p.TextWidth(texto));
    case Posicao::Terco: return XTerco(W, p.TextWidth(texto));
    case Posicao::Direita: return XDireita(W, p.TextWidth(texto), 200);
    case Posicao::Direita4000: return XDireita(W, p.TextWidth(texto), 4000);
    case Posicao::RotuloTotal: return XDireita(W, p.TextWidth(texto), 1400);
    case Posicao::Coluna2: return XColuna(W, p.TextWidth(texto), 4.9);
    case Posicao::Coluna3: return XColuna(W, p.TextWidth(texto), 1.4);
    case Posicao::Coluna4: return XColuna(W, p.TextWidth(texto), 1.15);
    case Posicao::Recuo: return 235;
    case Posicao::Margem100: return 100;
    }
    return 200;
}

double DesenhoFicha::Escreve(const QString& texto, Posicao posicao, double tamanho)
{
    p.FontSize(tamanho);
    const double x = X(posicao, texto);
    p.CurrentX(x);
    p.Print(texto);
    return x;
}

void DesenhoFicha::EscreveEm(const QString& texto, double x, double tamanho)
{
    p.FontSize(tamanho);
    p.CurrentX(x);
    p.Print(texto);
}

void DesenhoFicha::NovaLinha()
{
    topo_ = p.CurrentY();
}

void DesenhoFicha::Volta()
{
    // Print has ended the line and moved Y down; without this the next item would fall below its
    // row.
    p.CurrentY(topo_);
}

void DesenhoFicha::Regua()
{
    if (autoLinha_)
        ReguaSempre();
}

void DesenhoFicha::ReguaSempre()
{
    const double y = p.CurrentY();
    p.LineBF(0, y, p.ScaleWidth(), y + 5);
}

} // namespace printing
