#include "nucleo/FuncoesBanco.h"

#include <limits>

#include "nucleo/Valores.h"

#include <QString>
#include <cstring>
#include <sqlite3.h>
#include <QHash>
#include <unicode/ucol.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// Letters folded one by one so positions of '%'/'_' stay aligned.
std::u32string Dobra(const QString& s)
{
    std::u32string r;
    r.reserve(s.size());
    for (char32_t c : s.toCaseFolded().toUcs4())
        r.push_back(c);
    return r;
}

// The characters of a text already folded.
struct TextoDobrado {
    const std::u32string& s;
    size_t size() const { return s.size(); }
    char32_t operator[](size_t i) const { return s[i]; }
};

// A plain-ASCII text read where it lies, each letter folded as it is read:
// the rows a search compares cost no allocation.
struct TextoAscii {
    const unsigned char* s;
    size_t n;
    size_t size() const { return n; }
    char32_t operator[](size_t i) const
    {
        const unsigned char c = s[i];
        return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
    }
};

template <class T>
bool Casa(const std::u32string& p, size_t i, const T& t, size_t j, char32_t escape)
{
    // Iterative matcher with backtracking on the last '%'.
    size_t estrelaP = std::u32string::npos, estrelaT = 0;
    while (j < t.size()) {
        if (i < p.size()) {
            char32_t c = p[i];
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
        i = estrelaP + 1;
        j = ++estrelaT;
    }
    while (i < p.size() && p[i] == U'%')
        ++i;
    return i == p.size();
}

QString Texto(sqlite3_value* v)
{
    const auto* dados = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return dados ? QString::fromUtf8(dados, sqlite3_value_bytes(v)) : QString();
}

// The folded pattern of the last call: a search compares one pattern with
// every row, so it is folded once.
struct PadraoDobrado {
    QByteArray original;
    QByteArray escapeOriginal;
    std::u32string dobrado;
    char32_t escape = 0; // folded; 0 when none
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
    const auto* padrao = sqlite3_value_text(argv[0]);
    const int tamPadrao = sqlite3_value_bytes(argv[0]);
    const auto* escape = argc == 3 ? sqlite3_value_text(argv[2]) : nullptr;
    const int tamEscape = escape ? sqlite3_value_bytes(argv[2]) : 0;
    const auto bytes = [](const unsigned char* d, int n) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(d), n);
    };
    auto* cache = static_cast<PadraoDobrado*>(sqlite3_get_auxdata(ctx, 0));
    if (!cache || cache->original != bytes(padrao, tamPadrao) || cache->escapeOriginal != bytes(escape, tamEscape)) {
        char32_t e = 0;
        if (argc == 3) {
            const QList<uint> u = QString::fromUtf8(reinterpret_cast<const char*>(escape), tamEscape).toUcs4();
            if (u.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            const char32_t c = u.first();
            e = Dobra(QString::fromUcs4(&c, 1)).front();
        }
        cache = new PadraoDobrado{QByteArray(reinterpret_cast<const char*>(padrao), tamPadrao),
                                  QByteArray(reinterpret_cast<const char*>(escape), tamEscape),
                                  DobraUtf8(padrao, tamPadrao), e};
        sqlite3_set_auxdata(ctx, 0, cache, LiberaPadrao);
        cache = static_cast<PadraoDobrado*>(sqlite3_get_auxdata(ctx, 0));
        if (!cache) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const auto* texto = sqlite3_value_text(argv[1]);
    const int tamTexto = sqlite3_value_bytes(argv[1]);
    bool casa;
    if (SoAscii(texto, tamTexto)) {
        casa = Casa(cache->dobrado, 0, TextoAscii{texto, size_t(tamTexto)}, 0, cache->escape);
    } else {
        const std::u32string dobrado = DobraUtf8(texto, tamTexto);
        casa = Casa(cache->dobrado, 0, TextoDobrado{dobrado}, 0, cache->escape);
    }
    sqlite3_result_int(ctx, casa ? 1 : 0);
}

// dobra(text): the text folded as the name searches compare it (the stored
// folded copies of names are written with it).
void FuncaoDobra(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray r = DobraBusca(Texto(argv[0])).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// numero(texto, casas): a stored quantity or value as a whole number of
// 10^-casas (LeNumeroDecimal), or null when empty or unreadable.
void FuncaoNumero(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int casas = sqlite3_value_int(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || casas < 0 || casas > 4) {
        sqlite3_result_null(ctx);
        return;
    }
    // A short text of plain ASCII (every stored quantity) is read without
    // a copy on the heap.
    const auto* dados = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    char16_t curto[32];
    bool ascii = dados && bytes <= 32;
    for (int i = 0; ascii && i < bytes; ++i) {
        ascii = static_cast<unsigned char>(dados[i]) < 0x80;
        curto[i] = char16_t(dados[i]);
    }
    const auto n = ascii ? LeNumeroDecimal(QStringView(curto, bytes), casas) : LeNumeroDecimal(Texto(argv[0]), casas);
    if (n)
        sqlite3_result_int64(ctx, *n);
    else
        sqlite3_result_null(ctx);
}

// inteiro(x): a value read as a whole number, as the server's function of
// the same name reads it: a number by its whole part, a text by the whole
// number at its start (spaces before it skipped), 0 when it has none; Null
// stays Null.
void FuncaoInteiro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(argv[0]);
        sqlite3_result_int64(ctx, d >= 9.2233720368547758e18    ? std::numeric_limits<sqlite3_int64>::max()
                                  : d <= -9.2233720368547758e18 ? std::numeric_limits<sqlite3_int64>::min()
                                                                : sqlite3_int64(d));
        return;
    }
    default:
        break;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    int i = 0;
    while (i < n && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r')))
        ++i;
    bool negativo = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        negativo = t[i++] == '-';
    // Accumulated as a negative number: the smallest one fits too.
    sqlite3_int64 v = 0;
    bool cheio = false;
    for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
        const int d = t[i] - '0';
        if (v < (std::numeric_limits<sqlite3_int64>::min() + d) / 10) {
            cheio = true;
            break;
        }
        v = v * 10 - d;
    }
    if (cheio)
        sqlite3_result_int64(ctx, negativo ? std::numeric_limits<sqlite3_int64>::min()
                                           : std::numeric_limits<sqlite3_int64>::max());
    else if (negativo)
        sqlite3_result_int64(ctx, v);
    else
        sqlite3_result_int64(ctx, v == std::numeric_limits<sqlite3_int64>::min() ? std::numeric_limits<sqlite3_int64>::max() : -v);
}

