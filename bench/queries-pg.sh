#!/usr/bin/env bash
# bench/run.sh queries-pg [BOXES]: every grouping's summary query on a PostgreSQL host database of BOXES
# stock rows (default 1,000,000), each over the time of the same summary in the server's own terms
# (COALESCE, CASE, casts in place of the Oracle built-ins) run with libpq alone.
# The server: EST03_BENCH_PG, or a throwaway one (bench/lib/pg_database.sh).
# Fails when the worst ratio is above 2, or when a floor does not return the rows of its query.
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
source "$(dirname "$0")/lib/pg_database.sh"
pg_bench_database "$boxes"
"$build/bench/queries_pg/est03_bench_queries_pg" "$pg_bench_db" 2
