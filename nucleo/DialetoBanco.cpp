#include "nucleo/DialetoBanco.h"

#include <QRegularExpression>
#include <QVector>
#include <functional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// A statement cut in pieces: the texts in quotes (kept as they are) and the
// rest, which is rewritten.
struct Pedaco {
    QString texto;
    bool literal = false;
};

QVector<Pedaco> Corta(const QString& sql)
{
    QVector<Pedaco> r;
    QString atual;
    const auto fecha = [&](bool literal) {
        if (!atual.isEmpty())
            r.append({atual, literal});
        atual.clear();
    };
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            fecha(false);
            atual += c;
            ++i;
            for (; i < sql.size(); ++i) {
                atual += sql.at(i);
                if (sql.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('\'')) {
                        atual += sql.at(++i);
                        continue;
                    }
                    break;
                }
            }
            fecha(true);
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            // A quoted name: in small letters, in the server's quotes.
            const QChar fim = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const int f = sql.indexOf(fim, i + 1);
            if (f < 0) {
                atual += sql.mid(i);
                break;
            }
            atual += QLatin1Char('"') + sql.mid(i + 1, f - i - 1).toLower() + QLatin1Char('"');
            i = f;
        } else {
            atual += c;
        }
    }
    fecha(false);
    return r;
}

// The closing parenthesis of the one at <abre>, outside quotes (the texts
// in quotes are out of the way already: they are marks here).
int Fecha(const QString& s, int abre)
{
    int nivel = 0;
    for (int i = abre; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('('))
            ++nivel;
        else if (s.at(i) == QLatin1Char(')') && --nivel == 0)
            return i;
    }
    return -1;
}

// Where <texto> holds <parte> at its own level of parentheses.
QList<int> NoMesmoNivel(const QString& texto, QLatin1String parte)
{
    QList<int> r;
    int nivel = 0;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('('))
            ++nivel;
        else if (texto.at(i) == QLatin1Char(')'))
            --nivel;
        else if (nivel == 0 && QStringView(texto).mid(i).startsWith(parte, Qt::CaseInsensitive))
            r << i;
    }
    return r;
}

// Every call of the function <nome> (a word before "("): <troca> gets what
// its parentheses hold and gives the whole call anew (the calls inside it
// then its own business), or the empty text to leave it as it is (the calls
// inside it are looked at next).
QString TrocaChamadas(QString s, const QRegularExpression& nome, const std::function<QString(const QString&)>& troca)
{
    int de = 0;
    for (;;) {
        const QRegularExpressionMatch m = nome.match(s, de);
        if (!m.hasMatch())
            break;
        const int abre = int(m.capturedEnd()) - 1;
        const int fim = Fecha(s, abre);
        if (fim < 0)
            break;
        const QString novo = troca(s.mid(abre + 1, fim - abre - 1));
        if (novo.isEmpty()) {
            de = abre + 1;
            continue;
        }
        s.replace(m.capturedStart(), fim + 1 - m.capturedStart(), novo);
        de = int(m.capturedStart()) + int(novo.size());
    }
    return s;
}

