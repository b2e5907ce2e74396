// Drawing surface of the vertical menu.
#include "menuctl/Superficie.h"

#include <QFontMetrics>
#include <QPainter>

namespace Lystra {

namespace {
// Colours of the bevels, as the classic three-dimensional look draws them.
const QColor Luz(255, 255, 255);
const QColor Claro(227, 227, 227);
const QColor Sombra(160, 160, 160);
const QColor SombraEscura(105, 105, 105);

// Takes the font by value, so the bold setting does not reach the surface's own Font.
QFont FonteNegrito(QFont f)
{
    f.setBold(true);
    return f;
}
}  // namespace

void Superficie::Cls()
{
    if (!Imagem.isNull())
        Imagem.fill(CorWindows(BackColor));
}

// Negative sizes count as 0. The old picture is drawn at (0, 0) of the new one, so growing adds
// background at the right and bottom, and shrinking cuts there. If either side is 0 the image is
// null, and the drawing methods then return at once.
void Superficie::Redimensiona(int largura, int altura)
{
    largura = qMax(0, largura);
    altura = qMax(0, altura);
    if (largura == Imagem.width() && altura == Imagem.height())
        return;
    QImage nova(largura, altura, QImage::Format_RGB32);
    nova.fill(CorWindows(BackColor));
    if (!Imagem.isNull() && largura > 0 && altura > 0) {
        QPainter p(&nova);
        p.drawImage(0, 0, Imagem);
    }
    Imagem = nova;
}

void Superficie::Copia(const Superficie& origem, int xo, int yo, int largura, int altura, int xd,
                       int yd)
{
    if (largura <= 0 || altura <= 0 || Imagem.isNull() || origem.Imagem.isNull())
        return;
    // A copy of the band first, so that a copy inside one surface may overlap.
    const QImage faixa = origem.Imagem.copy(xo, yo, largura, altura);
    QPainter p(&Imagem);
    // Replaces the pixels at the target instead of blending with them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(xd, yd, faixa);
}

void Superficie::DesenhaImagem(const QImage& imagem, int x, int y, int largura, int altura)
{
    if (imagem.isNull() || Imagem.isNull())
        return;
    QPainter p(&Imagem);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A negative width means the picture's natural size; the height is then ignored.
    if (largura < 0)
        p.drawImage(x, y, imagem);
    else
        p.drawImage(QRect(x, y, largura, altura), imagem);
}

void Superficie::DesenhaBorda(const Retangulo& r, Borda tipo, bool esquerda, bool cima, bool direita,
                              bool baixo)
{
    if (Imagem.isNull() || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    QPainter p(&Imagem);
    // One ring of the bevel, `n` pixels inside the rectangle.
    auto anel = [&](int n, const QColor& altoEsquerda, const QColor& baixoDireita) {
        // Right and Bottom lie outside the rectangle, hence the - 1. For {0, 0, 113, 18} ring 0
        // runs from (0, 0) to (112, 17) and ring 1 from (1, 1) to (111, 16).
        const int l = r.Left + n, t = r.Top + n, rr = r.Right - 1 - n, b = r.Bottom - 1 - n;
        // A rectangle one pixel high has ring 0 but no room for ring 1.
        if (rr < l || b < t)
            return;
        p.setPen(altoEsquerda);
        if (cima)
            p.drawLine(l, t, rr, t);
        if (esquerda)
            p.drawLine(l, t, l, b);
        // Drawn second, so the top-right and bottom-left corners take this colour when both sides
        // that meet there are wanted.
        p.setPen(baixoDireita);
        if (baixo)
            p.drawLine(l, b, rr, b);
        if (direita)
            p.drawLine(rr, t, rr, b);
    };
    switch (tipo) {
    case Borda::ElevadaExterna:
        anel(0, Luz, SombraEscura);
        break;
    case Borda::AfundadaInterna:
        anel(0, Sombra, Luz);
        break;
    case Borda::Elevada:
        anel(0, Claro, SombraEscura);
        anel(1, Luz, Sombra);
        break;
    case Borda::Afundada:
        anel(0, Sombra, Luz);
        anel(1, SombraEscura, Claro);
        break;
    }
}

void Superficie::Linha(int x1, int y1, int x2, int y2, int cor)
{
    if (Imagem.isNull())
        return;
    QPainter p(&Imagem);
    p.setPen(CorWindows(cor));
    p.drawLine(x1, y1, x2, y2);
}

void Superficie::PreencheRetangulo(const Retangulo& r, int cor)
{
    if (Imagem.isNull())
        return;
    QPainter p(&Imagem);
    p.fillRect(QRect(r.Left, r.Top, r.Largura(), r.Altura()), CorWindows(cor));
}

void Superficie::Escreve(const QString& texto, int x, int y, int cor, bool negrito,
                         const Retangulo* corte)
{
    if (Imagem.isNull() || texto.isEmpty())
        return;
    QPainter p(&Imagem);
    const QFont fonte = negrito ? FonteNegrito(Font) : Font;
    p.setFont(fonte);
    p.setPen(CorWindows(cor));
    if (corte)
        p.setClipRect(QRect(corte->Left, corte->Top, corte->Largura(), corte->Altura()));
    // drawText places the baseline, so the ascent of the same font is added to make y the top of
    // the text.
    p.drawText(QPoint(x, y + QFontMetrics(fonte).ascent()), texto);
}

int Superficie::TextWidth(const QString& texto, bool negrito) const
{
    return QFontMetrics(negrito ? FonteNegrito(Font) : Font).horizontalAdvance(texto);
}

// The height is that of one line in the chosen font, whatever the text.
int Superficie::TextHeight(const QString&, bool negrito) const
{
    return QFontMetrics(negrito ? FonteNegrito(Font) : Font).height();
}

QRgb Superficie::Pixel(int x, int y) const
{
    // Outside the image the result is 0, alpha included; a black pixel of an RGB32 image reads as
    // 0xFF000000.
    return Imagem.valid(x, y) ? Imagem.pixel(x, y) : 0;
}

void Superficie::AtualizaTela() const
{
    // Calling an empty std::function throws, so a surface without Mostra does nothing here.
    if (Mostra)
        Mostra();
}

}  // namespace Lystra
