#pragma once
#include "nucleo/EspacoNomes.h"

struct sqlite3;
class QString;

namespace nucleo {

// Functions registered on every SQLite connection so the database behaves as
// the shop expects: LIKE ignores letter case of every letter ("JOÃO" matches
// "joão"), names sort in Portuguese order (COLLATE PTBR, see ComparaPtbr),
// and numero(texto, casas) reads a stored quantity as a number (see
// LeNumeroDecimal), so the stock filters run in the engine. None of the
// functions is used by a trigger or an index; the indexes that keep names
// in their order use the collation, so a tool writing the file must know
// PTBR (the program's own tools do).

// Registers like(), dobra(), numero() and the PTBR collation on a raw handle.
// Returns false when the engine refused one of them.
bool RegistraFuncoesBanco(sqlite3* db);
// The function cargainteira() of a connection: 1 while <carga> (the
// connection's own flag, set only by the program while a whole-table load's
// guard lives in its transaction), else 0. The settled rows' triggers ask
// it; another program's connection, lacking it, cannot pass them.
bool RegistraCargaInteira(sqlite3* db, const bool* carga);

// The matcher behind LIKE, usable without a database: '%' any run, '_' one
// character, <escape> (when not 0) makes the next character literal.
bool ComparaLike(const QString& padrao, const QString& texto, char32_t escape = 0);
// A text folded as the name searches compare it: every letter folded and a
// Latin letter's accent taken off ("JOÃO", "joão" and "Joao" give "joao").
// The stored folded copies of names (and the SQL function dobra() of both
// engines) hold this.
QString DobraBusca(const QString& texto);
// The accented Latin letters (folded) and, at the same place, the letter
// each becomes in DobraBusca: the server's dobra() takes its translate()
// from these.
void LetrasSemAcento(QString& acentuadas, QString& simples);
// The Portuguese order of names, the same on both engines: ICU's collation
// of Brazilian Portuguese (LocalOrdemNomes) at its own strength (letters
// first, then accents, then a small letter before its capital: "a", "á",
// "b", "B", "Z"), as the server's ICU collation of that locale sorts; texts
// it holds equal come in the order of their UTF-8 bytes, as the server
// breaks such ties. -1, 0 or 1.
int ComparaPtbr(const QString& a, const QString& b);
// The ICU locale of that order (the server's collation is made with it).
inline constexpr const char* LocalOrdemNomes = "pt-BR";

} // namespace nucleo
