#pragma once
#include "nucleo/Sessao.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

// Registers the commands of the exit window (delivery/EntregasSaida.h): the
// showing of an order handed over by the quick search, the customer's
// history, the board and the order search; the parts list's labour save; and
// the "OrdemSaida" resumption of the re-identification. apps/Norvat.cpp
// calls it once at start.

void RegistraComandosEntrega(Sessao& sessao);

} // namespace delivery
