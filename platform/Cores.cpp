/*
 * Converts between Windows colour numbers, which hold red in the lowest byte, and QColor, and
 * paints widgets. The overloads for text and optional numbers settle a missing or unreadable value
 * with the fallback, then hand the number to the first overload.
 */
#include "platform/Cores.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include "platform/EspacoNomes.h"

namespace platform {

QColor CorWindows(qint64 numero)
{
    // Keeping the low 32 bits lets a system colour written as a negative number match too:
    // -2147483643 becomes 0x80000005, index 5.
    const quint32 n = static_cast<quint32>(numero);
    if (n & 0x80000000u) {
        // System colours by index: the few the shop uses map to the palette.
        const QPalette p = QApplication::palette();
        switch (n & 0xFF) {
        case 5: return p.color(QPalette::Base);          // window background
        case 8: return p.color(QPalette::Text);          // window text
        case 0x0F: return p.color(QPalette::Button);     // button face
        case 0x12: return p.color(QPalette::ButtonText); // button text
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        default: return p.color(QPalette::Window);
        }
    }
    // 255 (0x0000FF) gives pure red and 0xFF0000 pure blue.
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

QColor CorWindows(const QVariant& valor, const QColor& padrao)
{
    bool ok = false;
    const qint64 n = valor.toString().trimmed().toLongLong(&ok);
    return ok ? CorWindows(n) : padrao;
}

QColor CorWindows(const std::optional<qint64>& numero, const QColor& padrao)
{
    return numero ? CorWindows(*numero) : padrao;
}

qint64 NumeroCorWindows(const QColor& cor)
{
    return qint64(cor.red()) | (qint64(cor.green()) << 8) | (qint64(cor.blue()) << 16);
}

void PoeCorDeFundo(QWidget* w, const QColor& cor)
{
    if (!cor.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
    // Without this, a plain child widget would not paint its Window colour.
    w->setAutoFillBackground(true);
}

} // namespace platform
