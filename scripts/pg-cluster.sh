#!/usr/bin/env bash
# A throwaway PostgreSQL server for tests and development: a fresh cluster in a temporary folder,
# listening on a Unix socket inside that folder only (no TCP), run by an unprivileged user.
#
#   scripts/pg-cluster.sh start [DIR]      creates and starts the cluster (in DIR, or a new temporary
#                                          folder) and prints its libpq connection string
#   scripts/pg-cluster.sh stop DIR|CONNINFO   stops the cluster and removes its folder
#   scripts/pg-cluster.sh env DIR|CONNINFO    prints "export EST03_TEST_PG=..." for a running cluster
#
# A developer's shell:  export EST03_TEST_PG="$(scripts/pg-cluster.sh start)"
#                       ...  scripts/pg-cluster.sh stop "$EST03_TEST_PG"
#
# The server trusts every connection on its socket; the socket's folder is readable by the server's user
# only (and by root), so nobody else on the machine reaches it. Its superuser is "est03" and its
# database "est03"; databases of the host side are created beside it.
set -euo pipefail

pg_bin() {
  local dir
  for dir in /usr/lib/postgresql/*/bin; do
    [ -x "$dir/initdb" ] && { echo "$dir"; return; }
  done
  command -v initdb >/dev/null 2>&1 && { dirname "$(command -v initdb)"; return; }
  echo "pg-cluster: PostgreSQL's initdb not found (scripts/install-deps.sh installs it)" >&2
  exit 1
}

# The server must not run as root (PostgreSQL refuses to); root runs it as an unprivileged user.
server_user() {
  if [ "$(id -u)" -ne 0 ]; then id -un
  elif id postgres >/dev/null 2>&1; then echo postgres
  else echo nobody
  fi
}

as_server() {
  local user=$1; shift
  if [ "$(id -un)" = "$user" ]; then "$@"
  else runuser -u "$user" -- "$@"
  fi
}

# A folder given as itself or as the host= of a connection string.
cluster_dir() {
  local arg=${1:-}
  if [ -z "$arg" ]; then echo "pg-cluster: which cluster? (DIR or its connection string)" >&2; exit 2; fi
  if [[ "$arg" == *host=* ]]; then
    arg=${arg#*host=}
    arg=${arg%% *}
    arg=${arg%/socket}
  fi
  if [ ! -d "$arg" ]; then echo "pg-cluster: no folder $arg" >&2; exit 1; fi
  (cd "$arg" && pwd)
}

# Stops the server if one runs and removes what start made, and nothing else: the folder itself goes
# only once it is empty.
teardown() {
  local dir=$1 bin user
  if [ -f "$dir/data/PG_VERSION" ]; then
    bin=$(pg_bin)
    user=$(stat -c %U "$dir/data")
    as_server "$user" "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >/dev/null 2>&1 \
      || as_server "$user" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir/data" "$dir/socket" "$dir/initdb.log" "$dir/server.log"
  rmdir "$dir" 2>/dev/null || true
}

conninfo() { echo "host=$1/socket port=5432 dbname=est03 user=est03"; }

start() {
  local dir=${1:-} bin user
  bin=$(pg_bin)
  user=$(server_user)
  if [ -z "$dir" ]; then dir=$(mktemp -d "${TMPDIR:-/tmp}/est03-pg.XXXXXX")
  else mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
  fi
  if [ -e "$dir/data" ]; then echo "pg-cluster: $dir already holds a cluster" >&2; exit 1; fi
  # Interrupted half-way, it leaves nothing running and nothing behind.
  trap 'teardown "$dir"; exit 1' INT TERM HUP
  mkdir -p "$dir/data" "$dir/socket"
  chmod 700 "$dir" "$dir/socket"
  chown -R "$user" "$dir"
  # C collation sorts text by its bytes, as SQLite does, so both host databases order rows alike;
  # character classes (upper, lower) still know the accented letters of the plant's texts.
  as_server "$user" "$bin/initdb" -D "$dir/data" -U est03 --auth=trust --encoding=UTF8 \
    --lc-collate=C --lc-ctype=C.UTF-8 --lc-messages=C --lc-monetary=C --lc-numeric=C --lc-time=C \
    --no-instructions >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; teardown "$dir"; exit 1; }
  as_server "$user" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir/socket' -c unix_socket_permissions=0700 -c port=5432 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=100 -c shared_buffers=128MB" \
    start >/dev/null \
    || { cat "$dir/server.log" >&2; teardown "$dir"; exit 1; }
  "$bin/psql" -X -q -h "$dir/socket" -p 5432 -U est03 -d postgres -c "CREATE DATABASE est03" >/dev/null \
    || { teardown "$dir"; exit 1; }
  conninfo "$dir"
}

stop() {
  local arg=${1:-}
  [[ "$arg" == *host=* ]] || [ -z "$arg" ] || [ -d "$arg" ] || return 0  # already gone
  teardown "$(cluster_dir "$arg")"
}

case "${1:-}" in
  start) start "${2:-}" ;;
  stop) stop "${2:-}" ;;
  env)
    dir=$(cluster_dir "${2:-}")
    [ -f "$dir/data/PG_VERSION" ] || { echo "pg-cluster: no cluster in $dir" >&2; exit 1; }
    printf "export EST03_TEST_PG='%s'\n" "$(conninfo "$dir")" ;;
  *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