// CAST(x AS INTEGER) and CAST(x AS REAL) read a text as SQLite does.
QString TrocaCast(const QString& s)
{
    static const QRegularExpression cast(QStringLiteral("\\bCAST\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression como(QStringLiteral("^\\s+AS\\s+([A-Za-z]+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return TrocaChamadas(s, cast, [](const QString& dentro) {
        // The AS of this CAST is the last one at its own level.
        const QList<int> as = NoMesmoNivel(dentro, QLatin1String(" AS "));
        const QRegularExpressionMatch t = como.match(as.isEmpty() ? QString() : dentro.mid(as.last()));
        const QString tipo = t.hasMatch() ? t.captured(1).toUpper() : QString();
        QString funcao;
        if (tipo == QLatin1String("INTEGER") || tipo == QLatin1String("INT"))
            funcao = QStringLiteral("inteiro_sqlite");
        else if (tipo == QLatin1String("REAL") || tipo == QLatin1String("NUMERIC") || tipo == QLatin1String("FLOAT")
                 || tipo == QLatin1String("DOUBLE"))
            funcao = QStringLiteral("real_sqlite");
        if (funcao.isEmpty())
            return QString();
        return funcao + QLatin1Char('(') + TrocaCast(dentro.left(as.last())) + QLatin1Char(')');
    });
}

// A subquery in FROM or JOIN gets a name when it has none: the server
// requires one, SQLite does not.
QString NomeiaSubconsultas(QString s)
{
    static const QRegularExpression sub(QStringLiteral("\\b(FROM|JOIN)\\s*(\\()\\s*(?=SELECT\\b|WITH\\b|VALUES\\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nomeada(
        QStringLiteral("^\\s*(AS\\b|(?!(WHERE|ORDER|GROUP|LIMIT|OFFSET|UNION|EXCEPT|INTERSECT|JOIN|LEFT|RIGHT|INNER|"
                       "CROSS|FULL|NATURAL|ON|USING|HAVING|WINDOW|RETURNING)\\b)[A-Za-z_\"])"),
        QRegularExpression::CaseInsensitiveOption);
    int de = 0, n = 0;
    for (;;) {
        const QRegularExpressionMatch m = sub.match(s, de);
        if (!m.hasMatch())
            break;
        const int abre = m.capturedStart(2);
        const int fim = Fecha(s, abre);
        if (fim < 0)
            break;
        if (!nomeada.match(s.mid(fim + 1)).hasMatch())
            s.insert(fim + 1, QStringLiteral(" AS sub_%1").arg(++n));
        de = abre + 1; // the subqueries inside it
    }
    return s;
}

// One key in SQLite's order of Nulls (see ChavesComNulos).
QString ChaveComNulos(const QString& chave)
{
    static const QRegularExpression nulos(QStringLiteral("\\bNULLS\\s+(FIRST|LAST)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression desc(QStringLiteral("\\bDESC\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression linha(QStringLiteral("^(\\w+\\.)?\"?rowid\"?(\\s+(ASC|DESC))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString t = chave.trimmed();
    if (t.isEmpty() || nulos.match(t).hasMatch() || linha.match(t).hasMatch())
        return chave;
    // Kept where it was, spaces around included.
    const int fim = int(chave.lastIndexOf(t)) + int(t.size());
    return chave.left(fim) + (desc.match(t).hasMatch() ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"))
           + chave.mid(fim);
}

// Every ORDER BY of a statement sorts its Nulls as SQLite does.
QString OrdemComNulos(QString s)
{
    static const QRegularExpression ordem(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fimClausula(
        QStringLiteral("^\\s+(LIMIT|OFFSET|FETCH|FOR|UNION|EXCEPT|INTERSECT|RETURNING)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    int de = 0;
    for (;;) {
        const QRegularExpressionMatch m = ordem.match(s, de);
        if (!m.hasMatch())
            break;
        const int inicio = int(m.capturedEnd());
        int i = inicio;
        for (int nivel = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (nivel == 0 && (c == QLatin1Char(')') || c == QLatin1Char(';')))
                break;
            if (nivel == 0 && c.isSpace() && fimClausula.match(s.mid(i)).hasMatch())
                break;
            if (c == QLatin1Char('('))
                ++nivel;
            else if (c == QLatin1Char(')'))
                --nivel;
        }
        s.replace(inicio, i - inicio, ChavesComNulos(s.mid(inicio, i - inicio)));
        de = inicio;
    }
    return s;
}

QString Reescreve(QString s)
{
    static const QRegularExpression indexado(QStringLiteral("\\s+(INDEXED\\s+BY\\s+(\"[A-Za-z0-9_]+\"|[A-Za-z0-9_]+)|NOT\\s+INDEXED\\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The rows of a trigram table's search: its hits first (a trigram index
    // on the server), then each row by its key, whatever the planner guesses
    // of the other conditions.
    static const QRegularExpression trigramas(
        QStringLiteral("\\browid\\s+IN\\s*\\(\\s*(SELECT\\s+rowid\\s+FROM\\s+(\"?[A-Za-z0-9_]+\"?)\\s+WHERE\\s+\\2\\s+MATCH\\s+\\?)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    s.replace(trigramas, QStringLiteral("rowid = ANY (ARRAY(\\1))"));
    s.replace(indexado, QString());
    return OrdemComNulos(NomeiaSubconsultas(TrocaCast(s)));
}

} // namespace

QString ParaPostgreSQL(const QString& sql)
{
    // The quoted texts step aside as marks while the rest is rewritten.
    const QVector<Pedaco> pedacos = Corta(sql);
    QString corpo;
    QStringList literais;
    for (const Pedaco& p : pedacos) {
        if (p.literal) {
            corpo += QStringLiteral("\x01%1\x02").arg(literais.size());
            literais << p.texto;
        } else {
            corpo += p.texto;
        }
    }
    corpo = Reescreve(corpo);
    static const QRegularExpression marca(QStringLiteral("\\x01(\\d+)\\x02"));
    QString r;
    int de = 0;
    for (auto it = marca.globalMatch(corpo); it.hasNext();) {
        const auto m = it.next();
        r += corpo.mid(de, m.capturedStart() - de);
        r += literais.at(m.captured(1).toInt());
        de = m.capturedEnd();
    }
    r += corpo.mid(de);
    return r;
}

QString ChavesComNulos(const QString& lista)
{
    QString r;
    int inicio = 0, nivel = 0;
    for (int i = 0; i <= lista.size(); ++i) {
        if (i == lista.size() || (nivel == 0 && lista.at(i) == QLatin1Char(','))) {
            r += ChaveComNulos(lista.mid(inicio, i - inicio));
            if (i < lista.size())
                r += QLatin1Char(',');
            inicio = i + 1;
        } else if (lista.at(i) == QLatin1Char('(')) {
            ++nivel;
        } else if (lista.at(i) == QLatin1Char(')')) {
            --nivel;
        }
    }
    return r;
}

bool EscreveDados(const QString& sql)
{
    static const QRegularExpression escreve(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return escreve.match(sql).hasMatch();
}

QStringList InstrucoesServidor()
{
    QStringList r;
    r << QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm");
    // Names sort in Portuguese order; NOCASE compares without regard to
    // letter case, as SQLite's.
    r << QStringLiteral("DO $$ BEGIN "
                        "IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'ptbr') THEN "
                        "CREATE COLLATION public.ptbr (provider = icu, locale = 'pt-BR'); END IF; "
                        "IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'nocase') THEN "
                        "CREATE COLLATION public.nocase (provider = icu, locale = 'und-u-ks-level2', "
                        "deterministic = false); END IF; END $$");
    // A text read as a whole number or a real as SQLite's CAST reads it: the
    // longest number at its start, 0 when there is none.
    r << QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.inteiro_sqlite(t text) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE "
        "AS $$ SELECT CASE WHEN n IS NULL THEN CASE WHEN t IS NULL THEN NULL ELSE 0 END "
        "WHEN n > 9223372036854775807 THEN 9223372036854775807 "
        "WHEN n < -9223372036854775808 THEN -9223372036854775808 ELSE n::bigint END "
        "FROM (SELECT pg_catalog.substring(t, '^\\s*([+-]?[0-9]+)')::numeric AS n) AS x $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.inteiro_sqlite(n bigint) RETURNS bigint LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.inteiro_sqlite(n integer) RETURNS bigint LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT n::bigint $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.inteiro_sqlite(n numeric) RETURNS bigint LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.trunc(n)::bigint $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.inteiro_sqlite(n double precision) RETURNS bigint "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.trunc(n)::bigint $$");
    // inteiro(x): the same reading under the name both engines know (the
    // file registers its own, FuncoesBanco).
    for (const char* tipo : {"text", "bigint", "integer", "numeric", "double precision"})
        r << QStringLiteral("CREATE OR REPLACE FUNCTION public.inteiro(x %1) RETURNS bigint LANGUAGE sql IMMUTABLE "
                            "PARALLEL SAFE AS $$ SELECT public.inteiro_sqlite(x) $$")
                 .arg(QLatin1String(tipo));
    r << QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.real_sqlite(t text) RETURNS double precision LANGUAGE sql IMMUTABLE "
        "PARALLEL SAFE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE COALESCE(pg_catalog.substring(t, "
        "'^\\s*([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)')::double precision, 0) END $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.real_sqlite(n double precision) RETURNS double precision "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.real_sqlite(n numeric) RETURNS double precision "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n::double precision $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.real_sqlite(n bigint) RETURNS double precision "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n::double precision $$");
    // The searches' folding (letter case, accents kept) and numero(): see
    // DobraBusca and LeNumeroDecimal.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.dobra(t text) RETURNS text LANGUAGE sql IMMUTABLE "
                        "PARALLEL SAFE AS $$ SELECT pg_catalog.lower(t) $$");
    r << QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.numero(texto text, casas integer) RETURNS bigint LANGUAGE plpgsql "
        "IMMUTABLE PARALLEL SAFE AS $$ "
        "DECLARE t text; neg boolean := false; ip text; dp text; v numeric; "
        "BEGIN "
        "IF texto IS NULL OR casas IS NULL OR casas < 0 OR casas > 4 THEN RETURN NULL; END IF; "
        "t := pg_catalog.regexp_replace(texto, '^\\s+|\\s+$', '', 'g'); "
        "IF t = '' THEN RETURN NULL; END IF; "
        "IF pg_catalog.left(t, 1) IN ('-', '+') THEN neg := pg_catalog.left(t, 1) = '-'; "
        "t := pg_catalog.regexp_replace(pg_catalog.substr(t, 2), '^\\s+', ''); END IF; "
        "t := pg_catalog.replace(t, '.', ''); "
        "IF t !~ '^[0-9]*(,[0-9]*)?$' THEN RETURN NULL; END IF; "
        "ip := pg_catalog.split_part(t, ',', 1); dp := pg_catalog.split_part(t, ',', 2); "
        "IF ip = '' AND dp = '' THEN RETURN NULL; END IF; "
        "IF pg_catalog.length(ip) > 14 THEN RETURN NULL; END IF; "
        "v := COALESCE(NULLIF(ip, '')::numeric, 0) * (10::numeric ^ casas) "
        "+ COALESCE(NULLIF(pg_catalog.rpad(pg_catalog.left(dp, casas), casas, '0'), '')::numeric, 0); "
        "IF pg_catalog.length(dp) > casas AND pg_catalog.substr(dp, casas + 1, 1) >= '5' THEN v := v + 1; END IF; "
        "RETURN (CASE WHEN neg THEN -v ELSE v END)::bigint; END $$");
    // SQLite's instr() and substr() (a negative start counts from the end).
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.instr(a text, b text) RETURNS integer LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.strpos(a, b) $$");
    r << QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.substr(t text, i integer, n integer) RETURNS text LANGUAGE sql IMMUTABLE "
        "PARALLEL SAFE AS $$ SELECT CASE WHEN i > 0 THEN pg_catalog.substr(t, i, GREATEST(n, 0)) "
        "WHEN i = 0 THEN pg_catalog.substr(t, 1, GREATEST(n - 1, 0)) "
        "ELSE pg_catalog.substr(t, GREATEST(pg_catalog.length(t) + i + 1, 1), "
        "GREATEST(n - GREATEST(-(pg_catalog.length(t) + i), 0), 0)) END $$");
    r << QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.substr(t text, i integer) RETURNS text LANGUAGE sql IMMUTABLE "
        "PARALLEL SAFE AS $$ SELECT CASE WHEN i > 0 THEN pg_catalog.substr(t, i) WHEN i = 0 THEN t "
        "ELSE pg_catalog.substr(t, GREATEST(pg_catalog.length(t) + i + 1, 1)) END $$");
    // SQLite's scalar max() and min() of two values.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.max(a anycompatible, b anycompatible) RETURNS "
                        "anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT GREATEST(a, b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.min(a anycompatible, b anycompatible) RETURNS "
                        "anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT LEAST(a, b) $$");
    // ifnull() of a number and a text gives the text, as SQLite does.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.ifnull(a anycompatible, b anycompatible) RETURNS "
                        "anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(a, b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.ifnull(a bigint, b text) RETURNS text LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(a::text, b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.instr(a bigint, b text) RETURNS integer LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.strpos(a::text, b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.como_texto(a bigint, b text) RETURNS boolean LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.texticlike(a::text, b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.junta_numeros(a bigint, b bigint) RETURNS text LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT a::text || b::text $$");
    // SQLite's group_concat(): the values joined by the separator (a comma
    // when none is given), Nulls left out.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.junta_texto(acc text, v text, sep text) RETURNS text "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN v IS NULL THEN acc "
                        "WHEN acc IS NULL THEN v ELSE acc || COALESCE(sep, '') || v END $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.junta_texto(acc text, v text) RETURNS text LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT public.junta_texto(acc, v, ',') $$");
    r << QStringLiteral("CREATE OR REPLACE AGGREGATE public.group_concat(text, text) "
                        "(SFUNC = public.junta_texto, STYPE = text)");
    r << QStringLiteral("CREATE OR REPLACE AGGREGATE public.group_concat(text) (SFUNC = public.junta_texto, STYPE = text)");
    // LIKE without regard to letter case, as every SQLite connection has it:
    // the server's own LIKE of the two texts in small letters (what its ILIKE
    // does), written out where it is used, so a row costs one lowering.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.como(a text, b text) RETURNS boolean LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.lower(a) OPERATOR(pg_catalog.~~) "
                        "pg_catalog.lower(b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.nao_como(a text, b text) RETURNS boolean LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.lower(a) OPERATOR(pg_catalog.!~~) "
                        "pg_catalog.lower(b) $$");
    // An operator made before with another function is made again (kept
    // when something of the database depends on it).
    const auto operador = [&r](const char* nome, const char* esquerda, const char* direita, const char* funcao) {
        r << QStringLiteral("DO $$ DECLARE f regproc; BEGIN SELECT o.oprcode INTO f FROM pg_operator o JOIN "
                            "pg_namespace n ON n.oid = o.oprnamespace WHERE n.nspname = 'public' AND o.oprname = "
                            "'%1' AND o.oprleft = '%2'::regtype AND o.oprright = '%3'::regtype; IF f IS NULL THEN "
                            "CREATE OPERATOR public.%1 (LEFTARG = %2, RIGHTARG = %3, FUNCTION = %4); ELSIF f <> "
                            "'%4'::regproc THEN BEGIN DROP OPERATOR public.%1 (%2, %3); CREATE OPERATOR public.%1 "
                            "(LEFTARG = %2, RIGHTARG = %3, FUNCTION = %4); EXCEPTION WHEN dependent_objects_still_exist "
                            "THEN NULL; END; END IF; END $$")
                 .arg(QLatin1String(nome), QLatin1String(esquerda), QLatin1String(direita), QLatin1String(funcao));
    };
    operador("~~", "text", "text", "public.como");
    operador("!~~", "text", "text", "public.nao_como");
    operador("~~", "bigint", "text", "public.como_texto");
    operador("||", "bigint", "bigint", "public.junta_numeros");
    return r;
}

} // namespace nucleo
