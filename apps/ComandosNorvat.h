#pragma once
#include "nucleo/Sessao.h"
#include "apps/EspacoNomes.h"

namespace apps {

// Every command of the main program (shell/Acoes.h), registered by the
// subsystems that own their windows. The main program calls this once at
// start, and a test checks that it registers every command of the list but
// those still to come. A new subsystem adds its registering call here.

void RegistraComandosNorvat(Sessao& sessao);

} // namespace apps
