#pragma once
// The supplier table as the supplier register reads and writes it.

#include "janelas/CadastroDados.h"
#include "registers/EspacoNomes.h"

namespace registers {

// Table Fornecedor: code CodFornecedor (a number), soft delete by Excluidos.
DescricaoCadastro DescricaoFornecedor();

} // namespace registers
