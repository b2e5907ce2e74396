#pragma once
#include "nucleo/Sessao.h"
#include "registers/EspacoNomes.h"

namespace registers {

// The commands of the employee register, the address book and the two list
// pickers, by name (shell/Acoes.h), for the main menu, the side menu and
// other windows, and the employee register's re-identification resumption.
// apps/Norvat.cpp calls this once at start.
//
//   "AbreFuncionario"         FuncionarioLe: shows the employee register
//   "AbreAgenda"              no right: shows the address book
//   "AbrePesquisaFornecedor"  FornecedorLe: shows the supplier picker
//   "AbrePesquisaContato"     no right: shows the contact picker (the
//                             address book's "&Busca")
// Resumption: "Funcionario" presses the employee register's ExcluiSalva again,
// when the window is still open.

void RegistraComandosPessoas(Sessao& sessao);

} // namespace registers
