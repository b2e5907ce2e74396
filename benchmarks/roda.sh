#!/usr/bin/env bash
# Makes the ten-year sample shop once (or reuses it) and runs every
# benchmark program on it. The shop: 100,000 customers, 300,000 service
# orders, 50,000 products and about a million sale lines over ten years (a
# file of about 1.3 GB, made in some minutes).
#
#   benchmarks/roda.sh              # build folder: build/ (or NORVAT_BUILD)
#   benchmarks/roda.sh --postgresql # the main searches on a PostgreSQL server
#
# The shop is kept in <build>/amostra/dez-anos/Norvat.mdb; delete it to make
# a new one. A shop made by an older build is first brought up to the
# current tables as a shop's is: Tabulon run on its folder. The programs
# that write (saves, a sale, stock, a backup file) run one after another on
# a copy in <build>/amostra/copia (the saves with and without the search
# structures on two copies), removed afterwards. Every program takes the
# shop's Norvat.mdb as its first argument.
#
# With --postgresql the move of the shop to the server and back is timed
# beside the floors of the engines' own tools (benchmarks/mudanca.sh), then
# the shop is loaded into the database dez_anos of the
# build folder's private server (scripts/servidor-teste.sh, left running:
# "scripts/servidor-teste.sh para <build>" stops it) by the same move
# (MudaServidor), with every table's rows
# counted on both sides; a later run keeps that database while it was
# loaded from the same file and the programs take it (carrega_servidor), and
# bench_servidor times the windows' main searches there against floors
# written for PostgreSQL; then the screen times of the programs (bench_telas,
# bench_telas_caixa, and bench_telas_caixa_x timed from outside on a virtual
# X server), the till's on a copy of that database made for the run
# and dropped afterwards.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NORVAT_BUILD:-$raiz/build}"
# Every program of benchmarks/CMakeLists.txt and copias.cmake.
leitura=(bench_buscarapida registers_bench products_bench orderdesk_bench orderdesk_balcao_bench contas_bench
         visits_bench cheque_bench bench_movimento bench_cartao bench_checkout bench_configuracao
         bench_ordementrada bench_ordemsaida bench_pendencia bench_partida)
escrita=(gravacao_bench conferencia_bench bench_custo_conferencia orders_bench pos_bench bench_venda bench_copias
         bench_telas bench_telas_caixa bench_telas_caixa_x)
medidas=("${leitura[@]}" "${escrita[@]}")
servidor=0
buffers=1GB
if [[ "${1:-}" == --postgresql ]]; then
  servidor=1
  medidas=(MudaServidor carrega_servidor bench_servidor bench_telas bench_telas_caixa bench_telas_caixa_x
           bench_custo_conferencia bench_servidor_congelado)
fi

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NORVAT_TIPO:-RelWithDebInfo}"
fi
cmake --build "$build" --parallel "${NORVAT_JOBS:-$(nproc)}" --target GeraAmostra Tabulon "${medidas[@]}"

pasta="$build/amostra/dez-anos"
if [[ ! -f "$pasta/Norvat.mdb" ]]; then
  "$build/bin/GeraAmostra" --pasta "$pasta" --clientes 100000 --ordens 300000 --produtos 50000 \
    --vendas 160000 --anos 10
fi
banco="$pasta/Norvat.mdb"
# The programs refuse a shop of older tables until it is brought up.
NORVAT_PASTA="$pasta" "$build/bin/Tabulon"
# A program that stops (a save refused, an error: it says which) is named
# at the end; the others still run.
falhas=()
mede() { # <name> <program's arguments>...
  local m="$1"
  shift
  echo "== $m"
  "$build/bin/$m" "$@" || falhas+=("$m")
}
termina() {
  if ((${#falhas[@]})); then
    echo "== stopped before their end: ${falhas[*]}" >&2
    exit 1
  fi
  exit 0
}
if ((servidor)); then
  PGSERVICEFILE="$("$raiz/scripts/servidor-teste.sh" inicia "$build")"
  export PGSERVICEFILE
  # The server's buffers as a shop's server of this size has them (the
  # README's server section): PostgreSQL's default of 128 MB holds a small
  # shop's tables, not the ten-year shop's, whose searches would then read
  # every page anew from the system's cache.
  if [[ "$(psql "service=norvat-teste" -XAtc "SHOW shared_buffers")" != "$buffers" ]]; then
    psql "service=norvat-teste" -Xqc "ALTER SYSTEM SET shared_buffers = '$buffers'"
    "$raiz/scripts/servidor-teste.sh" para "$build"
    "$raiz/scripts/servidor-teste.sh" inicia "$build" > /dev/null
  fi
  echo "== mudanca"
  "$raiz/benchmarks/mudanca.sh" "$build" "$pasta" || falhas+=(mudanca)
  echo "== carrega_servidor"
  inicio=$SECONDS
  "$build/bin/carrega_servidor" "$banco" norvat-teste dez_anos
  echo "loaded in $((SECONDS - inicio)) s"
  mede bench_servidor norvat-teste dez_anos
  mede bench_telas --servidor norvat-teste dez_anos
  # The till's sales are written into a copy of the shop.
  psql "service=norvat-teste" -qc "DROP DATABASE IF EXISTS dez_anos_copia" -c "CREATE DATABASE dez_anos_copia TEMPLATE dez_anos"
  mede bench_telas_caixa --servidor norvat-teste dez_anos_copia
  mede bench_telas_caixa_x --servidor norvat-teste dez_anos_copia
  # What the check before every commit costs a save, on the same copy.
  mede bench_custo_conferencia --servidor norvat-teste dez_anos_copia
  psql "service=norvat-teste" -qc "DROP DATABASE dez_anos_copia"
  # A save while the server hangs, on a server of its own that it freezes.
  mede bench_servidor_congelado
  termina
fi
for m in "${leitura[@]}"; do
  mede "$m" "$banco"
done
copia="$build/amostra/copia"
trap 'rm -rf "$copia"' EXIT
rm -rf "$copia"
mkdir -p "$copia"
cp "$banco" "$copia/Norvat.mdb"
# The save costs with and without the search structures: two copies, the
# saves taking turns between them.
cp "$banco" "$copia/Outra.mdb"
for m in "${escrita[@]}"; do
  if [[ "$m" == gravacao_bench ]]; then
    mede "$m" "$copia/Norvat.mdb" "$copia/Outra.mdb"
    rm -f "$copia/Outra.mdb"
  else
    mede "$m" "$copia/Norvat.mdb"
  fi
done
termina
