/*
 * Reads and writes the group and subgroup tables and decides which entries may be saved. The two
 * readers return rows sorted by name, ready to be shown. ConfereGravacao is static and needs no
 * database, and Grava relies on it having been called first, since it does not check the names
 * itself. Each write method opens its own write transaction and ends it with Confirma, so its
 * changes are kept together or not at all.
 */
#include "products/GrupoProdutoDados.h"
#include "nucleo/Dialeto.h"
#include "products/EspacoNomes.h"

namespace products {

QList<LinhaGrupo> GrupoProdutoDados::Grupos()
{
    QList<LinhaGrupo> r;
    // A missing name is read as empty text and sorts first; the code settles the order of equal
    // names. Only the sort expression is put in by arg.
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT CodGrupo, ifnull(Grupo, '') FROM GrupoProdutos ORDER BY %1 NULLS FIRST, CodGrupo NULLS FIRST")
            .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("Grupo"))));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

QList<LinhaSubGrupo> GrupoProdutoDados::SubGrupos(const QString& codGrupo)
{
    QList<LinhaSubGrupo> r;
    // The group code is bound as text and compared whole, so "1" does not bring the subgroups of
    // "12".
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT ifnull(SubGrupo, ''), ifnull(CodGrupo, ''), CodSubGrupo"
                                                " FROM SubGrupoProdutos WHERE CodGrupo = ?"
                                                " ORDER BY %1 NULLS FIRST, CodSubGrupo NULLS FIRST")
                                     .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("SubGrupo"))),
                                 {codGrupo});
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    return r;
}

// The first rule that fails gives the message, so their order matters. With an untyped new group
// and a subgroup name that was emptied, the first test passes (grupoAlterado is false) and the
// second refuses with the SUBGRUPO message, before the group's third test is reached.
QString GrupoProdutoDados::ConfereGravacao(const GravacaoGrupo& g)
{
    const QString grupoVazio = QStringLiteral("Não permitido salvar GRUPO se estiver vazio");
    const QString subVazio = QStringLiteral("Não permitido salvar SUBGRUPO se estiver vazio");
    if (g.grupo.isEmpty() && g.grupoAlterado)
        return grupoVazio;
    if (g.subGrupo.isEmpty() && g.subGrupoAlterado)
        return subVazio;
    if (g.grupo.isEmpty() && g.novoGrupo)
        return grupoVazio;
    if (g.subGrupo.isEmpty() && g.novoSubGrupo)
        return subVazio;
    if (g.codGrupo.isEmpty() && g.subGrupoAlterado)
        return QStringLiteral("Antes de adicionar um SUBGRUPO tem que escolher o grupo");
    return {};
}

// The new flag only chooses between insert and update: without the changed flag nothing is
// written. A changed name with neither a new row nor a chosen one is passed over. The result holds
// codes of inserted rows only and stays empty for renames.
GrupoProdutoDados::Gravados GrupoProdutoDados::Grava(const GravacaoGrupo& g)
{
    Gravados r;
    Transacao t(banco_, Transacao::Escrita);
    if (g.grupoAlterado) {
        if (g.novoGrupo) {
            r.grupo = Banco::Inserido(banco_.Grava(QStringLiteral("INSERT INTO GrupoProdutos (Grupo) VALUES (?) RETURNING rowid"), {g.grupo}));
        } else if (g.grupoAtual) {
            banco_.Altera(QStringLiteral("UPDATE GrupoProdutos SET Grupo = ? WHERE CodGrupo = ?"),
                          {g.grupo, *g.grupoAtual});
        }
    }
    if (g.subGrupoAlterado) {
        if (g.novoSubGrupo) {
            r.subGrupo = Banco::Inserido(banco_
                             .Grava(QStringLiteral("INSERT INTO SubGrupoProdutos (SubGrupo, CodGrupo) VALUES (?, ?) RETURNING rowid"),
                                      {g.subGrupo, g.codGrupo}));
        } else if (g.subGrupoAtual) {
            // The group code is written along with the name, so a rename also ties the subgroup to
            // the group in g.codGrupo.
            banco_.Altera(QStringLiteral("UPDATE SubGrupoProdutos SET SubGrupo = ?, CodGrupo = ? WHERE CodSubGrupo = ?"),
                          {g.subGrupo, g.codGrupo, *g.subGrupoAtual});
        }
    }
    t.Confirma();
    return r;
}

void GrupoProdutoDados::ExcluiGrupo(qint64 codigo)
{
    Transacao t(banco_, Transacao::Escrita);
    // For group 12 the subgroups are matched by the text "12" and the group itself by the number
    // 12, as each table stores the code.
    banco_.Altera(QStringLiteral("DELETE FROM SubGrupoProdutos WHERE CodGrupo = ?"), {QString::number(codigo)});
    banco_.Altera(QStringLiteral("DELETE FROM GrupoProdutos WHERE CodGrupo = ?"), {codigo});
    t.Confirma();
}

void GrupoProdutoDados::ExcluiSubGrupo(qint64 codigo)
{
    Transacao t(banco_, Transacao::Escrita);
    banco_.Altera(QStringLiteral("DELETE FROM SubGrupoProdutos WHERE CodSubGrupo = ?"), {codigo});
    t.Confirma();
}

} // namespace products
