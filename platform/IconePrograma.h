#pragma once
// The programs' icon, drawn rather than stored: a rounded square in the
// program's colour with a screen and its letter (Norvat blue with "N",
// Kasslo green with "K"). The windows show it, and the build writes it in
// the desktop's icon sizes for the menu entries.

#include <QIcon>
#include <QImage>
#include "platform/EspacoNomes.h"

namespace platform {

enum class ProgramaIcone { Norvat, Kasslo };

// The icon at <tamanho> pixels square, on a transparent background.
QImage DesenhaIcone(ProgramaIcone programa, int tamanho);

// Every size the desktop asks for, each drawn when first asked for.
QIcon IconePrograma(ProgramaIcone programa);

} // namespace platform
