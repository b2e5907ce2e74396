#include "platform/Medidas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>
#include "platform/EspacoNomes.h"

namespace platform {

namespace Medidas {

namespace {

constexpr double TwipsPorPixel = 15.0;
// The forms' font at 96 dots per inch: its average letter and its line.
constexpr double LetraDoProjeto = 6.0;
constexpr double LinhaDoProjeto = 13.0;

double LetraMedia(const QFont& fonte)
{
    static const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(fonte).horizontalAdvance(alfabeto) / alfabeto.size();
}

int Pixels(int twips, double escala)
{
    return int(qRound(twips / TwipsPorPixel * escala));
}

} // namespace

double EscalaHorizontal(const QFont& fonte)
{
    return qMax(1.0, LetraMedia(fonte) / LetraDoProjeto);
}

double EscalaVertical(const QFont& fonte)
{
    // The line in whole pixels, as the controls lay their text out.
    return qMax(1.0, QFontMetrics(fonte).height() / LinhaDoProjeto);
}

double EscalaHorizontal()
{
    return EscalaHorizontal(QApplication::font());
}

double EscalaVertical()
{
    return EscalaVertical(QApplication::font());
}

int Largura(int twips)
{
    return Pixels(twips, EscalaHorizontal());
}

int Altura(int twips)
{
    return Pixels(twips, EscalaVertical());
}

QSize Tamanho(int largura, int altura)
{
    return {Largura(largura), Altura(altura)};
}

QPoint Ponto(int esquerda, int topo)
{
    return {Largura(esquerda), Altura(topo)};
}

QRect Retangulo(int esquerda, int topo, int largura, int altura)
{
    // The edges are scaled, so neighbours stay neighbours.
    const int x = Largura(esquerda), y = Altura(topo);
    return QRect(x, y, Largura(esquerda + largura) - x, Altura(topo + altura) - y);
}

} // namespace Medidas

} // namespace platform
