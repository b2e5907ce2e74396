#include "platform/Medidas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// The application's font for one test.
struct Fonte {
    explicit Fonte(double pontos)
        : antes(QApplication::font())
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(pontos);
        QApplication::setFont(f);
    }
    ~Fonte() { QApplication::setFont(antes); }
    QFont antes;
};

double LetraMedia()
{
    const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(QApplication::font()).horizontalAdvance(alfabeto) / alfabeto.size();
}

// On any text size, what the forms' font fitted still fits: ten average
// letters in a box the forms gave ten of the forms' letters (6 px, 90
// twips each), a line in a label the height of the forms' line (13 px,
// 195 twips); and the measures grow with the font, never below 15 twips
// to a pixel.
TEST(Medidas, OTextoQueCabiaCabe)
{
    for (double pontos : {6.0, 8.0, 9.0, 11.25, 14.0}) {
        Fonte fonte(pontos);
        EXPECT_GE(Medidas::EscalaHorizontal(), 1.0) << pontos;
        EXPECT_GE(Medidas::EscalaVertical(), 1.0) << pontos;
        EXPECT_GE(Medidas::Largura(900) + 0.5, 10 * LetraMedia()) << pontos;
        EXPECT_GE(Medidas::Altura(195) + 0.5, QFontMetrics(QApplication::font()).height()) << pontos;
        EXPECT_GE(Medidas::Largura(1500), 100) << pontos;
        EXPECT_GE(Medidas::Altura(1500), 100) << pontos;
    }
    Fonte pequena(9.0);
    const int antes = Medidas::Largura(3000);
    Fonte grande(11.25);
    EXPECT_GT(Medidas::Largura(3000), antes);
}

// Rectangles scale their edges: neighbours in twips stay neighbours, and a
// size is the same across as a width.
TEST(Medidas, RetangulosVizinhos)
{
    Fonte fonte(11.25);
    const QRect a = Medidas::Retangulo(120, 390, 1695, 375);
    const QRect b = Medidas::Retangulo(1815, 765, 1000, 255);
    EXPECT_EQ(a.right() + 1, b.left());
    EXPECT_EQ(a.bottom() + 1, b.top());
    EXPECT_EQ(Medidas::Tamanho(7470, 7965), QSize(Medidas::Largura(7470), Medidas::Altura(7965)));
    EXPECT_EQ(Medidas::Ponto(7470, 7965), QPoint(Medidas::Largura(7470), Medidas::Altura(7965)));
}

} // namespace

} // namespace platform
