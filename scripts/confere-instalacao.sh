#!/usr/bin/env bash
# Checks the install as a desktop sees it: `cmake --install` into a scratch
# prefix and the Debian package (`cpack -G DEB`, unpacked with dpkg -x) place
# every program, the library, the icons, the menu entries and the metadata;
# the entries and the metadata validate; the package depends on what the
# programs link.
#
#   scripts/confere-instalacao.sh <build folder>
set -euo pipefail
build="$(cd "$1" && pwd)"
raiz="$(cd "$(dirname "$0")/.." && pwd)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }

confere_arvore() { # <prefix folder> <lib folder name>
  local p="$1" lib="$2"
  for f in bin/Norvat bin/Kasslo bin/Tabulon bin/Atualizacao; do
    [[ -x "$p/$f" ]] || falha "$p/$f não foi instalado"
  done
  ls "$p/$lib"/libLystra.so* >/dev/null 2>&1 || falha "libLystra não foi instalada em $p/$lib"
  [[ -f "$p/share/norvat/Versao.txt" ]] || falha "$p/share/norvat/Versao.txt não foi instalado"
  for t in 16 24 32 48 64 128 256; do
    for i in norvat kasslo; do
      [[ -f "$p/share/icons/hicolor/${t}x${t}/apps/$i.png" ]] || falha "ícone $i ${t}x${t} não foi instalado"
    done
  done
  for d in br.com.norvat.Norvat br.com.norvat.Kasslo; do
    local e="$p/share/applications/$d.desktop"
    if [[ -f "$e" ]]; then
      desktop-file-validate "$e" || falha "$e não é válido"
    else
      falha "$e não foi instalado"
    fi
  done
  local m="$p/share/metainfo/br.com.norvat.Norvat.metainfo.xml"
  if [[ -f "$m" ]]; then
    if command -v appstreamcli >/dev/null; then
      appstreamcli validate --no-net "$m" >/dev/null || { appstreamcli validate --no-net "$m"; falha "$m não é válido"; }
    fi
  else
    falha "$m não foi instalado"
  fi
}

# 1. cmake --install into a prefix of its own; the programs run from there.
cmake --install "$build" --prefix "$trabalho/prefixo" >/dev/null
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
confere_arvore "$trabalho/prefixo" "${libdir:-lib}"
if ldd "$trabalho/prefixo/bin/Norvat" | grep -q 'libLystra.*not found'; then
  falha "o Norvat instalado não acha a libLystra"
fi

# 2. The Debian package.
(cd "$build" && cpack -G DEB -B "$trabalho/pacote" >/dev/null)
deb="$(ls "$trabalho"/pacote/*.deb)"
dpkg-deb --contents "$deb" > "$trabalho/conteudo.txt"
dpkg -x "$deb" "$trabalho/raiz"
confere_arvore "$trabalho/raiz/usr" lib
depende="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libqt6sql6 libsodium libsqlite3 libqt6sql6-sqlite qt6-translations-l10n xdg-utils; do
  grep -q "$p" <<<"$depende" || falha "o pacote não depende de $p (Depends: $depende)"
done
grep -q "libreoffice-writer-nogui" <<<"$(dpkg-deb -f "$deb" Recommends)" || falha "o pacote não recomenda o LibreOffice"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q postinst || falha "o pacote não prepara /var/lib/norvat"
if grep -qE '(_tests|_bench|GeraAmostra|libnorvat_)' "$trabalho/conteudo.txt"; then
  falha "o pacote leva testes ou ferramentas de desenvolvimento"
fi

if ((falhas)); then
  echo "$falhas falha(s)"
  exit 1
fi
echo "instalação e pacote conferidos: $(basename "$deb")"
