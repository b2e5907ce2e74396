#pragma once
// The data classes write one dialect of SQL, SQLite's. On a PostgreSQL
// server every statement passes through ParaPostgreSQL first, which turns
// the few spellings the server reads otherwise into its own, and the server
// database holds functions of the same names and behaviour as SQLite's
// built-in ones and as the functions every SQLite connection registers
// (FuncoesBanco): like() folding letter case, dobra(), numero(), the PTBR
// and NOCASE collations, instr(), substr() with a negative start, ifnull(),
// printf() of the formats the code uses, and the text-number comparisons
// of SQLite's column affinity.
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
//  - LIMIT -1 becomes LIMIT ALL;
//  - a subquery in FROM or JOIN without a name gets one;
//  - every key of an ORDER BY puts its Nulls where SQLite does (ChavesComNulos);
//  - an INSERT gets RETURNING rowid, so the new row's key is known;
//  - "x MATCH ?" on a trigram table becomes the search of its text.
// Texts in quotes are never changed.
QString ParaPostgreSQL(const QString& sql);

// The keys of an ORDER BY or of an index ("a, b DESC") in SQLite's order of
// Nulls: "x" becomes "x NULLS FIRST", "x DESC" "x DESC NULLS LAST" (the rowid
// and a key that says where its Nulls go stay as they are). Every ORDER BY
// of a statement is read so by ParaPostgreSQL; an index made with these
// keys serves those orders.
QString ChavesComNulos(const QString& lista);

// A definition of the tests' own as the server writes it: a file's trigger
// that refuses a row ("CREATE TRIGGER n BEFORE INSERT|UPDATE [OF c] ON t
// [WHEN c] BEGIN SELECT RAISE(ABORT, 'texto'); END") becomes a function that
// raises the text and its trigger; "DROP TRIGGER [IF EXISTS] n" finds the
// trigger's table. Anything else is returned as it is.
QString GatilhoDoArquivo(const QString& sql);

// Whether a statement writes (INSERT, UPDATE, DELETE, REPLACE).
bool EscreveDados(const QString& sql);

// The statements that give a server database the functions, operators and
// collations above. Every statement can run again (CREATE OR REPLACE, or
// made only when absent).
QStringList InstrucoesServidor();

} // namespace nucleo
