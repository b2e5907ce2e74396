#!/usr/bin/env bash
# Installs what is missing, builds, and starts Norvat on a sample database.
source "$(dirname "$0")/scripts/comum.sh"
instala_pacotes
# Only the programs it runs: the main program with its menu library, the
# schema tool beside it and the sample-data generator.
compila Norvat Tabulon Lystra GeraAmostra
bin="$pasta_build/bin"
if [[ -x "$bin/GeraAmostra" && ! -f "$bin/Norvat.mdb" ]]; then
  "$bin/GeraAmostra" --pasta "$bin" --clientes 300
fi
cd "$bin"
exec ./Norvat
