#pragma once
#include "nucleo/EspacoNomes.h"

struct sqlite3;
class QString;

namespace nucleo {

// Functions registered on every SQLite connection so the database behaves as
// the shop expects: LIKE ignores letter case of every letter ("JOÃO" matches
// "joão"), names sort in Portuguese order (COLLATE PTBR), and numero(texto,
// casas) reads a stored quantity as a number (see LeNumeroDecimal), so the
// stock filters run in the engine. None of them is used by a trigger or an
// index, so any SQLite tool can still write the file.

// Registers like(), dobra(), numero() and the PTBR collation on a raw handle.
// Returns false when the engine refused one of them.
bool RegistraFuncoesBanco(sqlite3* db);

// The matcher behind LIKE, usable without a database: '%' any run, '_' one
// character, <escape> (when not 0) makes the next character literal.
bool ComparaLike(const QString& padrao, const QString& texto, char32_t escape = 0);
// A text case-folded as the searches compare it: every letter folded, accents
// kept ("JOÃO" and "joão" give one text). The stored folded copies of names
// (and the SQL function dobra()) hold this.
QString DobraBusca(const QString& texto);
int ComparaPtbr(const QString& a, const QString& b);

} // namespace nucleo
