#!/usr/bin/env bash
# run.sh builds every program that a program of the system starts by its
# file name (Sistema().IniciaPrograma("...")), so none is missing when the
# user asks for it.
set -euo pipefail
raiz="${1:?pasta do repositório}"
# The targets of run.sh's build line.
alvos=$(sed -n 's/^[[:space:]]*compila[[:space:]]\+//p' "$raiz/run.sh" | head -n 1)
iniciados=$(grep -rhoE --include='*.cpp' 'IniciaPrograma\(QStringLiteral\("[^"]+"\)' "$raiz" \
              --exclude-dir=tests --exclude-dir=testes --exclude-dir=build --exclude-dir=benchmarks \
            | sed -E 's/.*"([^"]+)".*/\1/' | sort -u)
[[ -n "$iniciados" ]] || { echo "nenhum programa iniciado encontrado"; exit 1; }
falta=0
for p in $iniciados Norvat; do
  if ! grep -qw -- "$p" <<<"$alvos"; then
    echo "run.sh não compila $p"
    falta=1
  fi
done
exit $falta
