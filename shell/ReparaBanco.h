#pragma once
// The repair of the database file. A sound database (PRAGMA integrity_check
// says "ok") is compacted in place with VACUUM: SQLite's own journal keeps
// that atomic, and the other workstations wait for it and go on with the
// same file. Only a damaged database is copied (VACUUM INTO a work file
// "Norvat.mdb.reparo-<id>" beside it), the copy checked, and then, holding
// the database's exclusive lock and only when nobody changed it meanwhile,
// the original is kept as a dated copy ("Norvat.mdb.<yyyyMMdd-HHmmss>.bak")
// and the copy takes its name, with its permissions and group, in one atomic
// rename. That path needs every other workstation closed first, so it runs
// only when the caller confirms it. Any failure leaves the original as it
// was and removes the work file; a work file left by a killed repair is
// removed by RemoveSobrasReparo at the next start.

#include <QString>
#include <functional>
#include "shell/EspacoNomes.h"

namespace shell {

struct ResultadoReparo {
    bool ok = false;
    bool danificado = false; // integrity_check found damage
    QString copiaOriginal;   // the dated copy of the original, after a copy-and-swap
};

// Repairs <pasta>/Norvat.mdb. <confirmaTroca> is asked before a damaged
// database is copied and swapped (no answer: not swapped). <depoisDaCopia>,
// when given, is called with the copy before it is checked (tests).
ResultadoReparo CompactaBanco(const QString& pasta, const std::function<bool()>& confirmaTroca = {},
                              const std::function<void(const QString& compactado)>& depoisDaCopia = {});

// What "Reparar" finds of a database on a PostgreSQL server (the process's
// service): the server keeps its own tables, and nothing is rebuilt, but
// its integrity is checked and the answer says what the check found — no
// problem, the damage it found, or that it could not check and why.
struct VerificacaoServidor {
    bool danificado = false;
    QString texto;
};
VerificacaoServidor VerificaBancoServidor();

// Removes the work files a killed repair left in <pasta>; those of a repair
// still running are kept.
void RemoveSobrasReparo(const QString& pasta);

} // namespace shell
