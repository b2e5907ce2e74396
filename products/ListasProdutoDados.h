#pragma once
// ListasProdutoDados: where the product window's classification lists come
// from: the suppliers (manufacturer and supplier lists, soft-deleted
// suppliers too), the tax classes with their ICMS rate, the groups with
// their code and the subgroups of one group. Names sort in Portuguese order;
// a missing name reads as empty text.

#include "nucleo/Banco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include "products/EspacoNomes.h"

namespace products {

struct FornecedorLista {
    QString empresa;    // NomeEmpresa: the manufacturer list
    QString revendedor; // NomeRevendedor: the supplier list
};

struct AliquotaLista {
    QString descricao;
    qint64 icms = 0; // the rate as a whole number; an empty rate is 0
};

struct GrupoLista {
    qint64 codigo = 0;
    QString grupo;
};

class ListasProdutoDados {
public:
    explicit ListasProdutoDados(Banco& banco) : banco_(banco) {}

    QList<FornecedorLista> Fornecedores();
    QList<AliquotaLista> Aliquotas();
    QList<GrupoLista> Grupos();
    // The subgroups whose CodGrupo is exactly <codGrupo>.
    QStringList SubGrupos(const QString& codGrupo);

    // A stored ICMS text as a whole number: its leading digits ("18" -> 18,
    // "" -> 0).
    static qint64 IcmsInteiro(const QString& texto);

private:
    Banco& banco_;
};

} // namespace products
