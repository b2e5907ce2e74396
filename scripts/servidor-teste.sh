#!/usr/bin/env bash
# A private PostgreSQL server for the tests and benchmarks: a cluster of its
# own in the build folder, reached only by a Unix socket there (no TCP port),
# with the connection service "norvat-teste" in a service file beside it.
#
#   scripts/servidor-teste.sh inicia <pasta>   # makes (once) and starts it
#   scripts/servidor-teste.sh para <pasta>    # stops it
#   scripts/servidor-teste.sh servico <pasta> # prints the service file's path
#
# initdb and the server refuse to run as root: as root they run as the
# system user "postgres" (made by Debian's package), in a folder it owns. The
# server trusts every local connection: it is a test server, reached only
# through a socket in a folder of the test run. When the build folder cannot
# be reached by that user (a home folder closed to others), the cluster lives
# in a folder of /tmp named after the build folder.
set -euo pipefail

acao="${1:?inicia, para ou servico}"
pasta="$(realpath -m "${2:?pasta do build}")"

binarios() {
  local b
  for b in /usr/lib/postgresql/*/bin; do
    [[ -x "$b/initdb" ]] && { echo "$b"; return; }
  done
  echo "PostgreSQL não está instalado (pacote postgresql)." >&2
  exit 1
}

como_servidor() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# The cluster's folder: <build>/postgresql, or /tmp/norvat-pg-<hash> when the
# server's user cannot reach the build folder.
lugar() {
  local p="$pasta/postgresql"
  if [[ $(id -u) -eq 0 ]]; then
    mkdir -p "$p"
    chown postgres: "$p"
    # The socket's path must stay short (about 100 characters at most).
    if ! runuser -u postgres -- test -w "$p" || ((${#p} > 80)); then
      p="/tmp/norvat-pg-$(echo -n "$pasta" | sha1sum | cut -c1-12)"
      mkdir -p "$p"
      chown postgres: "$p"
      chmod 0755 "$p"
    fi
  else
    mkdir -p "$p"
  fi
  echo "$p"
}

p="$(lugar)"
dados="$p/dados"
servicos="$pasta/pg_service.conf"

case "$acao" in
inicia)
  bin="$(binarios)"
  # The cluster as Debian's pg_createcluster makes it on a machine in
  # C.UTF-8: the C library's locale, no ICU order of its own. The program
  # brings the order of names it needs (its own collation in each database).
  molde="UTF8 C.UTF-8 libc"
  if [[ -f "$dados/PG_VERSION" && "$(cat "$p/molde" 2>/dev/null)" != "$molde" ]]; then
    # A cluster made otherwise by an earlier run: made again.
    como_servidor "$bin/pg_ctl" -D "$dados" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dados"
  fi
  if [[ ! -f "$dados/PG_VERSION" ]]; then
    como_servidor "$bin/initdb" -D "$dados" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
      --locale-provider=libc >"$p/initdb.log" 2>&1 ||
      { cat "$p/initdb.log" >&2; exit 1; }
    echo "$molde" >"$p/molde"
    # A test server: nothing on TCP, no waiting for the disk.
    cat >>"$dados/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$p'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 300
shared_buffers = 128MB
EOF
  fi
  if ! como_servidor "$bin/pg_ctl" -D "$dados" status >/dev/null 2>&1; then
    como_servidor "$bin/pg_ctl" -D "$dados" -l "$p/servidor.log" -w -t 60 start >/dev/null ||
      { cat "$p/servidor.log" >&2; exit 1; }
  fi
  cat >"$servicos" <<EOF
[norvat-teste]
host=$p
user=postgres
dbname=postgres
EOF
  echo "$servicos"
  ;;
para)
  bin="$(binarios)"
  if [[ -f "$dados/PG_VERSION" ]]; then
    como_servidor "$bin/pg_ctl" -D "$dados" -m fast -w stop >/dev/null 2>&1 || true
  fi
  ;;
servico)
  echo "$servicos"
  ;;
*)
  echo "uso: $0 inicia|para|servico <pasta do build>" >&2
  exit 2
  ;;
esac
