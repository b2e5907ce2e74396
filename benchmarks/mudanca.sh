#!/usr/bin/env bash
# The move of a shop to its PostgreSQL server and back (MudaServidor), timed
# on the ten-year sample shop beside floors of the same kind both ways: the
# engines' own tools reading the rows out of the source and loading them
# into the destination, which they give the same indexes, in one
# transaction. Each floor counts the reading out of the source (its
# export), as the move itself does: the move reads the source and writes
# the destination, and a floor that found its rows already read out would
# leave out a part of the same work.
#
#  - file → server: the sqlite3 shell reads the moved columns of every table
#    out of the shop's file (CSV, one file per table); then one psql run,
#    one transaction, loads the rows the move wrote (read out of the moved
#    database beforehand, the same rows and values) into a new database made
#    from pg_dump's definitions of the moved one (tables, functions, views),
#    each \copy FREEZE as the move does, then makes its indexes, keys and
#    triggers (pg_dump's post-data) and its statistics (ANALYZE);
#  - server → file: psql reads every table out (\copy, one file per table);
#    then one sqlite3 run, one transaction, makes the same tables, loads the
#    files (.import), makes the indexes of the file the move wrote and its
#    trigram indexes (the same definitions, filled from their tables). The
#    one index in the shop's own order of names is made in the engine's
#    order without letter case (NOCASE), which the sqlite3 shell has.
#
# What only the move does (the checks of every table's rows and values
# both ways, the folded names, the counters) is the move's own cost.
#
#   benchmarks/mudanca.sh <build folder> <folder of the shop's Norvat.mdb> [runs]
#
# Uses the build folder's private server (scripts/servidor-teste.sh, left
# running). Each run times the move and its floor each way, taking turns (a
# busy machine weighs on both alike); it prints each time, then the medians
# of the runs (3 by default): "mudanca <direction>: <s> s, floor <s> s,
# <ratio>x", and the machine's load before each run.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
loja="$(cd "$2" && pwd)"
voltas="${3:-3}"
PGSERVICEFILE="$("$raiz/scripts/servidor-teste.sh" inicia "$build")"
export PGSERVICEFILE
trabalho="$build/amostra/mudanca"
rm -rf "$trabalho"
mkdir -p "$trabalho/linhas" "$trabalho/saida" "$trabalho/exporta"
# The server's own user reads and writes the dumped rows.
chmod 777 "$trabalho" "$trabalho/linhas" "$trabalho/saida"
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
desde() { awk -v a="$1" -v b="$(segundos)" 'BEGIN { print b - a }'; }
mediana() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
razao() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s, floor %.1f s, %.2fx", a, b, a / b }'; }
carga() { cut -d' ' -f1-3 /proc/loadavg; }

# ---------------------------------------------------------------------------
# The moves.

ida() {
  base_nova mudanca_ida
  local inicio
  inicio=$(segundos)
  "$build/bin/MudaServidor" --de "$loja" --para norvat-teste --base mudanca_ida > "$trabalho/ida.txt"
  desde "$inicio"
}

volta() {
  rm -rf "$trabalho/volta"
  mkdir -p "$trabalho/volta"
  local inicio
  inicio=$(segundos)
  "$build/bin/MudaServidor" --de-servico norvat-teste --base mudanca_ida --para-pasta "$trabalho/volta" \
    > "$trabalho/volta.txt"
  desde "$inicio"
}

# ---------------------------------------------------------------------------
# The floors' statements, written once from what the first move wrote.

prepara_piso_ida() {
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
  # The export: the columns the move reads from the file (those both sides
  # have), every table the file and the server share.
  local arquivo="$loja/Norvat.mdb"
  {
    echo ".mode csv"
    for t in "${tabelas[@]}"; do
      local doArquivo colunas
      doArquivo=$(sqlite3 -readonly "$arquivo" \
        "SELECT group_concat(lower(name), ' ') FROM pragma_table_info((SELECT name FROM sqlite_master WHERE type = 'table' AND name = '$t' COLLATE NOCASE))")
      [[ -z "$doArquivo" ]] && continue
      colunas=$(psql_ mudanca_ida -At -c "SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' AND table_name = '$t' AND column_name <> 'rowid' ORDER BY ordinal_position" |
        awk -v f=" $doArquivo " 'index(f, " " $1 " ") { printf "%s\"%s\"", (n++ ? ", " : ""), $1 }')
      echo ".once '$trabalho/exporta/$t.csv'"
      echo "SELECT rowid${colunas:+, $colunas} FROM \"$t\";"
    done
  } > "$trabalho/exporta.sql"
}

