/*
 * Gives the register skeleton its description of the supplier table: key, column list and kind of
 * deletion.
 */
#include "registers/FornecedorDados.h"
#include "registers/EspacoNomes.h"

namespace registers {

DescricaoCadastro DescricaoFornecedor()
{
    DescricaoCadastro d;
    d.tabela = QStringLiteral("Fornecedor");
    d.colunaCodigo = QStringLiteral("CodFornecedor");
    d.codigoNumerico = true;
    // This order is not the window's box order: NomeRevendedor is second here, while position 1 of
    // Caixas is Vendedores, so a column's position cannot serve as a box index.
    d.colunas = {QStringLiteral("NomeEmpresa"),  QStringLiteral("NomeRevendedor"), QStringLiteral("NomeVendedor"),
                 QStringLiteral("Endereco"),     QStringLiteral("CnpjCpf"),        QStringLiteral("IE"),
                 QStringLiteral("Celular"),      QStringLiteral("TelFax"),         QStringLiteral("Site"),
                 QStringLiteral("EmailSac"),     QStringLiteral("TelSAC"),         QStringLiteral("EmailSuporte"),
                 QStringLiteral("TelSuporte"),   QStringLiteral("EmailVendas"),    QStringLiteral("TelVendas"),
                 QStringLiteral("Produto"),      QStringLiteral("Observacao")};
    d.excluiLogico = true;
    return d;
}

} // namespace registers
