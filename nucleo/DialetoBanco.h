#pragma once
// The data classes write their statements once, in the SQL that SQLite and
// the PostgreSQL server both read as it stands (IS [NOT] DISTINCT FROM,
// RETURNING, true, ifnull(), inteiro(), LIMIT/OFFSET without -1, NULLS
// FIRST/LAST where a statement says it); what truly differs sits in the
// connection's Dialeto (Dialeto.h). The server database holds functions of
// the same names and behaviour as SQLite's built-in ones and as the
// functions every SQLite connection registers (FuncoesBanco): like()
// folding letter case, dobra(), numero(), inteiro(), the PTBR and NOCASE
// collations, instr(), substr() with a negative start, ifnull(), printf()
// of the formats the code uses, and the text-number comparisons of SQLite's
// column affinity.
//
// ParaPostgreSQL still reads a few spellings of SQLite's on their way to the
// server (listed below); each is to go the same way, into the statements.
//
// Names: the server folds unquoted names to small letters, so every table
// and column is created in small letters and a bracketed or quoted name is
// written in small letters too; column names come back in small letters
// (QSqlRecord finds a field without regard to case).

#include <QString>
#include <QStringList>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// What the statement <sql> (SQLite's dialect) reads as on the server:
//  - [Name] and "Name" become "name";
//  - CAST(x AS INTEGER) becomes inteiro_sqlite(x), CAST(x AS REAL) real_sqlite(x)
//    (a text that is no number reads 0, as in SQLite);
//  - a subquery in FROM or JOIN without a name gets one;
//  - every key of an ORDER BY puts its Nulls where SQLite does (ChavesComNulos);
//  - INDEXED BY and NOT INDEXED (the file's planner hints) are left out;
//  - "x MATCH ?" on a trigram table becomes the search of its text (and its
//    value the pattern, in Banco).
// Texts in quotes are never changed.
QString ParaPostgreSQL(const QString& sql);

// The keys of an ORDER BY or of an index ("a, b DESC") in SQLite's order of
// Nulls: "x" becomes "x NULLS FIRST", "x DESC" "x DESC NULLS LAST" (the rowid
// and a key that says where its Nulls go stay as they are). Every ORDER BY
// of a statement is read so by ParaPostgreSQL; an index made with these
// keys serves those orders.
QString ChavesComNulos(const QString& lista);

// Whether a statement writes (INSERT, UPDATE, DELETE, REPLACE).
bool EscreveDados(const QString& sql);

// The statements that give a server database the functions, operators and
// collations above. Every statement can run again (CREATE OR REPLACE, or
// made only when absent).
QStringList InstrucoesServidor();

} // namespace nucleo
