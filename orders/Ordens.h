#pragma once
#include "nucleo/Sessao.h"
#include "orders/EspacoNomes.h"

namespace orders {

// The commands of the service-order intake, by name (shell/Acoes.h), for the
// menus and the windows of other subsystems. apps/Norvat.cpp calls this
// once at start.
//
//   "NovaOsEntrada"             OsEntAl: shows OrdemServicoEntrada, presses IncluirCancelar
//   "NovaOsEntradaParaCliente"  (Entregas::ClienteParaOs) the customer
//                               register's "Nova &O.S": a new order with
//                               that customer in the boxes
//   "ClienteParaOsEntrada"      (Entregas::ClienteEscolhido) the customer
//                               picker's choice: loads the customer by code
//                               (pressing IncluirCancelar first when asked)
//
// Resumptions of the re-identification: "OrdemEntrada" presses the intake's
// ExcluirSalvar (save or delete), "EntradaVisita" its Visita (pick-up
// request), on a window still open.

void RegistraComandosOrdens(Sessao& sessao);
// Only "TotaisOsDasPecas" (Entregas::PecasOsAlteradas): GravaTotaisOs in the
// sender's transaction. RegistraComandosOrdens registers it too.
void RegistraTotaisOsDasPecas();

} // namespace orders
