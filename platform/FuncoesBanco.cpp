/*
 * Gives a SQLite connection a LIKE that ignores case beyond ASCII and a Brazilian Portuguese sort
 * order. RegistraFuncoesBanco replaces the built-in like in both its forms and adds the PTBR
 * collation, and must run on each connection that uses them. SQLite then calls FuncaoLike and
 * ColacaoPtbr, which share Casa and ComparaPtbr with the functions the program calls directly.
 */
#include "platform/FuncoesBanco.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

namespace {

// Letters folded one by one so positions of '%'/'_' stay aligned.
std::u32string Dobra(const QString& s)
{
    // One element per code point: '_' then matches a character beyond the 16-bit range as one, not
    // as two surrogates.
    std::u32string r;
    r.reserve(s.size());
    for (char32_t c : s.toCaseFolded().toUcs4())
        r.push_back(c);
    return r;
}

bool Casa(const std::u32string& p, size_t i, const std::u32string& t, size_t j, char32_t escape)
{
    // Iterative matcher with backtracking on the last '%'.
    size_t estrelaP = std::u32string::npos, estrelaT = 0;
    while (j < t.size()) {
        if (i < p.size()) {
            char32_t c = p[i];
            // The character after the escape must match literally: with escape '\', the pattern
            // "5\%" matches "5%" but not "50". A mismatch falls through to the backtracking below,
            // and an escape at the very end counts as an ordinary character.
            if (escape && c == escape && i + 1 < p.size()) {
                if (p[i + 1] == t[j]) { i += 2; ++j; continue; }
            } else if (c == U'%') {
                estrelaP = i++;
                estrelaT = j;
                continue;
            } else if (c == U'_' || c == t[j]) {
                ++i; ++j;
                continue;
            }
        }
        if (estrelaP == std::u32string::npos)
            return false;
        // The last '%' takes one more character and matching restarts after it: "%ab" against
        // "aab" fails at the second a, then succeeds from position 1.
        i = estrelaP + 1;
        j = ++estrelaT;
    }
    // The text is used up, so only '%' may remain in the pattern: "ab%%" matches "ab".
    while (i < p.size() && p[i] == U'%')
        ++i;
    return i == p.size();
}

QString Texto(sqlite3_value* v)
{
    // The text is asked for before its length, since this call may convert the value and change
    // its size.
    const auto* dados = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return dados ? QString::fromUtf8(dados, sqlite3_value_bytes(v)) : QString();
}

// The folded pattern of the last call: a search compares one pattern with
// every row, so it is folded once.
struct PadraoDobrado {
    QByteArray original;
    std::u32string dobrado;
};

void LiberaPadrao(void* p)
{
    delete static_cast<PadraoDobrado*>(p);
}

bool SoAscii(const unsigned char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

// Text folded as Dobra does; plain ASCII without building a QString.
std::u32string DobraUtf8(const unsigned char* s, int n)
{
    if (SoAscii(s, n)) {
        std::u32string r(static_cast<size_t>(n), U'\0');
        for (int i = 0; i < n; ++i) {
            const unsigned char c = s[i];
            r[static_cast<size_t>(i)] = (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
        }
        return r;
    }
    return Dobra(QString::fromUtf8(reinterpret_cast<const char*>(s), n));
}

void FuncaoLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text [, escape]) as SQLite calls it for "text LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QString e = Texto(argv[2]);
        if (e.toUcs4().size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.toUcs4().first();
    }
    const auto* padrao = sqlite3_value_text(argv[0]);
    const int tamPadrao = sqlite3_value_bytes(argv[0]);
    auto* cache = static_cast<PadraoDobrado*>(sqlite3_get_auxdata(ctx, 0));
    // The comparison borrows SQLite's bytes without copying; the cached entry owns a copy, because
    // it outlives this call.
    if (!cache || cache->original != QByteArray::fromRawData(reinterpret_cast<const char*>(padrao), tamPadrao)) {
        cache = new PadraoDobrado{QByteArray(reinterpret_cast<const char*>(padrao), tamPadrao),
                                  DobraUtf8(padrao, tamPadrao)};
        sqlite3_set_auxdata(ctx, 0, cache, LiberaPadrao);
        // sqlite3_set_auxdata takes ownership and may free the entry at once, so the pointer is
        // fetched again before use.
        cache = static_cast<PadraoDobrado*>(sqlite3_get_auxdata(ctx, 0));
        if (!cache) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const std::u32string texto = DobraUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]));
    // The pattern is already folded, so an escape such as 'X' would not be found in it unless
    // folded too.
    if (escape)
        escape = Dobra(QString::fromUcs4(&escape, 1)).front();
    sqlite3_result_int(ctx, Casa(cache->dobrado, 0, texto, 0, escape) ? 1 : 0);
}

int ColacaoPtbr(void*, int n1, const void* d1, int n2, const void* d2)
{
    return ComparaPtbr(QString::fromUtf8(static_cast<const char*>(d1), n1),
                       QString::fromUtf8(static_cast<const char*>(d2), n2));
}

} // namespace

bool ComparaLike(const QString& padrao, const QString& texto, char32_t escape)
{
    return Casa(Dobra(padrao), 0, Dobra(texto), 0, escape);
}

int ComparaPtbr(const QString& a, const QString& b)
{
    // Built once per thread, as sorting calls this for every comparison and a collator is costly
    // to make.
    thread_local QCollator colacao = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    int r = colacao.compare(a, b);
    if (r == 0)
        r = a.compare(b); // a stable order for names equal but for case
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool RegistraFuncoesBanco(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // A failure skips the registrations after it, but those already made stay in place.
    bool ok = sqlite3_create_function(db, "like", 2, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "like", 3, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK;
    // Indexes that use PTBR are stored in this order, so changing ComparaPtbr means rebuilding
    // them.
    ok = ok && sqlite3_create_collation(db, "PTBR", SQLITE_UTF8, nullptr, ColacaoPtbr) == SQLITE_OK;
    return ok;
}
