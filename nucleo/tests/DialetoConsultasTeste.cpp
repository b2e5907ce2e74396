// Statements in SQLite's dialect as the server reads them: subqueries named,
// and every ORDER BY with the Nulls where SQLite puts them.

#include "nucleo/DialetoBanco.h"

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

struct Caso {
    const char* sqlite;
    const char* servidor;
};

TEST(DialetoConsultas, SubconsultasGanhamNomeEOrdemPoeNulosComoNoArquivo)
{
    const Caso casos[] = {
        // A subquery without a name gets one; one with a name keeps it.
        {"SELECT count(*) FROM (SELECT 1 FROM Cliente WHERE Excluidos = 0 LIMIT 8193)",
         "SELECT count(*) FROM (SELECT 1 FROM Cliente WHERE Excluidos = 0 LIMIT 8193) AS sub_1"},
        {"SELECT x FROM (SELECT 1 AS x) t WHERE x = 1", "SELECT x FROM (SELECT 1 AS x) t WHERE x = 1"},
        {"SELECT x FROM (SELECT 1 AS x) AS t", "SELECT x FROM (SELECT 1 AS x) AS t"},
        {"SELECT rowid FROM (SELECT rowid FROM A UNION ALL SELECT rowid FROM B) WHERE true ORDER BY rowid",
         "SELECT rowid FROM (SELECT rowid FROM A UNION ALL SELECT rowid FROM B) AS sub_1 WHERE true ORDER BY rowid"},
        // Nested, and one in a JOIN; a list in parentheses is no subquery.
        {"SELECT * FROM (SELECT * FROM (SELECT 1)) JOIN (SELECT 2) ON 1 = 1 WHERE a IN (SELECT 3)",
         "SELECT * FROM (SELECT * FROM (SELECT 1) AS sub_2) AS sub_1 JOIN (SELECT 2) AS sub_3 ON 1 = 1 WHERE a IN "
         "(SELECT 3)"},
        {"SELECT group_concat(D, '') FROM (SELECT D FROM S ORDER BY rowid)",
         "SELECT group_concat(D, '') FROM (SELECT D FROM S ORDER BY rowid) AS sub_1"},
        // Ascending keys: Nulls first; descending: Nulls last; the rowid and
        // a key that says where its Nulls go stay as written.
        {"SELECT a FROM T ORDER BY Telefone, rowid", "SELECT a FROM T ORDER BY Telefone NULLS FIRST, rowid"},
        {"SELECT a FROM T ORDER BY Telefone DESC, rowid DESC LIMIT 7",
         "SELECT a FROM T ORDER BY Telefone DESC NULLS LAST, rowid DESC LIMIT 7"},
        {"SELECT a FROM T ORDER BY [Data] ASC, Nome COLLATE PTBR, b NULLS LAST",
         "SELECT a FROM T ORDER BY \"data\" ASC NULLS FIRST, Nome COLLATE PTBR NULLS FIRST, b NULLS LAST"},
        {"SELECT a FROM T ORDER BY CAST(CodCliente AS INTEGER) DESC, ifnull(x, 'y')",
         "SELECT a FROM T ORDER BY inteiro_sqlite(CodCliente) DESC NULLS LAST, ifnull(x, 'y') NULLS FIRST"},
        // The clause ends at its parenthesis, at LIMIT/OFFSET and at the end.
        {"SELECT * FROM (SELECT a FROM T ORDER BY a LIMIT 3) x ORDER BY a DESC;",
         "SELECT * FROM (SELECT a FROM T ORDER BY a NULLS FIRST LIMIT 3) x ORDER BY a DESC NULLS LAST;"},
        {"SELECT a FROM T ORDER BY a OFFSET 2", "SELECT a FROM T ORDER BY a NULLS FIRST OFFSET 2"},
        {"SELECT a FROM T ORDER BY a\nLIMIT 2", "SELECT a FROM T ORDER BY a NULLS FIRST\nLIMIT 2"},
        {"SELECT a FROM T ORDER BY t.rowid", "SELECT a FROM T ORDER BY t.rowid"},
        // A quoted text is never changed.
        {"SELECT 'FROM (SELECT 1) ORDER BY a' FROM T ORDER BY 'x'",
         "SELECT 'FROM (SELECT 1) ORDER BY a' FROM T ORDER BY 'x' NULLS FIRST"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ParaPostgreSQL(QString::fromUtf8(c.sqlite)).toStdString(), std::string(c.servidor)) << c.sqlite;
}

TEST(DialetoConsultas, ChavesDeIndicePoemNulosComoNoArquivo)
{
    EXPECT_EQ(ChavesComNulos(QStringLiteral("CodPeca")), QStringLiteral("CodPeca NULLS FIRST"));
    EXPECT_EQ(ChavesComNulos(QStringLiteral("inteiro_sqlite(\"a\"), Tipo COLLATE NOCASE, Data DESC, rowid")),
              QStringLiteral("inteiro_sqlite(\"a\") NULLS FIRST, Tipo COLLATE NOCASE NULLS FIRST, Data DESC NULLS LAST, rowid"));
}

} // namespace

} // namespace nucleo
