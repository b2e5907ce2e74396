#pragma once
// Commands of the exit window (OrdemServicoSaida) and the hand-over it makes
// to the checkout, with the value each one carries (shell/Acoes.h):
//
//   MostraOsSaida ("MostraOsSaida", Entregas::OsEscolhida; registered by
//       RegistraComandosEntrega): shows the exit window with one order: with
//       a customer code (the customer's history) the order with exactly that
//       number and customer code, else (the board, the order search) the one
//       with exactly that number and internal key (codOsAut). Without a value
//       (the quick search) the keys in CodOsAtual and CodOsAutAtual. A key
//       that finds nothing leaves the shown order. Needs OsSaiLe.
//   GravaMaoObraSaida (orders/EntregasOrdens.h, MaoObraSaida): the parts
//       list's changed labour; the exit window takes it and saves
//       (GravaTexto), when it shows that order.
//   HabilitaAlteracaoSaida, ValorPagarSaida (MaoObraSaida): a key the parts
//       list allowed in its labour box puts the exit window showing that
//       order in its edit state; each totals run writes its amount to pay.
//   FechaSaida: the parts list's "&Incluir peças" closes the exit window.
//   RegistraValorSaida ("RegistraValorSaida", OsParaCaixa): the delivery of
//       an approved order, or of any order with an amount to pay that the
//       clerk did not let go uncharged, which the checkout window receives: it shows that
//       order for payment (by number and internal key) and registers its exit.
//       Until the checkout registers it, the exit window says the payment
//       cannot be registered and the order stays where it is.
// The re-identification word "OrdemSaida" presses the exit window's Entregar
// button (deliver or save).

#include "shell/Acoes.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

using Entregas::OsParaCaixa;

} // namespace delivery
