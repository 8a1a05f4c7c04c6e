#!/usr/bin/env bash
# bench/run.sh report-pg [BOXES]: bench/run.sh report on a PostgreSQL host database of BOXES stock rows
# (default 1,000,000): the detailed reports "por Linha de Produto" and "por Contrato" to PDF end to end
# against their floors (summary query, one bare query of every listed box, bare PDF loop), bound 3.
# The server: EST03_BENCH_PG, or a throwaway one (bench/lib/pg_database.sh).
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
source "$(dirname "$0")/lib/pg_database.sh"
pg_bench_database "$boxes"
out=$(mktemp -d)
"$build/bench/report/est03_bench_report" "$pg_bench_db" "$out" || { rc=$?; rm -rf "$out"; exit $rc; }
rm -rf "$out"
