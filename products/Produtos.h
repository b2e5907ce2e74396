#pragma once
#include "nucleo/Sessao.h"
#include "products/EspacoNomes.h"

namespace products {

// The commands of the product catalogue, by name (shell/Acoes.h), for the
// main menu, the side menu and other windows, and the re-identification
// resumption of the product window. apps/Norvat.cpp calls this once at start.
//
//   "NovoProduto"  ProdutoAl: shows Produto and presses its Incluir
//
// Resumption: "Produto" presses Produto's ExcluiSalva (save or delete), when
// the window is still open.
//
// The product window also runs "AbrePesquisaProdutoKit" (registered by the
// product picker) for its kit list; the picker hands each choice to
// Produto::AdicionaItemLista, and a product chosen for the register to
// Produto::AbrePorChave.

void RegistraComandosProdutos(Sessao& sessao);

} // namespace products
