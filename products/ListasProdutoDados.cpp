#include "products/ListasProdutoDados.h"
#include "products/EspacoNomes.h"

namespace products {

QList<FornecedorLista> ListasProdutoDados::Fornecedores()
{
    QList<FornecedorLista> r;
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT ifnull(NomeEmpresa, ''), ifnull(NomeRevendedor, '')"
                                                " FROM Fornecedor ORDER BY NomeEmpresa COLLATE PTBR NULLS FIRST, rowid"));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

qint64 ListasProdutoDados::IcmsInteiro(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 15 && t.at(n) >= QLatin1Char('0') && t.at(n) <= QLatin1Char('9'))
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

QList<AliquotaLista> ListasProdutoDados::Aliquotas()
{
    QList<AliquotaLista> r;
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT ifnull(Descricao, ''), ifnull(ICMS, '')"
                                                " FROM ClassificaAliquota ORDER BY Descricao COLLATE PTBR NULLS FIRST, rowid"));
    while (q.next())
        r.append({q.value(0).toString(), IcmsInteiro(q.value(1).toString())});
    return r;
}

QList<GrupoLista> ListasProdutoDados::Grupos()
{
    QList<GrupoLista> r;
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT CodGrupo, ifnull(Grupo, '') FROM GrupoProdutos ORDER BY Grupo COLLATE PTBR NULLS FIRST, CodGrupo NULLS FIRST"));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

QStringList ListasProdutoDados::SubGrupos(const QString& codGrupo)
{
    QStringList r;
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT ifnull(SubGrupo, '') FROM SubGrupoProdutos WHERE CodGrupo = ?"
                                                " ORDER BY SubGrupo COLLATE PTBR NULLS FIRST, CodSubGrupo NULLS FIRST"),
                                 {codGrupo});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace products
