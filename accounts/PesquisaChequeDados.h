#pragma once
// The cheque search's keys: six columns of CadastroCheque, each found where
// it contains the typed text (letters whatever their case; '%', '_' and '\'
// typed match themselves; an apostrophe is a character like any other),
// soft-deleted cheques never listed. The grid shows the customer's code and
// name, then holder, account, cheque number and the holder's CPF/CNPJ in an
// order that brings the searched one next to the name, and two narrow
// columns with the rest of the cheque's key (set number, due date).

#include "janelas/ModeloPaginado.h"

#include <array>
#include "accounts/EspacoNomes.h"

namespace accounts {

struct ChavePesquisaCheque {
    QString legenda; // option caption
    QString dica;    // option tool tip
    QString coluna;  // column searched
    // Grid columns of TitularConta, NumeroConta, NumeroCheque and
    // CPFCNPJTitular (ColunaGrade1..4).
    std::array<int, 4> colunas;
};

namespace PesquisaChequeDados {

enum Chave { Codigo = 0, Nome, Titular, Conta, Cheque, CpfCnpj };
// The grid's columns of the cheque's key.
enum ColunaChave { ColCodCliente = 0, ColNome = 1, ColCodCadastro = 6, ColVencimento = 7 };

const std::array<ChavePesquisaCheque, 6>& Chaves();
// Widths of the grid's eight columns after a search by the key (twips).
std::array<int, 8> Larguras(int chave);

// Fills the model with the cheques matching <texto> by <chave> (first page at
// once) and returns how many there are. Throws ErroBanco, the model as it was.
int Busca(ModeloPaginado& modelo, Banco& banco, int chave, const QString& texto);

} // namespace PesquisaChequeDados

} // namespace accounts
