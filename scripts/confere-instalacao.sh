#!/usr/bin/env bash
# Checks the install as a desktop sees it: `cmake --install` into a scratch
# prefix and the Debian package (`cpack -G DEB`, made from the same build)
# place every program, the library, the icons, the menu entries, the
# metadata, the Word templates and the README; the entries and the metadata
# validate; the version orders after the builds before it;
# the package depends on what the programs link, carries no debug
# information, and lintian finds no error in it. The package is then
# installed into a scratch root with `dpkg --root` over an older shop
# database (a column and a table missing), which its postinst brings up to
# the current structure through the installed Tabulon, as the file's owner
# (and, over a database newer than the package, says it did not and why);
# a purge keeps the shop's data and takes the package's own files. Last, a
# package build (-DNORVAT_TESTES=OFF) configures and would build only what
# ships.
#
#   scripts/confere-instalacao.sh <build folder>
set -euo pipefail
export QT_QPA_PLATFORM=offscreen
build="$(cd "$1" && pwd)"
raiz="$(cd "$(dirname "$0")/.." && pwd)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
# The scratch root is reached by the database's owner too.
chmod 755 "$trabalho"
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }
versao="$(cat "$build/instalacao/Versao.txt")"

confere_arvore() { # <prefix folder> <lib folder name>
  local p="$1" lib="$2"
  for f in bin/Norvat bin/Kasslo bin/Tabulon bin/Atualizacao bin/MudaServidor; do
    [[ -x "$p/$f" ]] || falha "$p/$f não foi instalado"
  done
  # The commands in small letters: links to the programs, with their pages.
  for c in Norvat Kasslo Tabulon MudaServidor; do
    local m="${c,,}"
    [[ -L "$p/bin/$m" && "$(readlink "$p/bin/$m")" == "$c" && -x "$p/bin/$m" ]] \
      || falha "o comando $p/bin/$m não leva ao $c"
    [[ -L "$p/share/man/man1/$m.1.gz" && -f "$p/share/man/man1/$m.1.gz" ]] \
      || falha "o manual $p/share/man/man1/$m.1.gz não leva ao do $c"
  done
  ls "$p/$lib"/norvat/libLystra.so* >/dev/null 2>&1 || falha "libLystra não foi instalada em $p/$lib/norvat"
  if ls "$p/$lib"/libLystra.so* >/dev/null 2>&1; then
    falha "libLystra está na pasta pública de bibliotecas $p/$lib"
  fi
  [[ -f "$p/$lib/norvat/libnorvat_camera.so" ]] || falha "o módulo da câmera não foi instalado em $p/$lib/norvat"
  [[ "$(cat "$p/share/norvat/Versao.txt" 2>/dev/null)" == "$versao" ]] || falha "$p/share/norvat/Versao.txt não traz $versao"
  for m in Entrada Saida Orcamento pedido; do
    [[ -f "$p/share/norvat/Documentos/$m.docx" ]] || falha "o modelo do Word $m.docx não foi instalado"
  done
  [[ -f "$p/share/doc/norvat/copyright" ]] || falha "$p/share/doc/norvat/copyright não foi instalado"
  # The README the programs' messages send the owner to.
  zgrep -q "MudaServidor" "$p/share/doc/norvat/README.md.gz" 2>/dev/null \
    || falha "$p/share/doc/norvat/README.md.gz não foi instalado (ou não fala do MudaServidor)"
  if [[ "$(zcat "$p/share/doc/norvat/changelog.Debian.gz" 2>/dev/null | sed -n 1p)" != "norvat ($versao-"* ]]; then
    falha "$p/share/doc/norvat/changelog.Debian.gz não traz a versão $versao"
  fi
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
    # The release shown is the build's version, on the build's day.
    grep -qE "<release version=\"$versao\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" "$m" \
      || falha "$m não traz a versão $versao com a sua data: $(grep '<release ' "$m")"
  else
    falha "$m não foi instalado"
  fi
}

# 1. cmake --install into a prefix of its own; the programs run from there.
cmake --install "$build" --prefix "$trabalho/prefixo" >/dev/null
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
confere_arvore "$trabalho/prefixo" "${libdir:-lib}"
if grep -q 'libLystra.*not found' <<<"$(ldd "$trabalho/prefixo/bin/Norvat")"; then
  falha "o Norvat instalado não acha a libLystra"
fi

