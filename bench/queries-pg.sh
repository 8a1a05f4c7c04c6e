#!/usr/bin/env bash
# bench/run.sh queries-pg [BOXES]: every grouping's summary query on a PostgreSQL host database of BOXES
# stock rows (default 1,000,000), each over the time of its bare statement run with libpq alone.
# The server is EST03_BENCH_PG (a libpq connection string naming a server where the database
# est03_bench_BOXES may be created and kept), or a throwaway one started here and stopped at the end.
# Fails when the worst ratio is above 2, or when a floor does not return the rows of its query.
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
root=$(cd "$(dirname "$0")/.." && pwd)
server=${EST03_BENCH_PG:-}
if [ -z "$server" ]; then
  pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/est03-pg.XXXXXX")
  trap '"$root/scripts/pg-cluster.sh" stop "$pg_dir"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  server=$("$root/scripts/pg-cluster.sh" start "$pg_dir")
fi
db="$server dbname=est03_bench_$boxes"
if ! "$build/host/est03-host" info "$db" >/dev/null 2>&1; then
  "$build/host/est03-host" create-db "$db" --boxes "$boxes" --seed 1 >&2
fi
"$build/bench/queries_pg/est03_bench_queries_pg" "$db" 2