// ICU's collator of Brazilian Portuguese, one per thread (a collator is
// not shared between threads); null when ICU has none.
struct ColadorIcu {
    UCollator* c = nullptr;
    ColadorIcu()
    {
        UErrorCode erro = U_ZERO_ERROR;
        c = ucol_open(LocalOrdemNomes, &erro);
        if (U_FAILURE(erro)) {
            if (c)
                ucol_close(c);
            c = nullptr;
        }
    }
    ~ColadorIcu()
    {
        if (c)
            ucol_close(c);
    }
    ColadorIcu(const ColadorIcu&) = delete;
    ColadorIcu& operator=(const ColadorIcu&) = delete;
};

int ComparaPtbrUtf8(const char* a, int na, const char* b, int nb)
{
    thread_local ColadorIcu icu;
    if (icu.c) {
        UErrorCode erro = U_ZERO_ERROR;
        const UCollationResult r = ucol_strcollUTF8(icu.c, a, na, b, nb, &erro);
        if (U_SUCCESS(erro) && r != UCOL_EQUAL)
            return r == UCOL_LESS ? -1 : 1;
    }
    // Texts the collation holds equal: by their bytes, as the server orders
    // them.
    const int m = std::memcmp(a, b, size_t(qMin(na, nb)));
    if (m != 0)
        return m < 0 ? -1 : 1;
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

int ColacaoPtbr(void*, int n1, const void* d1, int n2, const void* d2)
{
    return ComparaPtbrUtf8(static_cast<const char*>(d1), n1, static_cast<const char*>(d2), n2);
}

} // namespace

