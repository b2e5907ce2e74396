#pragma once
// The product picker's search: four keys (product code, maker's code,
// description, equivalent), each finding the products whose field contains
// the typed text anywhere (letters whatever their case, accented ones too;
// '%', '_' and '\' typed match themselves), soft-deleted products never
// listed. The grid has 16 columns: the storage place first, the searched
// field always in column 1 and the other three key fields after it, then
// eleven hidden columns with the fields the receivers copy (prices,
// supplier, tax rate, category, group, unit, subgroup, automatic code).
//
// The visit window's one-off search looks for the description only and lists
// soft-deleted products too.

#include "shell/Acoes.h"
#include "janelas/ModeloPaginado.h"

#include <array>
#include "products/EspacoNomes.h"

namespace products {

struct ChavePesquisaProduto {
    QString legenda; // option caption
    QString coluna;  // column searched
    // Grid columns of CodPeca, CodOriginal, Descricao and Equivalente.
    std::array<int, 4> colunas;
};

namespace PesquisaProdutoDados {

enum Chave { CodPeca = 0, CodOriginal, Descricao, Equivalente };

// The fixed grid columns (the four key fields move with the key).
enum Coluna {
    Local = 0,
    PrecoVenda = 5,
    Revendedor,
    PrecoCusto,
    ValorDesconto,
    PrecoMinimo,
    Aliquota,
    Categoria,
    GrupoProduto,
    Unidade,
    SubGrupoProduto,
    CodPecAut, // 15
    TotalColunas
};

const std::array<ChavePesquisaProduto, 4>& Chaves();

// Widths of the grid's columns after a search by the key (twips); the hidden
// ones are 10 twips wide.
std::array<int, TotalColunas> Larguras(int chave);

// Fills the model with the products not soft-deleted whose key field
// contains <texto> (first page at once, never waiting for the count); returns
// how many there are (past ModeloPaginado::LimiteContagem, one more). Throws
// ErroBanco, leaving the model as it was.
int Busca(ModeloPaginado& modelo, Banco& banco, int chave, const QString& texto);
// The visit window's search: the description contains <texto>, soft-deleted
// products included; the grid as after a search by description.
int BuscaVisita(ModeloPaginado& modelo, Banco& banco, const QString& texto);

// The product of grid row <linha> (from 0) after a search by <chave>.
ProdutoEscolhido Escolhido(const ModeloPaginado& modelo, int linha, int chave);

} // namespace PesquisaProdutoDados

} // namespace products
