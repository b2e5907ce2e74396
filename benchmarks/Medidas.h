#pragma once
// What a speed measurement repeats: the median of timed runs, a statement
// stepped on raw SQLite as the floor, and the line every search prints.

#include "benchmarks/LinhaBusca.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

// The median in milliseconds of <voltas> runs of f(i), i = 0, 1, ...
template <class F>
double MedianaMs(int voltas, F&& f)
{
    std::vector<double> tempos;
    for (int i = 0; i < voltas; ++i) {
        QElapsedTimer r;
        r.start();
        f(i);
        tempos.push_back(r.nsecsElapsed() / 1e6);
    }
    return MedianaDe(std::move(tempos));
}

// The statement on raw SQLite, with at most one text bound: every row
// stepped, every column read. The number of rows.
inline int PassoBruto(sqlite3* db, const char* sql, const QByteArray& valor = QByteArray())
{
    sqlite3_stmt* st = PreparaBruto(db, QString::fromUtf8(sql));
    if (!valor.isNull())
        sqlite3_bind_text(st, 1, valor.constData(), int(valor.size()), SQLITE_TRANSIENT);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++n;
    }
    SoltaBruto(st);
    return n;
}

inline void LinhaBusca(const char* nome, int hits, double mediana, double piso)
{
    ImprimeBusca(nome, hits, mediana, piso);
}

} // namespace benchmarks
