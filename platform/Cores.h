#pragma once
// Windows colour numbers (0x00BBGGRR) as the shop's settings and tables keep
// them, and the colours they stand for on screen.

#include <QColor>
#include <QVariant>
#include <optional>
#include "platform/EspacoNomes.h"

class QWidget;

namespace platform {

// A Windows colour number (0x00BBGGRR), given as number or decimal text;
// system colours (0x80000000 | index) map to the palette.
QColor CorWindows(qint64 numero);
QColor CorWindows(const QVariant& valor, const QColor& padrao = QColor());
// A colour of the session (empty: <padrao>).
QColor CorWindows(const std::optional<qint64>& numero, const QColor& padrao);
qint64 NumeroCorWindows(const QColor& cor);
// <w> and its boxes painted on <cor> (an invalid colour leaves them as they are).
void PoeCorDeFundo(QWidget* w, const QColor& cor);

} // namespace platform
