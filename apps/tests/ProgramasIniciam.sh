#!/usr/bin/env bash
# Every program's main starts as every program does (IniciaAplicacao: its
# name and Qt's translations), so no standard dialog of any program speaks
# English.
set -euo pipefail
raiz="${1:?pasta do repositório}"
falta=0
for f in $(grep -lE '^int main\(' "$raiz"/apps/*.cpp); do
  if ! grep -q 'IniciaAplicacao(app,' "$f"; then
    echo "$(basename "$f") não chama IniciaAplicacao"
    falta=1
  fi
done
exit $falta
