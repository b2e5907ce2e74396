#!/usr/bin/env bash
# The till under full load, on a real display: every core kept busy, then N
# rounds of the till's real-display tests (a virtual X server with a window
# manager of their own, keys through XTest 5 ms apart, at 100 % and 125 %),
# on the shop's file and on the test server (ctest's PostgreSQL variants):
# fifty sales back to back with no pause (questions answered, a CPF, a
# price, a logged-out scan then the password, the order desk). It prints,
# per round and in total, the keys lost (a sale whose stored lines differ
# from the scans), the sales left unfinished, and the password typed outside
# its box. Not a test of the suite: run it by hand after a build.
#
#   scripts/caixa-carga.sh [rounds]          (default 3; the build in build/)
set -uo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NORVAT_BUILD:-$raiz/build}"
rodadas="${1:-3}"
[[ -x "$build/bin/kasslo_tela_tests" ]] || { echo "kasslo_tela_tests não foi compilado em $build" >&2; exit 1; }

# Every core busy for the whole run.
source "$raiz/scripts/nucleos-ocupados.sh"
ocupa_nucleos
termina() {
  solta_nucleos
}
trap termina EXIT

teclas=0; inacabadas=0; senha=0; falhas=0
saida="$(mktemp -d)"
for r in $(seq "$rodadas"); do
  log="$saida/rodada-$r.log"
  (cd "$build" && ctest -R kasslo_tela --output-on-failure --parallel 3 >"$log" 2>&1)
  # A sale whose stored lines are not the scans, or a scan missing on
  # screen: keys lost. "Finalizado" differing: a sale left unfinished.
  # "dmin" found outside the password box: the password out of its box.
  t=$(grep -c -E "LinhasNaTela\(\)|Linhas\(numero|Linhas\(primeira|Linhas\(segunda|the keys never all reached" "$log")
  i=$(grep -c -E 'Nota\(numero, "Finalizado"\)|Nota\(primeira, "Finalizado"\)' "$log")
  s=$(grep -c -E 'contains\(\(QString\(QtPrivate::qMakeStringPrivate\(u"" "dmin"\)\)\)\)|TSenha->text\(\)' "$log")
  f=$(grep -c -E "^\s*[0-9]+ - .*\(Failed\)" "$log")
  teclas=$((teclas + t)); inacabadas=$((inacabadas + i)); senha=$((senha + s)); falhas=$((falhas + f))
  echo "rodada $r: teclas perdidas $t, vendas não finalizadas $i, senha fora da caixa $s, testes com falha $f"
done
echo "total ($rodadas rodadas, carga $(nproc) núcleos): teclas perdidas $teclas, vendas não finalizadas $inacabadas, senha fora da caixa $senha, testes com falha $falhas"
echo "registros: $saida"
[[ $teclas -eq 0 && $inacabadas -eq 0 && $senha -eq 0 && $falhas -eq 0 ]]
