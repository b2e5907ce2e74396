/*
 * Draws a label's text as an EAN-13 bar code. On each paint, Digitos turns the text into 13 digits
 * or rejects it, Modulos turns those digits into a string of '1' and '0' modules through the code
 * tables, and paintEvent fills a rectangle for each '1' with the digits centred below. Rejected
 * text goes to QLabel's own painting. Nothing is cached, so the bars follow the label's current
 * text.
 */
#include "products/RotuloEan13.h"

#include <QPainter>
#include "products/EspacoNomes.h"

namespace products {

namespace {

const char* const CodigoL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                 "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const CodigoG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                 "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const CodigoR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                 "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which of the six left digits take the G code, by the first digit.
const char* const Paridade[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                  "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

} // namespace

RotuloEan13::RotuloEan13(QWidget* pai) : QLabel(pai) {}

QString RotuloEan13::Digitos(const QString& texto)
{
    // Spaces around the text are dropped: " 789 " gives "0000000000789".
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 13)
        return {};
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return t.rightJustified(13, QLatin1Char('0'));
}

QString RotuloEan13::Modulos(const QString& digitos)
{
    // Digitos returns its input unchanged only for 13 characters from 0 to 9, so the table indexes
    // below stay within range.
    if (digitos.size() != 13 || Digitos(digitos) != digitos)
        return {};
    const auto d = [&](int i) { return digitos.at(i).digitValue(); };
    QString m = QStringLiteral("101");
    // The first digit has no bars of its own; it only picks the L and G pattern of the next six.
    const char* paridade = Paridade[d(0)];
    for (int i = 1; i <= 6; ++i)
        m += QLatin1String(paridade[i - 1] == 'L' ? CodigoL[d(i)] : CodigoG[d(i)]);
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        m += QLatin1String(CodigoR[d(i)]);
    // The total is 3 + 42 + 5 + 42 + 3 = 95 modules.
    m += QStringLiteral("101");
    return m;
}

QSize RotuloEan13::sizeHint() const
{
    return {2 * 95 + 20, 56};
}

void RotuloEan13::paintEvent(QPaintEvent* evento)
{
    const QString digitos = Digitos(text());
    if (digitos.isEmpty()) {
        QLabel::paintEvent(evento);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QString modulos = Modulos(digitos);
    // Whole pixels keep the modules equally wide. At width 210, (210 - 16) / 95 gives 2, and x0 is
    // 10.
    const int largura = qMax(1, (width() - 16) / int(modulos.size()));
    const int x0 = (width() - largura * int(modulos.size())) / 2;
    const int alturaTexto = fontMetrics().height();
    const int alturaBarra = qMax(8, height() - alturaTexto - 4);
    for (int i = 0; i < modulos.size(); ++i)
        if (modulos.at(i) == QLatin1Char('1'))
            p.fillRect(x0 + i * largura, 2, largura, alturaBarra, Qt::black);
    p.setPen(Qt::black);
    p.drawText(QRect(0, alturaBarra + 2, width(), alturaTexto), Qt::AlignHCenter, digitos);
}

} // namespace products
