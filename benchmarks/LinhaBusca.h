#pragma once
// The one line every search measurement prints,
//   busca <name>: hits <n> mediana <ms> ms piso <ms> ms razao <r>
// the median of its times, and the floors' statements kept prepared.

#include "janelas/ModeloPaginado.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>
#include "benchmarks/EmTurnos.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

// The median of the times (0 when there are none).
inline double MedianaDe(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0 : tempos[tempos.size() / 2];
}

// <piso>: the same result read by raw SQLite in the same run.
inline void ImprimeBusca(const char* nome, qint64 hits, double mediana, double piso, const char* nota = "")
{
    std::printf("busca %s: hits %lld mediana %.2f ms piso %.2f ms razao %.2f%s\n", nome, static_cast<long long>(hits),
                mediana, piso, piso > 0 ? mediana / piso : 0.0, nota);
    std::fflush(stdout);
}

// Binds <valores> to the statement's "?" in order (text, whole number or
// null).
inline void LigaValores(sqlite3_stmt* c, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        if (v.isNull())
            sqlite3_bind_null(c, i + 1);
        else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(c, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_int64(c, i + 1, v.toLongLong());
    }
}

// A floor's statement, kept prepared as the program keeps its own: prepared
// on its first use on <bd>, then handed back reset with no values bound.
// Give it back with SoltaBruto (never finalize it): it stays for the run.
inline sqlite3_stmt* PreparaBruto(sqlite3* bd, const QString& sql)
{
    static QHash<QPair<sqlite3*, QString>, sqlite3_stmt*> guardados;
    sqlite3_stmt*& c = guardados[qMakePair(bd, sql)];
    if (c) {
        sqlite3_reset(c);
        sqlite3_clear_bindings(c);
        return c;
    }
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(bd, texto.constData(), int(texto.size()), &c, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(bd));
        std::exit(1);
    }
    return c;
}

// Ends a use of a statement of PreparaBruto: reset, so it holds no read
// lock until its next use.
inline void SoltaBruto(sqlite3_stmt* c)
{
    sqlite3_reset(c);
}

} // namespace benchmarks