bool ComparaLike(const QString& padrao, const QString& texto, char32_t escape)
{
    const std::u32string t = Dobra(texto);
    return Casa(Dobra(padrao), 0, TextoDobrado{t}, 0, escape);
}

namespace {

// Each folded Latin letter with an accent (Latin-1 to Latin Extended
// Additional) and the plain letter its canonical decomposition begins with.
struct TabelaAcentos {
    QHash<char16_t, char16_t> simples;
    QString de, para;
    TabelaAcentos()
    {
        const auto junta = [this](char32_t c) {
            const QString dobrada = QString::fromUcs4(&c, 1).toCaseFolded();
            if (dobrada.size() != 1 || simples.contains(dobrada[0].unicode()))
                return;
            QString base = dobrada;
            // Decomposed to the bottom ("ễ" → "ê" → "e").
            while (base.size() == 1 && base[0].decompositionTag() == QChar::Canonical)
                base = base[0].decomposition().left(1);
            if (base.size() != 1 || base[0].unicode() >= 0x80 || !base[0].isLetter())
                return;
            simples.insert(dobrada[0].unicode(), base[0].unicode());
            de += dobrada;
            para += base;
            // The capital too, for an engine whose small letters miss it.
            const QString propria = QString::fromUcs4(&c, 1);
            if (propria != dobrada && propria.size() == 1 && !de.contains(propria)) {
                de += propria;
                para += base;
            }
        };
        for (char32_t c = 0xC0; c <= 0x24F; ++c)
            junta(c);
        for (char32_t c = 0x1E00; c <= 0x1EFF; ++c)
            junta(c);
    }
};

const TabelaAcentos& Acentos()
{
    static const TabelaAcentos t;
    return t;
}

} // namespace

QString DobraBusca(const QString& texto)
{
    QString r = texto.toCaseFolded();
    const TabelaAcentos& t = Acentos();
    for (QChar& c : r)
        if (c.unicode() >= 0xC0)
            if (const auto i = t.simples.constFind(c.unicode()); i != t.simples.cend())
                c = QChar(*i);
    return r;
}

void LetrasSemAcento(QString& acentuadas, QString& simples)
{
    acentuadas = Acentos().de;
    simples = Acentos().para;
}

int ComparaPtbr(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return ComparaPtbrUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

namespace {

void FuncaoCargaInteira(sqlite3_context* contexto, int, sqlite3_value**)
{
    const bool* carga = static_cast<const bool*>(sqlite3_user_data(contexto));
    sqlite3_result_int(contexto, carga && *carga ? 1 : 0);
}

} // namespace

bool RegistraCargaInteira(sqlite3* db, const bool* carga)
{
    // Not deterministic: its value follows the connection's transaction.
    return sqlite3_create_function(db, "cargainteira", 0, SQLITE_UTF8, const_cast<bool*>(carga),
                                   FuncaoCargaInteira, nullptr, nullptr)
           == SQLITE_OK;
}

bool RegistraFuncoesBanco(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(db, "like", 2, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "like", 3, flags, nullptr, FuncaoLike, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "dobra", 1, flags, nullptr, FuncaoDobra, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "numero", 2, flags, nullptr, FuncaoNumero, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "inteiro", 1, flags, nullptr, FuncaoInteiro, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation(db, "PTBR", SQLITE_UTF8, nullptr, ColacaoPtbr) == SQLITE_OK;
    return ok;
}

} // namespace nucleo
