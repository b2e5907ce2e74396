/*
 * Reads the product window's classification lists from the database, one SELECT per call, and
 * copies the rows into plain value lists. All the queries run on the connection held in banco_.
 * Nothing is kept between calls, so a caller that needs fresh names simply asks again. The ICMS
 * texts pass through IcmsInteiro on their way into the list.
 */
#include "products/ListasProdutoDados.h"
#include "nucleo/Dialeto.h"
#include "products/EspacoNomes.h"

namespace products {

QList<FornecedorLista> ListasProdutoDados::Fornecedores()
{
    QList<FornecedorLista> r;
    // The sort works on the bare column, so null names come first even though the SELECT shows
    // them as empty text; rowid settles the order of equal names.
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT ifnull(NomeEmpresa, ''), ifnull(NomeRevendedor, '')"
                                                " FROM Fornecedor ORDER BY %1 NULLS FIRST, rowid")
                                     .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("NomeEmpresa"))));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

// Counts the digits after trimming and stops at the first other character: "18,5" gives 18, while
// "-7" and "abc" give 0.
qint64 ListasProdutoDados::IcmsInteiro(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // The limit of 15 digits keeps the value inside qint64, so toLongLong cannot overflow on a
    // long text.
    while (n < t.size() && n < 15 && t.at(n) >= QLatin1Char('0') && t.at(n) <= QLatin1Char('9'))
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

QList<AliquotaLista> ListasProdutoDados::Aliquotas()
{
    QList<AliquotaLista> r;
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT ifnull(Descricao, ''), ifnull(ICMS, '')"
                                                " FROM ClassificaAliquota ORDER BY %1 NULLS FIRST, rowid")
                                     .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("Descricao"))));
    while (q.next())
        r.append({q.value(0).toString(), IcmsInteiro(q.value(1).toString())});
    return r;
}

QList<GrupoLista> ListasProdutoDados::Grupos()
{
    QList<GrupoLista> r;
    // Equal names are ordered by code here, not by rowid, and a null CodGrupo is read as 0.
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT CodGrupo, ifnull(Grupo, '') FROM GrupoProdutos ORDER BY %1 NULLS FIRST, CodGrupo NULLS FIRST")
            .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("Grupo"))));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

QStringList ListasProdutoDados::SubGrupos(const QString& codGrupo)
{
    QStringList r;
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT ifnull(SubGrupo, '') FROM SubGrupoProdutos WHERE CodGrupo = ?"
                                                " ORDER BY %1 NULLS FIRST, CodSubGrupo NULLS FIRST")
                                     .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("SubGrupo"))),
                                 {codGrupo});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace products
