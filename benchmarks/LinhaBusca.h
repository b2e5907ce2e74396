#pragma once
// The one line every search measurement prints, the median of its times,
// and the floor of a grid on the paged model:
//   busca <name>: hits <n> mediana <ms> ms piso <ms> ms razao <r>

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

// The <colunas> of <tabela> of the first <pagina> rows of <ids> in one
// statement by rowid, every column read as text (a grid's first page).
template <class Ids>
void PaginaBruta(sqlite3* bd, const Ids& ids, const QString& colunas, const QString& tabela, int pagina = 256)
{
    const int n = int(std::min<qint64>(qint64(ids.size()), pagina));
    if (n == 0)
        return;
    QString marcas = QStringLiteral("?");
    for (int i = 1; i < n; ++i)
        marcas += QStringLiteral(",?");
    sqlite3_stmt* c =
        PreparaBruto(bd, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)").arg(colunas, tabela, marcas));
    for (int i = 0; i < n; ++i)
        sqlite3_bind_int64(c, i + 1, ids[i]);
    const int k = sqlite3_column_count(c);
    while (sqlite3_step(c) == SQLITE_ROW)
        for (int i = 0; i < k; ++i)
            sqlite3_column_text(c, i);
    SoltaBruto(c);
}

// The floor of a grid on the paged model (janelas/ModeloPaginado), which
// keeps the rowids of every row it can scroll to, shows the first page and
// captions the count: the rowids of every hit in order (<chaves>, "SELECT
// rowid ... ORDER BY ..." with <valores>), then the <colunas> of <tabela> of
// the first <pagina> of them in one statement by rowid, every column as
// text. Returns the count. With <ordenaRowids> the rowids come in any order
// and are sorted by the model's own routine, as a grid in rowid order does.
inline qint64 GradeBruta(sqlite3* bd, const QString& chaves, const QVariantList& valores, const QString& colunas,
                         const QString& tabela, int pagina = 256, bool ordenaRowids = false)
{
    QVector<qint64> ids;
    sqlite3_stmt* c = PreparaBruto(bd, chaves);
    LigaValores(c, valores);
    while (sqlite3_step(c) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(c, 0));
    SoltaBruto(c);
    if (ordenaRowids)
        ModeloPaginado::OrdenaRowids(ids);
    PaginaBruta(bd, ids, colunas, tabela, pagina);
    return qint64(ids.size());
}

} // namespace benchmarks
