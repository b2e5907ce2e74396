#!/usr/bin/env bash
# The move of a shop to its PostgreSQL server and back (MudaServidor), timed
# on the ten-year sample shop beside floors written with the engines' own
# tools on the same rows, in one run:
#
#  - file → server: the floor loads the rows the move wrote, dumped
#    beforehand by psql's \copy (one file per table), into a new database
#    made from pg_dump's definitions of the moved one (tables, functions,
#    views), then makes its indexes, keys and triggers (pg_dump's
#    post-data) and its statistics (ANALYZE): one psql run, one
#    transaction, each \copy FREEZE, as the move does;
#  - server → file: the floor reads every table out with psql's \copy and
#    loads the files with the sqlite3 shell's .import into a new file of the
#    same tables (one transaction), then makes the file's indexes (the
#    statements of the file the move wrote); the trigram indexes and the
#    checks are the move's alone.
#
#   benchmarks/mudanca.sh <build folder> <folder of the shop's Norvat.mdb>
#
# Uses the build folder's private server (scripts/servidor-teste.sh, left
# running) and prints "mudanca <direction>: <s> s, floor <s> s, <ratio>x".
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
loja="$(cd "$2" && pwd)"
PGSERVICEFILE="$("$raiz/scripts/servidor-teste.sh" inicia "$build")"
export PGSERVICEFILE
trabalho="$build/amostra/mudanca"
rm -rf "$trabalho"
mkdir -p "$trabalho/linhas" "$trabalho/volta"
# The server's own user reads and writes the dumped rows.
chmod 777 "$trabalho" "$trabalho/linhas"
psql_() { # <database> <psql's arguments>...
  local base="$1"
  shift
  psql "service=norvat-teste dbname=$base" -X -q -v ON_ERROR_STOP=1 "$@"
}
base_nova() {
  psql_ postgres -c "DROP DATABASE IF EXISTS $1" \
    -c "CREATE DATABASE $1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LOCALE 'C.UTF-8'"
}
segundos() { date +%s.%N; }
razao() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s, floor %.1f s, %.2fx", a, b, a / b }'; }

# File → server.
base_nova mudanca_ida
inicio=$(segundos)
"$build/bin/MudaServidor" --de "$loja" --para norvat-teste --base mudanca_ida > "$trabalho/ida.txt"
ida=$(awk -v a="$inicio" -v b="$(segundos)" 'BEGIN { print b - a }')
tail -2 "$trabalho/ida.txt"

# Its floor: the same rows, dumped beforehand.
pg_dump "service=norvat-teste dbname=mudanca_ida" --section=pre-data -f "$trabalho/antes.sql"
pg_dump "service=norvat-teste dbname=mudanca_ida" --section=post-data -f "$trabalho/depois.sql"
mapfile -t tabelas < <(psql_ mudanca_ida -At -c \
  "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename")
{
  echo "\\i $trabalho/antes.sql"
  for t in "${tabelas[@]}"; do
    echo "\\copy public.\"$t\" FROM '$trabalho/linhas/$t.txt' WITH (FREEZE)"
  done
  echo "\\i $trabalho/depois.sql"
  echo "ANALYZE;"
} > "$trabalho/piso.sql"
for t in "${tabelas[@]}"; do
  psql_ mudanca_ida -c "\\copy public.\"$t\" TO '$trabalho/linhas/$t.txt'"
done
base_nova mudanca_piso
inicio=$(segundos)
psql_ mudanca_piso -1 -f "$trabalho/piso.sql" > /dev/null
piso_ida=$(awk -v a="$inicio" -v b="$(segundos)" 'BEGIN { print b - a }')
echo "mudanca arquivo->servidor: $(razao "$ida" "$piso_ida")"

# Server → file.
inicio=$(segundos)
"$build/bin/MudaServidor" --de-servico norvat-teste --base mudanca_ida --para-pasta "$trabalho/volta" > "$trabalho/volta.txt"
volta=$(awk -v a="$inicio" -v b="$(segundos)" 'BEGIN { print b - a }')
tail -2 "$trabalho/volta.txt"

# Its floor: the tables of the file the move wrote (the rows' key first,
# then the server's columns in its order), the rows read out and loaded.
arquivo="$trabalho/volta/Norvat.mdb"
mapfile -t doArquivo < <(sqlite3 "$arquivo" "SELECT name FROM sqlite_master WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' AND name NOT LIKE 'sqlite%' AND name NOT LIKE 'Busca%'")
{
  echo "PRAGMA journal_mode = OFF;"
  echo "PRAGMA synchronous = OFF;"
  echo ".mode ascii"
  echo ".separator \"\\t\" \"\\n\""
  echo "BEGIN;"
  for t in "${doArquivo[@]}"; do
    colunas=$(psql_ mudanca_ida -At -c "SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) FROM information_schema.columns WHERE table_schema = 'public' AND table_name = lower('$t') AND column_name <> 'rowid'")
    [[ -z "$colunas" ]] && continue
    echo "CREATE TABLE \"$t\" (rowid_ INTEGER PRIMARY KEY, $colunas);"
    echo ".import '$trabalho/linhas/volta-$t.txt' \"$t\""
  done
  echo "COMMIT;"
  sqlite3 "$arquivo" "SELECT sql || ';' FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
} > "$trabalho/piso-volta.sql"
rm -f "$trabalho/piso.mdb"
inicio=$(segundos)
for t in "${doArquivo[@]}"; do
  psql_ mudanca_ida -c "\\copy (SELECT * FROM public.\"${t,,}\") TO '$trabalho/linhas/volta-$t.txt'" 2>/dev/null || true
done
# (An index of the names in the order of the shop's collation, which the
# sqlite3 shell lacks, is left out.)
sqlite3 "$trabalho/piso.mdb" < "$trabalho/piso-volta.sql" > /dev/null 2>&1 || true
piso_volta=$(awk -v a="$inicio" -v b="$(segundos)" 'BEGIN { print b - a }')
echo "mudanca servidor->arquivo: $(razao "$volta" "$piso_volta")"

psql_ postgres -c "DROP DATABASE mudanca_ida" -c "DROP DATABASE mudanca_piso"
rm -rf "$trabalho"
