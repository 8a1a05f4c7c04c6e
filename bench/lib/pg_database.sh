# Sourced by the PostgreSQL benchmarks: pg_bench_database BOXES prints the connection string of a
# demo database of BOXES stock rows, made when missing. The server is EST03_BENCH_PG (a libpq keyword
# string naming a server where est03_bench_BOXES may be created and kept), or else a throwaway one
# started here and stopped when the benchmark's shell exits (call it outside a subshell).
pg_bench_database() {
  local boxes=$1
  local build=${BENCH_BUILD_DIR:?run through bench/run.sh}
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  local server=${EST03_BENCH_PG:-}
  if [ -z "$server" ]; then
    pg_bench_dir=$(mktemp -d "${TMPDIR:-/tmp}/est03-pg.XXXXXX")
    trap '"'"$root"'/scripts/pg-cluster.sh" stop "$pg_bench_dir"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    server=$("$root/scripts/pg-cluster.sh" start "$pg_bench_dir")
  fi
  pg_bench_db="$server dbname=est03_bench_$boxes"
  if ! "$build/host/est03-host" info "$pg_bench_db" >/dev/null 2>&1; then
    "$build/host/est03-host" create-db "$pg_bench_db" --boxes "$boxes" --seed 1 >&2
  fi
}
