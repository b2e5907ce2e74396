#pragma once
// The repair of the database file by compaction, done so that the database
// in use is never written over: the database is compacted into a new file
// beside it (VACUUM INTO), the new file is checked (PRAGMA integrity_check),
// and only then, holding the database's exclusive lock and only when nobody
// changed it meanwhile, the original is kept as a dated copy
// ("Norvat.mdb.<yyyyMMdd-HHmmss>.bak") and the new file takes its name in one
// atomic rename. Any failure leaves the original as it was and removes the
// work file.

#include <QString>
#include <functional>

struct ResultadoReparo {
    bool ok = false;
    QString copiaOriginal; // the dated copy of the original, after a repair
};

// Repairs <pasta>/Norvat.mdb. <depoisDaCopia>, when given, is called with the
// compacted file before it is checked (tests).
ResultadoReparo CompactaBanco(const QString& pasta,
                              const std::function<void(const QString& compactado)>& depoisDaCopia = {});
