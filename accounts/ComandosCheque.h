#pragma once
// Registers the cheque commands: "NovoCheque" (menus; right chequeAl: the
// register shows itself and presses "&Incluir"), "AbrePesquisaCheque" (right
// chequeLe: the cheque search), the hand-overs "ClienteParaCheque" (the
// customer picker's choice) and "ChequeDoCaixa" (the checkout's cheque
// payment), and the "Cheque" resumption of the re-identification (the
// register's save). The main program calls it once at start; the point of
// sale's program calls it with OpcoesRegCheque::PontoDeVenda().

#include "nucleo/Sessao.h"
#include "accounts/RegCheque.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

void RegistraComandosCheque(Sessao& sessao, const OpcoesRegCheque& opcoes = {});
// The register with the options given at registration (created if needed).
RegCheque* JanelaRegCheque(Sessao& sessao);

} // namespace accounts
