#pragma once
#include "nucleo/Sessao.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

// Registers the accounts window's commands: "AbreContaReceber" (the menu
// entry and the side menu; right ContaLe) and the "ContaReceber" resumption
// of the re-identification. apps/ComandosNorvat.cpp calls it once at start.

void RegistraComandosConta(Sessao& sessao);

} // namespace accounts
