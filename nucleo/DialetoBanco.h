#pragma once
// The data classes write their statements once, in the SQL that SQLite and
// the PostgreSQL server both read as it stands (IS [NOT] DISTINCT FROM,
// RETURNING, true, ifnull(), inteiro(), LIMIT/OFFSET without -1, NULLS
// FIRST/LAST where a statement says it, CAST(x AS TEXT) where a number is
// read as text); what truly differs sits in the connection's Dialeto
// (Dialeto.h): the order of names, the match without regard to letter case,
// the trigram search... The server database holds, in its schema public,
// functions of the program's own names and of SQLite's that PostgreSQL has
// not (dobra(), numero(), inteiro(), instr(), ifnull(), group_concat()), and
// the collations PTBR and NOCASE; nothing of PostgreSQL's own is shadowed,
// and the connections keep the server's search path.
//
// Names: every table and column exists on the server in small letters; the
// statements write names plain (the server folds them to small letters,
// SQLite ignores their case), and a name either engine reserves in double
// quotes in small letters (Banco::Nome). Column names come back in small
// letters (QSqlRecord finds a field without regard to case).

#include <QString>
#include <QStringList>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// The statements that give a server database the functions, operators and
// collations above. Every statement can run again (CREATE OR REPLACE, or
// made only when absent).
QStringList InstrucoesServidor();

// The statements that drop what earlier versions made in the schema public
// under PostgreSQL's own names (LIKE's operators, substr(), max(), min(),
// || of two numbers) and the functions behind them. Each can run again.
QStringList SombrasServidor();

} // namespace nucleo
