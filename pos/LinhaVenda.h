#pragma once
// One line of the sale's item list LProd: 23 texts in the list's column
// order. A product line has an empty "VendaTipo"; a service-order line carries
// the header's kind there (and an order number as its code).

#include <QString>
#include <QStringList>
#include <array>
#include "pos/EspacoNomes.h"

namespace pos {

enum ColunaLProd {
    ColCodigo, ColDescricao, ColQt, ColUn, ColValUnit, ColVDesc, ColPorcento, ColValTotal, ColAliquota,
    ColFormaAliquota, ColNumeropedido, ColDepartamento, ColValorCusto, ColFornecedor, ColValorMinimo,
    ColValorVariavel, ColArmazenado, ColVendaTipo, ColGrupo, ColFabricante, ColSubGrupo, ColCodEAN13,
    ColCodEAN14, NumColunasLProd
};

// The headings of LProd, in order.
inline const QStringList& TitulosLProd()
{
    static const QStringList t = {
        "Código", "Descrição", "Qt", "Un", "Val/Unit", "V/Desc", "$%", "Val/Total", "Aliquota", "FormaAliquota",
        "Numeropedido", "Departamento", "ValorCusto", "Fornecedor", "ValorMinimo", "ValorVariavel", "Armazenado",
        "VendaTipo", "Grupo", "Fabricante", "SubGrupo", "CodEAN13", "CodEAN14"};
    return t;
}

struct LinhaVenda {
    std::array<QString, NumColunasLProd> c;

    QString& operator[](ColunaLProd col) { return c[size_t(col)]; }
    const QString& operator[](ColunaLProd col) const { return c[size_t(col)]; }
    // A service-order line puts no product on the sale: its stock never moves.
    bool EhProduto() const { return c[ColVendaTipo].trimmed().isEmpty(); }
    bool operator==(const LinhaVenda&) const = default;
};

} // namespace pos
