#pragma once
// The least width of a message box whose title is <titulo>, written in
// <fonte>: the title whole in the window manager's bar, beside the window's
// icon and buttons (the window manager cuts a title wider than its window).

#include <QFont>
#include <QString>
#include "platform/EspacoNomes.h"

namespace platform {

int LarguraTituloCaixa(const QString& titulo, const QFont& fonte);

} // namespace platform
