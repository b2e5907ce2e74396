#pragma once
// The customer picker's search: six keys, each a column of Cliente with its
// match rule (the name begins with the typed text; code, phones and tax
// number contain it anywhere; letters match whatever their case and accents'
// case; '%', '_' and '\' typed match themselves), soft-deleted customers
// never listed. The grid shows code and name, then the four numbers in an
// order that brings the searched one next to the name.

#include "janelas/ModeloPaginado.h"

#include <array>
#include "registers/EspacoNomes.h"

namespace registers {

struct ChavePesquisaCliente {
    QString legenda; // option caption
    QString dica;    // option tool tip
    QString coluna;  // column searched
    bool comeca;     // the column begins with the text (else contains it)
    // Grid columns of Telefone, Celular, TelFax and CnpjCpf (ColunaGrade1..4).
    std::array<int, 4> colunas;
};

namespace PesquisaClienteDados {

enum Chave { Codigo = 0, Nome, Tel, TelFax, Celular, CpfCnpj };

const std::array<ChavePesquisaCliente, 6>& Chaves();

// Widths of the grid's columns after a search by the key (twips).
std::array<int, 6> Larguras(int chave);

// Fills the model with the customers matching <texto> by <chave> (first page
// at once, never waiting for the count) and returns how many there are (past
// ModeloPaginado::LimiteContagem, one more). Throws ErroBanco, leaving the
// model as it was.
int Busca(ModeloPaginado& modelo, Banco& banco, int chave, const QString& texto);

} // namespace PesquisaClienteDados

} // namespace registers
