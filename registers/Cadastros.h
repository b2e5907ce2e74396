#pragma once
#include "nucleo/Sessao.h"
#include "registers/EspacoNomes.h"

namespace registers {

// The commands of the people registers, by name (shell/Acoes.h), for the main
// menu, the side menu and other windows, and the re-identification
// resumptions of the registers. apps/Norvat.cpp calls this once at start.
//
//   "NovoCliente"            ClienteAl: shows Cliente and presses its IncluiCancela
//   "AbrePesquisaCliente"    ClienteLe: the customer picker, choices going to
//                            the customer register (the customer search)
//   "NovaOsPesquisaCliente"  OsEntAl: the customer picker for a new service
//                            order, with the "Tel" key selected (the new
//                            order's path when OSAbrePesquisa is "True")
//   "NovoFornecedor"         FornecedorAl: shows Fornecedor and presses its
//                            IncluiCancela
// Resumptions: "Cliente" presses Cliente's ExcluiSalva, "Fornecedor" presses
// Fornecedor's ExcluiSalva, when the window is still open.

void RegistraComandosCadastros(Sessao& sessao);

} // namespace registers
