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

} // namespace nucleo
