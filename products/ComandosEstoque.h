#pragma once
#include "nucleo/Sessao.h"
#include "products/EspacoNomes.h"

namespace products {

// The commands of the product picker, the stock list, the price change and
// the material orders, by name (shell/Acoes.h), for the main menu, the side
// menu and other windows. apps/Norvat.cpp calls this once at start.
//
//   "AbrePesquisaProduto"          ProdutoLe: the product picker, choices
//                                  going to the product register
//   "AbrePedidoMaterial"           PedidoLe: the material-order window
//   "AbreEstoque"                  ProdutoLe: the stock list
//   "AbreAlteraPreco"              ProdutoLe: the bulk price change
//   "AbrePesquisaProdutoKit"       the picker for the product window's kit
//                                  list (that window tests its own rights)
//   "AbrePesquisaProdutoOs"        the picker for the technician's parts
//   "AbrePesquisaProdutoCompleta"  the picker for the complete card's parts
//   "AbrePesquisaProdutoVisita"    the picker for the visit window's
//                                  material grid, sent with the text of its
//                                  cell (sent with a QString)
// The hand-overs of the chosen product are listed in shell/Acoes.h.

void RegistraComandosEstoque(Sessao& sessao);

} // namespace products