# 2. The Debian package, from this build (stripped by cpack).
(cd "$build" && cpack -G DEB -B "$trabalho/pacote" >/dev/null)
deb="$(ls "$trabalho"/pacote/*.deb)"
dpkg-deb --contents "$deb" > "$trabalho/conteudo.txt"
dpkg -x "$deb" "$trabalho/raiz-x"
confere_arvore "$trabalho/raiz-x/usr" lib
depende="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libqt6sql6 libsodium libsqlite3 libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n xdg-utils; do
  grep -q "$p" <<<"$depende" || falha "o pacote não depende de $p (Depends: $depende)"
done
grep -q "libreoffice-writer-nogui" <<<"$(dpkg-deb -f "$deb" Recommends)" || falha "o pacote não recomenda o LibreOffice"
[[ "$(dpkg-deb -f "$deb" Version)" == "$versao-"* ]] || falha "a versão do pacote não é $versao"
# Each build orders after the one before: the project's version and the
# number of commits of the sources (in a clone), after every package made
# before the number was there.
projeto="$(sed -n 's/^project(Norvat VERSION \([0-9.]*\).*/\1/p' "$raiz/CMakeLists.txt")"
# (The build may be older than the last commit: its number is at most the
# count of the commits now.)
if git -C "$raiz" rev-parse HEAD >/dev/null 2>&1; then
  numero="${versao#"$projeto."}"
  if [[ ! "$numero" =~ ^[0-9]+$ ]] || ((numero < 1 || numero > $(git -C "$raiz" rev-list --count HEAD))); then
    falha "a versão $versao não é a do projeto ($projeto) com o número de revisões das fontes"
  fi
fi
dpkg --compare-versions "$(dpkg-deb -f "$deb" Version)" gt "$projeto-1" \
  || falha "a versão do pacote $(dpkg-deb -f "$deb" Version) não vem depois de $projeto-1"
(($(dpkg-deb -f "$deb" Description | wc -l) > 3)) || falha "o pacote não tem descrição estendida"
# The description names every program the package brings.
for c in Norvat Kasslo Tabulon Atualizacao MudaServidor; do
  grep -qw "$c" <<<"$(dpkg-deb -f "$deb" Description)" || falha "a descrição do pacote não fala do $c"
done
controle="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)"
for s in postinst postrm; do
  grep -q "$s" <<<"$controle" || falha "o pacote não traz o $s"
done
if grep -qE '(_tests|_bench|GeraAmostra|MigraBanco|AssinaAtualizacao|libnorvat_[a-z_]*\.a)' "$trabalho/conteudo.txt"; then
  falha "o pacote leva testes ou ferramentas de desenvolvimento"
fi
# No program or library with its debug information or symbol table.
while IFS= read -r -d '' f; do
  if [[ "$(head -c 4 "$f" | tr -d '\0')" == $'\x7fELF' ]]; then
    if grep -qE '\.(debug_info|symtab)\b' <<<"$(readelf -S --wide "$f")"; then
      falha "${f#"$trabalho"/raiz-x} não foi despojado (strip)"
    fi
  fi
done < <(find "$trabalho/raiz-x" -type f -print0)
# Debian's own checks: no error; the warnings are shown.
if command -v lintian >/dev/null; then
  if ! lintian --fail-on error --tag-display-limit 0 "$deb" > "$trabalho/lintian.txt" 2>&1; then
    falha "o lintian achou erros no pacote"
  fi
  grep -E '^[EW]: ' "$trabalho/lintian.txt" || true
else
  falha "lintian não está instalado (scripts/pacotes.txt)"
fi

# 3. Installed into a scratch root over a shop's older database: a column
# and a table missing, the file another user's, 0660, in a folder the owner
# gave the shop's own group (not "users": the README's other way), 2770.
# The install keeps the folder as the owner set it, and the upgrade, run as
# the file's owner and group, can write there.
r="$trabalho/raiz"
mkdir -p "$r/var/lib/dpkg/info" "$r/var/lib/dpkg/updates" "$r/var/lib/dpkg/triggers" "$r/var/lib/norvat"
touch "$r/var/lib/dpkg/status"
"$build/bin/GeraAmostra" --pasta "$trabalho/amostra" --clientes 3 --ordens 5 >/dev/null
banco="$r/var/lib/norvat/Norvat.mdb"
cp "$trabalho/amostra/Norvat.mdb" "$banco"
# What uses the column or the table goes with it, as in a database made
# before them, which carries no structure version either; so do the indexes
# in the program's order of names (made later, and the engine's own tool
# cannot change a table beside them).
sqlite3 "$banco" "SELECT 'DROP ' || type || ' IF EXISTS \"' || name || '\";' FROM sqlite_master
  WHERE type IN ('index', 'trigger') AND (sql LIKE '%DefeitoReal%' OR tbl_name = 'KitVenda'
  OR sql LIKE '%COLLATE PTBR%')" > "$trabalho/apaga.sql"
