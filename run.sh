#!/usr/bin/env bash
# Installs what is missing, builds, and starts Norvat on a sample database.
source "$(dirname "$0")/scripts/comum.sh"
instala_pacotes
# Only the programs (no tests): the main program with its menu library, the
# programs it starts (point of sale, schema tool, updater) and the
# sample-data generator.
compila Norvat Lystra Kasslo Tabulon Atualizacao GeraAmostra
bin="$pasta_build/bin"
if [[ -x "$bin/GeraAmostra" && ! -f "$bin/Norvat.mdb" ]]; then
  "$bin/GeraAmostra" --pasta "$bin" --clientes 300
fi
cd "$bin"
exec ./Norvat
