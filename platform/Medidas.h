#pragma once
// The windows' measures as the system's forms give them: twips laid out for
// an 8-point Windows dialog font (at 96 dots per inch: letters of 6 pixels
// on average, lines of 13), turned into pixels by the font the program
// really shows. Each axis grows by what the font grew on it, measured (the
// average letter of the alphabet across, the line's height down), as the
// Windows dialog units do; never below one pixel per 15 twips. So a window
// keeps its arrangement and its proportions to its texts on any desktop
// font and text size, and its captions fit where they fitted.
//
//   resize(Medidas::Tamanho(7470, 7965));
//   Grade->setColumnWidth(0, Medidas::Largura(1500));
//   Botao->setGeometry(Medidas::Retangulo(120, 390, 1695, 375));

#include <QPoint>
#include <QRect>
#include <QSize>
#include "platform/EspacoNomes.h"

class QFont;

namespace platform {

namespace Medidas {

// How much the font shown is wider and taller than the forms' font (1 at
// least); measured on the application's font.
double EscalaHorizontal();
double EscalaVertical();
// The same, measured on another font (a window with a font of its own).
double EscalaHorizontal(const QFont& fonte);
double EscalaVertical(const QFont& fonte);

// Twips across (widths, left edges) and down (heights, tops) in pixels.
int Largura(int twips);
int Altura(int twips);
QSize Tamanho(int largura, int altura);
QPoint Ponto(int esquerda, int topo);
QRect Retangulo(int esquerda, int topo, int largura, int altura);

} // namespace Medidas

} // namespace platform