echo 'ALTER TABLE OrdemServico DROP COLUMN DefeitoReal; DROP TABLE IF EXISTS KitVenda; PRAGMA user_version = 0;' >> "$trabalho/apaga.sql"
sqlite3 "$banco" < "$trabalho/apaga.sql"
coluna() { sqlite3 "$banco" "SELECT count(*) FROM pragma_table_info('OrdemServico') WHERE name = 'DefeitoReal'"; }
tabela() { sqlite3 "$banco" "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'KitVenda'"; }
[[ "$(coluna)$(tabela)" == "00" ]] || falha "o banco antigo do teste não ficou sem a coluna e a tabela"
dono=0
grupo_users="$(getent group users | cut -d: -f3)"
if [[ $(id -u) -eq 0 ]] && getent group nogroup >/dev/null; then
  dono=65534
  grupo_loja="$(getent group nogroup | cut -d: -f3)"
else
  grupo_loja="$(id -g)"
  for g in $(id -G); do
    [[ "$g" != "$grupo_users" ]] && { grupo_loja="$g"; break; }
  done
fi
pasta_loja="$r/var/lib/norvat"
chown "$dono:$grupo_loja" "$banco"
chgrp "$grupo_loja" "$pasta_loja"
chmod 2770 "$pasta_loja"
chmod 0660 "$banco"
antes="$(stat -c '%u %g %a' "$banco")"
pasta_antes="$(stat -c '%u %g %a' "$pasta_loja")"
confere_pasta() { # <when>
  [[ "$(stat -c '%u %g %a' "$pasta_loja")" == "$pasta_antes" ]] \
    || falha "$1 mudou o dono, o grupo ou o modo da pasta da loja: $(stat -c '%u %g %a' "$pasta_loja") (era $pasta_antes)"
}
dpkg_raiz() {
  dpkg --root="$r" --force-depends --force-script-chrootless --force-not-root --force-bad-path "$@"
}
if ! dpkg_raiz -i "$deb" > "$trabalho/instala.txt" 2>&1; then
  cat "$trabalho/instala.txt"
  falha "o pacote não se instalou em $r"
fi
[[ -x "$r/usr/bin/Tabulon" ]] || falha "o Tabulon não foi instalado em $r/usr/bin"
[[ "$(cat "$r/var/lib/norvat/Versao.txt" 2>/dev/null)" == "$versao" ]] || falha "o postinst não pôs Versao.txt em /var/lib/norvat"
[[ "$(coluna)" == "1" ]] || { cat "$trabalho/instala.txt"; falha "a atualização não acrescentou OrdemServico.DefeitoReal"; }
[[ "$(tabela)" == "1" ]] || falha "a atualização não criou a tabela KitVenda"
[[ "$(stat -c '%u %g %a' "$banco")" == "$antes" ]] || falha "o banco mudou de dono, grupo ou modo: $(stat -c '%u %g %a' "$banco") (era $antes)"
confere_pasta "a instalação"
[[ "$(stat -c %g "$pasta_loja/Versao.txt")" == "$grupo_loja" ]] || falha "Versao.txt não ficou com o grupo da pasta da loja"
# The configure step of an upgrade from the release before keeps it too.
if ! DPKG_ROOT="$r" "$r/var/lib/dpkg/info/norvat.postinst" configure "$projeto.0-1" > "$trabalho/atualiza.txt" 2>&1; then
  cat "$trabalho/atualiza.txt"
  falha "o postinst de uma atualização falhou"
fi
confere_pasta "a atualização"
grep -q "NÃO foi atualizado" "$trabalho/atualiza.txt" && { cat "$trabalho/atualiza.txt"; falha "a atualização diz que não atualizou o banco"; }
# A folder the package makes itself is the group "users"'s, 2775.
nova="$trabalho/raiz-nova"
mkdir -p "$nova/usr/share/norvat"
cp "$r/usr/share/norvat/Versao.txt" "$nova/usr/share/norvat/"
DPKG_ROOT="$nova" "$r/var/lib/dpkg/info/norvat.postinst" configure > /dev/null 2>&1 || falha "o postinst falhou sem a pasta"
if [[ $(id -u) -eq 0 && -n "$grupo_users" ]]; then
  [[ "$(stat -c '%g %a' "$nova/var/lib/norvat")" == "$grupo_users 2775" ]] \
    || falha "a pasta que o pacote fez não é do grupo users, 2775: $(stat -c '%G %a' "$nova/var/lib/norvat")"
