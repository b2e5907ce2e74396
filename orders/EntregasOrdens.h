#pragma once
// Commands of the bench, the parts list and the knowledge base that other
// subsystems call (registered by RegistraComandosBancada, ComandosBancada.h),
// with the value each one takes (shell/Acoes.h):
//
//   MostraOsTecnico ("MostraOsTecnico", OsParaTecnico): the order search and
//       the pending-work board (opened by "AbrePesquisaOsTecnico" for the
//       technician) open the chosen order on the technician's window, by its
//       number and internal key; the window shows itself.
//   AbreOsTecnico   ("AbreOsTecnico", none): the technician's window opens on
//       the first order (right OsTecLe).
//   AbreListaPecas  ("AbreListaPecas", OsListaPecas): the exit window's
//       "&Peças aplicadas": the parts list opens beside it for that order.
//   GravaMaoObraSaida ("GravaMaoObraSaida", MaoObraSaida): the parts list's
//       save of a changed labour value, answered by the exit window (its
//       GravaTexto); until the exit window registers it the parts list says
//       it could not save.
//   HabilitaAlteracaoSaida, ValorPagarSaida, FechaSaida: the parts list's
//       labour key, totals run and "&Incluir peças", answered by the exit
//       window (delivery/EntregasSaida.h).
//   AbreDefeito     ("AbreDefeito", none): the knowledge base (menu and side
//       menu; no right).
//   MostraDefeito   ("MostraDefeito", DefeitoEscolhido): the defect search's
//       choice: the knowledge base shows exactly that entry.
//   ProdutoParaOsTecnico (shell/Acoes.h): the product picker's
//       choice for the parts list of the technician's window.
// The re-identification word "OrdemTecnico" resumes the bench's save.

#include "shell/Acoes.h"
#include "orders/EspacoNomes.h"

namespace orders {

using Entregas::DefeitoEscolhido;
using Entregas::MaoObraSaida;
using Entregas::OsParaTecnico;

} // namespace orders
