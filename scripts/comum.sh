# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pasta_build="${NORVAT_BUILD:-$raiz/build}"

instala_pacotes() {
  local faltam=()
  while read -r p; do
    [[ -z "$p" || "$p" == \#* ]] && continue
    [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" == *'install ok installed'* ]] || faltam+=("$p")
  done < "$raiz/scripts/pacotes.txt"
  if ((${#faltam[@]})); then
    echo "Instalando: ${faltam[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltam[@]}"
  fi
}

# Builds the named targets (every target when none is named), optimised with
# debug information, in the one build folder run.sh and test.sh share.
compila() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  # A clone in another folder reuses the cache: paths below the repository
  # are hashed relative to it, and the build folder's path is not hashed.
  export CCACHE_BASEDIR="$raiz"
  export CCACHE_NOHASHDIR=true
  # The shared precompiled header is cached too.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
  if [[ ! -f "$pasta_build/build.ninja" ]]; then
    cmake -S "$raiz" -B "$pasta_build" -G Ninja -DCMAKE_BUILD_TYPE="${NORVAT_TIPO:-RelWithDebInfo}"
  fi
  local alvos=()
  (($#)) && alvos=(--target "$@")
  cmake --build "$pasta_build" --parallel "${NORVAT_JOBS:-$(nproc)}" "${alvos[@]}"
}
