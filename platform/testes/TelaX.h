#pragma once
// A test program that includes this header runs on a real display: a
// virtual X server of its own with a window manager (ServidorX.h), one
// screen of a shop's most common size, 1366 x 768, instead of the offscreen
// platform. The entry point (testes/main.cpp) reads the request before it
// makes the application, starts the server and fails when it cannot.
#include <QtGlobal>
#include "platform/testes/ServidorX.h"
#include "platform/EspacoNomes.h"

namespace platform {

inline constexpr char VariavelTelaX[] = "NORVAT_TELA_X";

struct PedeTelaX {
    PedeTelaX() { qputenv(VariavelTelaX, "1366x768"); }
};
// Made before main() runs.
inline const PedeTelaX pedeTelaX;

} // namespace platform
