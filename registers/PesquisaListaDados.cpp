/*
 * Describes the two lists as constant data and builds the SQL that reads them. The descriptions
 * are function statics, so references kept by the callers stay valid while the program runs. Ordem
 * gives only the order, for a statement built elsewhere, while Le builds and runs a whole
 * statement of its own.
 */
#include "registers/PesquisaListaDados.h"
#include "nucleo/Dialeto.h"
#include "registers/EspacoNomes.h"

namespace registers {

namespace PesquisaListaDados {

const DescricaoLista& Contatos()
{
    static const DescricaoLista d = {
        QStringLiteral("Contato"),
        {QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Email"), QStringLiteral("Cod")},
        {QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Email"), QStringLiteral("Cod")},
        QStringLiteral("Nome"),
        QStringLiteral("Busca agenda"),
        QStringLiteral("Busca agenda - "),
        6255,
        6555,
    };
    return d;
}

const DescricaoLista& Fornecedores()
{
    static const DescricaoLista d = {
        QStringLiteral("Fornecedor"),
        {QStringLiteral("NomeEmpresa"), QStringLiteral("NomeVendedor"), QStringLiteral("Produto"),
         QStringLiteral("CodFornecedor")},
        {QStringLiteral("Empresa"), QStringLiteral("Vendedor"), QStringLiteral("Produto"), QStringLiteral("Cod")},
        QStringLiteral("NomeEmpresa"),
        QStringLiteral("Busca Fornecedores"),
        QStringLiteral("Busca Fornecedores - "),
        6360,
        6990,
    };
    return d;
}

// For the contacts this orders by Nome, then Cod, then rowid. The ifnull sorts a Null name as an
// empty one, and rowid settles rows whose keys are also equal or Null.
QString Ordem(const Dialeto& dialeto, const DescricaoLista& d)
{
    return QStringLiteral("%1, %2, rowid")
        .arg(dialeto.OrdemNomes(QStringLiteral("ifnull(%1, '')").arg(Banco::Nome(d.ordem))), Banco::Nome(d.colunas[3]));
}

QVector<LinhaLista> Le(Banco& banco, const DescricaoLista& d)
{
    QStringList colunas;
    for (const QString& c : d.colunas)
        colunas << Banco::Nome(c);
    // One arg call fills all four places, so a percent sign inside a name is not taken for another
    // placeholder.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 NULLS FIRST, %4 NULLS FIRST, rowid")
            .arg(colunas.join(QStringLiteral(", ")), Banco::Nome(d.tabela),
                 DialetoDaConexao(banco).OrdemNomes(QStringLiteral("ifnull(%1, '')").arg(Banco::Nome(d.ordem))),
                 Banco::Nome(d.colunas[3]));
    QSqlQuery q = banco.Executa(sql);
    QVector<LinhaLista> linhas;
    while (q.next()) {
        LinhaLista l;
        for (int i = 0; i < 4; ++i)
            l[i] = q.value(i).toString();
        linhas.append(l);
    }
    return linhas;
}

} // namespace PesquisaListaDados

} // namespace registers