prepara_piso_volta() {
  local arquivo="$trabalho/volta/Norvat.mdb"
  mapfile -t doArquivo < <(sqlite3 -readonly "$arquivo" "SELECT name FROM sqlite_master WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' AND name NOT LIKE 'sqlite%' AND name NOT LIKE 'Busca%'")
  : > "$trabalho/exporta-volta.sql"
  {
    echo "PRAGMA journal_mode = OFF;"
    echo "PRAGMA synchronous = OFF;"
    echo ".mode ascii"
    echo ".separator \"\\t\" \"\\n\""
    echo "BEGIN;"
    for t in "${doArquivo[@]}"; do
      local colunas
      colunas=$(psql_ mudanca_ida -At -c "SELECT string_agg(quote_ident(column_name) || CASE WHEN data_type IN ('smallint', 'integer', 'bigint') THEN ' INTEGER' ELSE ' TEXT' END, ', ' ORDER BY ordinal_position) FROM information_schema.columns WHERE table_schema = 'public' AND table_name = lower('$t') AND column_name <> 'rowid'")
      [[ -z "$colunas" ]] && continue
      echo "\\copy (SELECT * FROM public.\"${t,,}\") TO '$trabalho/saida/$t.txt'" >> "$trabalho/exporta-volta.sql"
      echo "CREATE TABLE \"$t\" (rowid_ INTEGER PRIMARY KEY, $colunas);"
      echo ".import '$trabalho/saida/$t.txt' \"$t\""
    done
    # The file's indexes (the shop's order of names as NOCASE).
    sqlite3 -readonly "$arquivo" "SELECT sql || ';' FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL" |
      sed 's/COLLATE PTBR/COLLATE NOCASE/g'
    # The trigram indexes, as defined there, filled from their tables as
    # the file's own insert triggers fill them.
    sqlite3 -readonly "$arquivo" "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL%fts5%'" |
      while IFS='|' read -r nome sql; do
        local gatilho
        gatilho=$(sqlite3 -readonly "$arquivo" "SELECT tbl_name || '|' || sql FROM sqlite_master WHERE type = 'trigger' AND name = '${nome}_Inclui' COLLATE NOCASE")
        [[ -z "$gatilho" ]] && continue
        echo "$sql;"
        # "INSERT INTO i (rowid, a, b) SELECT new.rowid, new.a, new.b[ WHERE new.x = 0];"
        # → the same over every row of the table.
        echo "${gatilho#*|}" | sed -E 's/^.* BEGIN (.*) END$/\1/; s/;[[:space:]]*$//' |
          awk -v t="${gatilho%%|*}" '{
            corpo = $0; onde = ""
            i = index(corpo, " WHERE ")
            if (i) { onde = substr(corpo, i); corpo = substr(corpo, 1, i - 1) }
            gsub(/new\./, "", corpo); gsub(/new\./, "", onde)
            print corpo " FROM \"" t "\"" onde ";"
          }'
      done
    echo "COMMIT;"
  } > "$trabalho/piso-volta.sql"
}

# ---------------------------------------------------------------------------
# The floors.

piso_ida() {
  local inicio
  inicio=$(segundos)
  sqlite3 -bail -readonly "$loja/Norvat.mdb" < "$trabalho/exporta.sql"
  base_nova mudanca_piso
  psql_ mudanca_piso -1 -f "$trabalho/piso.sql" > /dev/null
  desde "$inicio"
}

piso_volta() {
  rm -f "$trabalho/piso.mdb" "$trabalho"/saida/*
  local inicio
  inicio=$(segundos)
  psql_ mudanca_ida -f "$trabalho/exporta-volta.sql"
  sqlite3 -bail "$trabalho/piso.mdb" < "$trabalho/piso-volta.sql" > /dev/null
  desde "$inicio"
}

# ---------------------------------------------------------------------------
# The runs: the move first in the first (its database and file write the
# floors' statements), then each first in every other run.

declare -a tIda tPisoIda tVolta tPisoVolta
for ((v = 1; v <= voltas; v++)); do
  echo "run $v: load $(carga)"
  if ((v % 2)); then
    tIda[v]=$(ida)
    ((v == 1)) && prepara_piso_ida
    tPisoIda[v]=$(piso_ida)
    tVolta[v]=$(volta)
    ((v == 1)) && prepara_piso_volta
    tPisoVolta[v]=$(piso_volta)
  else
    tPisoIda[v]=$(piso_ida)
    tIda[v]=$(ida)
    tPisoVolta[v]=$(piso_volta)
    tVolta[v]=$(volta)
  fi
  psql_ postgres -c "DROP DATABASE IF EXISTS mudanca_piso"
  echo "  arquivo->servidor: $(razao "${tIda[v]}" "${tPisoIda[v]}")"
  echo "  servidor->arquivo: $(razao "${tVolta[v]}" "${tPisoVolta[v]}")"
done
tail -2 "$trabalho/ida.txt"
tail -2 "$trabalho/volta.txt"
echo "load at the end: $(carga)"
echo "mudanca arquivo->servidor: $(razao "$(mediana "${tIda[@]}")" "$(mediana "${tPisoIda[@]}")") (median of $voltas)"
echo "mudanca servidor->arquivo: $(razao "$(mediana "${tVolta[@]}")" "$(mediana "${tPisoVolta[@]}")") (median of $voltas)"

psql_ postgres -c "DROP DATABASE mudanca_ida"
rm -rf "$trabalho"
