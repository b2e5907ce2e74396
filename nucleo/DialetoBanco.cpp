#include "nucleo/DialetoBanco.h"

#include "nucleo/FuncoesBanco.h"

#include "nucleo/EspacoNomes.h"

namespace nucleo {

QStringList InstrucoesServidor()
{
    QStringList r;
    r << QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm");
    // Names sort in Portuguese order (Dialeto::OrdemNomes: ICU's, whatever
    // the cluster's own order); NOCASE compares without regard to letter
    // case, as SQLite's.
    r << QStringLiteral("DO $$ BEGIN "
                        "IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'ptbr') THEN "
                        "CREATE COLLATION public.ptbr (provider = icu, locale = '%1'); END IF; "
                        "IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'nocase') THEN "
                        "CREATE COLLATION public.nocase (provider = icu, locale = 'und-u-ks-level2', "
                        "deterministic = false); END IF; END $$")
             .arg(QLatin1String(LocalOrdemNomes));
    // A text read as a whole number or a real as SQLite's CAST reads it
    // (and LeInteiro): the longest number at its start after blanks of
    // ASCII only (space, tab, line ends, form feed; not Unicode's other
    // spaces, which the file's engine does not skip), 0 when there is none.
    r << QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.inteiro_sqlite(t text) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE "
        "AS $$ SELECT CASE WHEN n IS NULL THEN CASE WHEN t IS NULL THEN NULL ELSE 0 END "
        "WHEN n > 9223372036854775807 THEN 9223372036854775807 "
        "WHEN n < -9223372036854775808 THEN -9223372036854775808 ELSE n::bigint END "
        "FROM (SELECT pg_catalog.substring(t, '^[ \\t\\n\\v\\f\\r]*([+-]?[0-9]+)')::numeric AS n) AS x $$");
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
        "'^[ \\t\\n\\v\\f\\r]*([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)')::double precision, 0) END $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.real_sqlite(n double precision) RETURNS double precision "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.real_sqlite(n numeric) RETURNS double precision "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n::double precision $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.real_sqlite(n bigint) RETURNS double precision "
                        "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n::double precision $$");
    // An index keeps the values its functions gave when its rows were
    // written: indexes over these readings made before they skipped ASCII
    // blanks only are built again, once (the function's comment says the
    // rule it holds).
    r << QStringLiteral(
        "DO $$ DECLARE i regclass; BEGIN "
        "IF pg_catalog.obj_description('public.inteiro_sqlite(text)'::regprocedure, 'pg_proc') "
        "IS DISTINCT FROM 'brancos ASCII' THEN "
        "FOR i IN SELECT x.indexrelid::regclass FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class c "
        "ON c.oid = x.indexrelid WHERE c.relnamespace = 'public'::regnamespace "
        "AND pg_catalog.pg_get_indexdef(x.indexrelid) ~ '(inteiro_sqlite|real_sqlite|inteiro)\\(' LOOP "
        "EXECUTE pg_catalog.format('REINDEX INDEX %s', i); END LOOP; "
        "COMMENT ON FUNCTION public.inteiro_sqlite(text) IS 'brancos ASCII'; END IF; END $$");
    // The searches' folding (letter case and accents) and numero(): see
    // DobraBusca and LeNumeroDecimal.
    QString acentuadas, simples;
    LetrasSemAcento(acentuadas, simples);
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.dobra(t text) RETURNS text LANGUAGE sql IMMUTABLE "
                        "PARALLEL SAFE AS $$ SELECT pg_catalog.translate(pg_catalog.lower(t), '%1', '%2') $$")
             .arg(acentuadas, simples);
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
    // SQLite's instr(), of a text or of a whole number's digits.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.instr(a text, b text) RETURNS integer LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.strpos(a, b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.instr(a bigint, b text) RETURNS integer LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.strpos(a::text, b) $$");
    // ifnull() of a number and a text gives the text, as SQLite does.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.ifnull(a anycompatible, b anycompatible) RETURNS "
                        "anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(a, b) $$");
    r << QStringLiteral("CREATE OR REPLACE FUNCTION public.ifnull(a bigint, b text) RETURNS text LANGUAGE sql "
                        "IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(a::text, b) $$");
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
    return r;
}

QStringList SombrasServidor()
{
    // The operators first: each runs one of the functions.
    return {QStringLiteral("DROP OPERATOR IF EXISTS public.~~ (text, text)"),
            QStringLiteral("DROP OPERATOR IF EXISTS public.!~~ (text, text)"),
            QStringLiteral("DROP OPERATOR IF EXISTS public.~~ (bigint, text)"),
            QStringLiteral("DROP OPERATOR IF EXISTS public.|| (bigint, bigint)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.como(text, text)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.nao_como(text, text)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.como_texto(bigint, text)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.junta_numeros(bigint, bigint)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.substr(text, integer, integer)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.substr(text, integer)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.max(anycompatible, anycompatible)"),
            QStringLiteral("DROP FUNCTION IF EXISTS public.min(anycompatible, anycompatible)")};
}

} // namespace nucleo