fi
# The engine's own tool does not know the program's order of names: its
# indexes are checked on a copy without them (the tables and every other
# index whole).
cp "$banco" "$trabalho/confere.mdb"
sqlite3 "$trabalho/confere.mdb" "SELECT 'DROP INDEX \"' || name || '\";' FROM sqlite_master
  WHERE type = 'index' AND sql LIKE '%COLLATE PTBR%'" | sqlite3 "$trabalho/confere.mdb"
[[ "$(sqlite3 "$trabalho/confere.mdb" 'PRAGMA integrity_check')" == "ok" ]] || falha "o banco atualizado não está íntegro"
[[ -z "$(find "$r/var/lib/norvat" -maxdepth 1 -name 'Norvat.mdb-*')" ]] || falha "a atualização deixou arquivos de trabalho"
# An upgrade that fails (a database made by a newer release): the postinst
# says it was not brought up and why, and the installation still succeeds.
estrutura="$(sqlite3 "$banco" 'PRAGMA user_version')"
sqlite3 "$banco" "PRAGMA user_version = 999"
if ! DPKG_ROOT="$r" "$r/var/lib/dpkg/info/norvat.postinst" configure > "$trabalho/reconfigura.txt" 2>&1; then
  cat "$trabalho/reconfigura.txt"
  falha "o postinst falhou com um banco de dados mais novo que o pacote"
fi
grep -q "NÃO foi atualizado" "$trabalho/reconfigura.txt" && grep -q "versão mais nova do Norvat" "$trabalho/reconfigura.txt" \
  && grep -q "próxima vez que o Norvat for aberto no servidor" "$trabalho/reconfigura.txt" \
  || { cat "$trabalho/reconfigura.txt"; falha "o postinst não diz que o banco não foi atualizado, nem por quê"; }
[[ "$(sqlite3 "$banco" 'PRAGMA user_version')" == "999" ]] || falha "a atualização que falhou mexeu no banco"
confere_pasta "a atualização que falhou"
sqlite3 "$banco" "PRAGMA user_version = $estrutura"

# 4. Purged: the programs and the package's own files go, the shop's data
# stays and the purge says where.
dpkg_raiz --purge norvat > "$trabalho/remove.txt" 2>&1 || { cat "$trabalho/remove.txt"; falha "o pacote não foi removido"; }
[[ ! -e "$r/usr/bin/Norvat" ]] || falha "a remoção deixou o Norvat"
[[ ! -e "$r/var/lib/norvat/Versao.txt" ]] || falha "a remoção deixou /var/lib/norvat/Versao.txt"
[[ -f "$banco" ]] || falha "a remoção apagou o banco da loja"
grep -q "mantidos em $r/var/lib/norvat" "$trabalho/remove.txt" || { cat "$trabalho/remove.txt"; falha "a remoção não diz onde ficaram os dados da loja"; }

# 5. A package build configures without tests and would build only what ships.
gerador=()
command -v ninja >/dev/null && gerador=(-G Ninja)
if cmake -S "$raiz" -B "$trabalho/so-pacote" "${gerador[@]}" -DNORVAT_TESTES=OFF -DCMAKE_BUILD_TYPE=Release \
     > "$trabalho/configura.txt" 2>&1; then
  if [[ -f "$trabalho/so-pacote/build.ninja" ]]; then
    ninja -C "$trabalho/so-pacote" -t commands all > "$trabalho/passos.txt"
    if grep -qE '(_tests|_bench|bench_|GeraAmostra|MigraBanco|AssinaAtualizacao|norvat_testes|norvat_amostra)' "$trabalho/passos.txt"; then
      falha "a compilação do pacote faz testes ou ferramentas: $(grep -oE '[A-Za-z_]*(_tests|_bench|bench_[a-z]*|GeraAmostra|MigraBanco)' "$trabalho/passos.txt" | sort -u | head -5 | tr '\n' ' ')"
    fi
    echo "compilação do pacote: $(wc -l < "$trabalho/passos.txt") passos"
  fi
else
  cat "$trabalho/configura.txt"
  falha "a configuração sem testes (-DNORVAT_TESTES=OFF) falhou"
fi

if ((falhas)); then
  echo "$falhas falha(s)"
  exit 1
fi
echo "instalação e pacote conferidos: $(basename "$deb")"
