#pragma once
// GrupoProdutoDados: the product groups (GrupoProdutos) and their subgroups
// (SubGrupoProdutos, tied to a group by its code written as text) as the
// group register reads and writes them, and the register's save rules:
// which entry is refused with which message, in the register's order, and
// what a save writes (a new row, or a new name for the row chosen in the
// grid). A group's deletion takes its subgroups along in one transaction.
// Products store group names, not codes: nothing here changes a product.

#include "nucleo/Banco.h"

#include <QList>
#include <QString>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

struct LinhaGrupo {
    qint64 codigo = 0;
    QString grupo;
};

struct LinhaSubGrupo {
    QString subGrupo;
    QString codGrupo;
    qint64 codigo = 0;
};

// What "&Salvar" hands over: the register's four flags, the names kept from
// the boxes, the group code box and the rows chosen in the grids.
struct GravacaoGrupo {
    bool novoGrupo = false;
    bool grupoAlterado = false;
    bool novoSubGrupo = false;
    bool subGrupoAlterado = false;
    QString grupo;
    QString subGrupo;
    QString codGrupo;
    std::optional<qint64> grupoAtual;
    std::optional<qint64> subGrupoAtual;
};

class GrupoProdutoDados {
public:
    explicit GrupoProdutoDados(Banco& banco) : banco_(banco) {}

    // Groups by name; the subgroups of exactly one group code, by name.
    QList<LinhaGrupo> Grupos();
    QList<LinhaSubGrupo> SubGrupos(const QString& codGrupo);

    // The message that refuses the save, or empty text when it may run.
    static QString ConfereGravacao(const GravacaoGrupo& g);

    // The rows a save added.
    struct Gravados {
        std::optional<qint64> grupo;
        std::optional<qint64> subGrupo;
    };
    // Writes what the flags ask, in one transaction. Call ConfereGravacao
    // first. Throws ErroBanco (nothing written). (The register window saves
    // through the register skeleton's pages instead, which also check that
    // no other workstation changed the names meanwhile.)
    Gravados Grava(const GravacaoGrupo& g);

    // Deletes a group and every subgroup of its code.
    void ExcluiGrupo(qint64 codigo);
    void ExcluiSubGrupo(qint64 codigo);

private:
    Banco& banco_;
};

} // namespace products
