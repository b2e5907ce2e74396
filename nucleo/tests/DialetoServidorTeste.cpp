// Statements of SQLite's dialect as the server reads them: where the Nulls
// of an order go.
#include "nucleo/DialetoBanco.h"

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// The comparison is of the whole text, so spacing and letter case in servidor count: [Data] must
// come out as "data", while a lowercase desc stays lowercase.
struct Caso {
    const char* sqlite;
    const char* servidor;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row, named by
// its SQLite text.
void Confere(const Caso* casos, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(ParaPostgreSQL(QString::fromUtf8(casos[i].sqlite)).toStdString(), casos[i].servidor)
            << casos[i].sqlite;
}

// SQLite sorts Nulls below other values and PostgreSQL above them, so a key left bare would move
// them to the other end of the list.
TEST(DialetoServidor, NulosOrdenadosComoNoArquivo)
{
    // The commas inside ifnull(a, 'x, y') split no key: that row expects a single NULLS LAST,
    // after DESC and before LIMIT.
    const Caso casos[] = {
        {"SELECT a FROM t ORDER BY [Data] DESC, rowid DESC LIMIT 256",
         "SELECT a FROM t ORDER BY \"data\" DESC NULLS LAST, rowid DESC LIMIT 256"},
        {"SELECT a FROM t ORDER BY a, b ASC, c desc", "SELECT a FROM t ORDER BY a NULLS FIRST, b ASC NULLS FIRST, c desc NULLS LAST"},
        {"SELECT a FROM t ORDER BY +NumeroPedido DESC", "SELECT a FROM t ORDER BY +NumeroPedido DESC NULLS LAST"},
        {"SELECT a FROM t ORDER BY Nome COLLATE PTBR, t.rowid", "SELECT a FROM t ORDER BY Nome COLLATE PTBR NULLS FIRST, t.rowid"},
        {"SELECT a FROM t ORDER BY ifnull(a, 'x, y') DESC LIMIT ? OFFSET ?",
         "SELECT a FROM t ORDER BY ifnull(a, 'x, y') DESC NULLS LAST LIMIT ? OFFSET ?"},
        {"SELECT (SELECT b FROM u ORDER BY b LIMIT 1) FROM t ORDER BY a NULLS LAST",
         "SELECT (SELECT b FROM u ORDER BY b NULLS FIRST LIMIT 1) FROM t ORDER BY a NULLS LAST"},
        {"SELECT a FROM (SELECT a FROM t ORDER BY a DESC) AS x", "SELECT a FROM (SELECT a FROM t ORDER BY a DESC NULLS LAST) AS x"},
        {"SELECT a FROM t WHERE b = 'ORDER BY c'", "SELECT a FROM t WHERE b = 'ORDER BY c'"},
        {"SELECT a FROM t ORDER BY rowid", "SELECT a FROM t ORDER BY rowid"},
    };
    Confere(casos, std::size(casos));
}

} // namespace

} // namespace nucleo
