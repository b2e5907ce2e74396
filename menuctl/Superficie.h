#pragma once
// A drawing surface that keeps what is drawn on it, in pixels: the visible
// surface of the vertical menu and its hidden picture cache. Holds the few
// operations the menu draws with (copy of a band, edges, text, boxes).

#include "menuctl/Global.h"

#include <QFont>
#include <QImage>
#include <functional>

namespace Lystra {

// A rectangle as the menu uses it: right and bottom are outside it.
struct Retangulo {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Contem(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    int Altura() const { return Bottom - Top; }
    int Largura() const { return Right - Left; }
    bool operator==(const Retangulo&) const = default;
};

enum class Borda { ElevadaExterna, AfundadaInterna, Elevada, Afundada };

class LYSTRA_EXPORTA Superficie {
public:
    QImage Imagem;
    int BackColor = CorFundoPadrao;  // Windows colour
    bool Visible = true;
    QFont Font;
    // Shows the image at once (each step of an animation); may be empty.
    std::function<void()> Mostra;

    int ScaleWidth() const { return Imagem.width(); }
    int ScaleHeight() const { return Imagem.height(); }
    bool Vazia() const { return Imagem.isNull(); }

    // Clears to the background colour.
    void Cls();
    // New size; what fits is kept, the rest takes the background colour.
    void Redimensiona(int largura, int altura);
    // Copies a band of `origem` (may be this surface) to (xd, yd).
    void Copia(const Superficie& origem, int xo, int yo, int largura, int altura, int xd, int yd);
    void DesenhaImagem(const QImage& imagem, int x, int y, int largura = -1, int altura = -1);
    // Edges on the given sides of the rectangle (left, top, right, bottom).
    void DesenhaBorda(const Retangulo& r, Borda tipo, bool esquerda = true, bool cima = true,
                      bool direita = true, bool baixo = true);
    // A one-pixel line from (x1, y1) to (x2, y2), both ends included.
    void Linha(int x1, int y1, int x2, int y2, int cor);
    void PreencheRetangulo(const Retangulo& r, int cor);
    // Text with its top-left corner at (x, y); clipped to `corte` when given.
    void Escreve(const QString& texto, int x, int y, int cor, bool negrito = false,
                 const Retangulo* corte = nullptr);
    int TextWidth(const QString& texto, bool negrito = false) const;
    int TextHeight(const QString& texto, bool negrito = false) const;
    QRgb Pixel(int x, int y) const;
    void AtualizaTela() const;
};

}  // namespace Lystra
