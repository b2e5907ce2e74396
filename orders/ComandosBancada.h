#pragma once
#include "nucleo/Sessao.h"
#include "orders/EspacoNomes.h"

namespace orders {

// Registers the commands of the technician's window, the parts list and the
// knowledge base (EntregasOrdens.h), the product picker's hand-over to the
// bench and the "OrdemTecnico" resumption of the re-identification.

void RegistraComandosBancada(Sessao& sessao);

} // namespace orders
