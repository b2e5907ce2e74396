#!/usr/bin/env bash
# The generated cashier (apps/tests/CaixaGeradaTeste.cpp) at length, on a
# real display with every core busy: random sales typed with type-ahead
# through every question and panel of the till, each stored sale compared
# with what was typed, on the shop's file and on the test server. Prints,
# per engine and seed, the sales, the differences and the keys the till
# dropped or told unused. Not a test of the suite: run it by hand after a
# build.
#
#   scripts/caixa-gerada.sh [sales per engine] [first seed] [seeds]
#   (defaults 1000, 1, 1; the build in build/)
set -uo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NORVAT_BUILD:-$raiz/build}"
vendas="${1:-1000}"
primeira="${2:-1}"
sementes="${3:-1}"
[[ -x "$build/bin/kasslo_tela_tests" ]] || { echo "kasslo_tela_tests não foi compilado em $build" >&2; exit 1; }

# Every core busy for the whole run.
source "$raiz/scripts/nucleos-ocupados.sh"
ocupa_nucleos
termina() {
  solta_nucleos
  [[ -n "${servidor:-}" ]] && "$raiz/scripts/servidor-teste.sh" para "$build" >/dev/null 2>&1
}
trap termina EXIT

saida="$(mktemp -d)"
falhas=0
roda() { # <engine> <seed>
  local log="$saida/$1-$2.log"
  if [[ $1 == servidor ]]; then
    NORVAT_CAIXA_VENDAS="$vendas" NORVAT_CAIXA_SEMENTE="$2" NORVAT_MODELOS_TESTE="$build/modelos-teste" \
      NORVAT_TESTE_SERVICO=norvat-teste PGSERVICEFILE="$build/pg_service.conf" \
      "$build/bin/kasslo_tela_tests" --gtest_filter='*CaixaGerada*' >"$log" 2>&1
  else
    NORVAT_CAIXA_VENDAS="$vendas" NORVAT_CAIXA_SEMENTE="$2" NORVAT_MODELOS_TESTE="$build/modelos-teste" \
      "$build/bin/kasslo_tela_tests" --gtest_filter='*CaixaGerada*' >"$log" 2>&1
  fi
  local rc=$?
  grep -h "^caixa gerada" "$log" || echo "caixa gerada ($1): semente $2 sem resumo (código $rc)"
  return $rc
}
# The two engines side by side, each seed after the other.
motores=(arquivo)
if "$raiz/scripts/servidor-teste.sh" inicia "$build" >/dev/null 2>&1; then
  servidor=1
  motores+=(servidor)
else
  echo "o servidor de teste não iniciou: só o arquivo" >&2
fi
pids=()
for m in "${motores[@]}"; do
  (
    f=0
    for s in $(seq "$primeira" $((primeira + sementes - 1))); do
      roda "$m" "$s" || f=1
    done
    exit $f
  ) &
  pids+=("$!")
done
for p in "${pids[@]}"; do
  wait "$p" || falhas=$((falhas + 1))
done
echo "carga: $(nproc) núcleos ocupados; registros: $saida"
((falhas == 0))
