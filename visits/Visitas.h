#pragma once
#include "nucleo/Sessao.h"
#include "visits/EspacoNomes.h"

namespace visits {

// The commands of the technical visits, by name (shell/Acoes.h), for the
// windows of other subsystems. apps/ComandosNorvat.cpp calls this once at
// start.
//
//   "NovaVisitaParaCliente"  (Entregas::ClienteParaVisita) the customer
//                            register's "O.S &Visita" (OsTecLe): the visit
//                            window shows itself, presses IncluirVisita and
//                            takes the customer's code, name and address
//   "ProdutoParaVisita"      (ProdutoEscolhido) the product picker's choice
//                            for the material grid of the open visit window
//
// Resumption of the re-identification: "OrdemVisita" presses the visit
// window's Excluir button (save or delete) on a window still open.

void RegistraComandosVisitas(Sessao& sessao);

} // namespace visits
