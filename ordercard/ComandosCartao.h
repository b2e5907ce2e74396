#pragma once
#include "nucleo/Sessao.h"
#include "ordercard/EspacoNomes.h"

namespace ordercard {

// Commands of the complete service-order card (CadCompleto), registered by
// RegistraComandosCartao (shell/Acoes.h says what each carries):
//
//   MostraOsCompleta (OsEscolhida): the order with exactly that number and
//       internal key; the card shows itself, takes the focus and shows the
//       page given.
//   MostraOsCompletaImagem (OsEscolhida): the quick search's order, on
//       page 2.
//   NovaOsCompletaParaCliente (ClienteEscolhido): the customer register's
//       "Nova &O.S": the card shows itself, presses IncluirOrdem, loads the
//       customer and shows page 0.
//   ClienteParaOsCompleta (ClienteEscolhido): the customer picker's choice;
//       IncluirOrdem first when novaOs asks for it and no order is being
//       entered; then the customer, the focus and page 0.
//   ProdutoParaOsCompleta (ProdutoEscolhido): a part for the card's list.
//   NovaOsCompleta: the side menu's new order (needs OsEntAl).
// Re-identification words: "OrdemCompleta" presses SalvarOrdem,
// "ExcluiOsCompleta" presses Excluir.

void RegistraComandosCartao(Sessao& sessao);

} // namespace ordercard
