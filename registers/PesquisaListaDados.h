#pragma once
// PesquisaListaDados: what the two list pickers read. Each lists a whole
// table in a fixed order, four columns, the last one the row's key (hidden in
// the grid): the contacts by name for the address book, the suppliers by
// company name for the supplier register (soft-deleted suppliers included,
// as the supplier register reads them too).

#include "nucleo/Banco.h"

#include <QString>
#include <QVector>
#include <array>
#include "registers/EspacoNomes.h"

namespace registers {

struct DescricaoLista {
    QString tabela;
    std::array<QString, 4> colunas;    // columns of grid columns 0..3 (3: the key)
    std::array<QString, 4> cabecalhos; // header texts
    QString ordem;                     // the column the list is ordered by
    QString legendaEnchendo;           // caption while the grid fills
    QString legendaPronta;             // caption before the count
    int largura = 0;                   // window size, twips
    int altura = 0;
};

using LinhaLista = std::array<QString, 4>;

namespace PesquisaListaDados {

const DescricaoLista& Contatos();
const DescricaoLista& Fornecedores();

// Every row of the table, in the list's order; a Null value gives the empty
// text, texts of several lines keep their line breaks. Throws ErroBanco.
QVector<LinhaLista> Le(Banco& banco, const DescricaoLista& descricao);
// The list's order (names in Portuguese order, letter case ignored; the key
// breaks ties), for a statement on its table.
QString Ordem(const Dialeto& dialeto, const DescricaoLista& descricao);

} // namespace PesquisaListaDados

} // namespace registers
