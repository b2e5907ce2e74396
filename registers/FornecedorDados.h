#pragma once
// The supplier table as the supplier register reads and writes it.

#include "janelas/CadastroDados.h"

// Table Fornecedor: code CodFornecedor (a number), soft delete by Excluidos.
DescricaoCadastro DescricaoFornecedor();
