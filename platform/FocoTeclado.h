#pragma once
// PassaTeclado: the display's keyboard focus moved to a window of the
// program at once. On a real display the window manager hands the keyboard
// to a window a moment after it shows or is activated; a key sent in that
// moment goes to the window that had it. A message box of the main program
// takes the keyboard with it as soon as it shows, and gives it back to the
// window it was asked over before it goes. (The till keeps its whole sale in
// one window and needs none of this: Palco.h.)
#include <QWidget>
#include "platform/EspacoNomes.h"

namespace platform {

// False when the window cannot take it yet (not shown, or not yet mapped by
// the window manager). Where the platform has no such focus (the offscreen
// platform of the tests) it activates the window as Qt does.
bool PassaTeclado(QWidget* janela);

} // namespace platform
