#pragma once
// A test program that includes this header runs on a screen of a shop's
// most common size, 1366 x 768 at 96 dots per inch, instead of the
// offscreen platform's own: the entry point (testes/main.cpp) reads the
// request before it makes the application.
#include <QtGlobal>
#include "platform/EspacoNomes.h"

namespace platform {

inline constexpr char VariavelTelaTeste[] = "NORVAT_TELA_TESTE";

struct PedeTelaTeste {
    PedeTelaTeste() { qputenv(VariavelTelaTeste, "1366x768"); }
};
// Made before main() runs.
inline const PedeTelaTeste pedeTelaTeste;

} // namespace platform
