#!/usr/bin/env bash
# bench/run.sh queries [BOXES]: every grouping's summary query on a generated database of BOXES
# stock rows (default 1,000,000), each over the time of the same statement with SQLite's own functions
# in place of the Oracle built-ins.
# Fails when the worst ratio is above 2, or when a floor does not return the rows of its query.
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
source "$(dirname "$0")/lib/database.sh"
db=$(bench_database "$boxes")
exec "$build/bench/queries/est03_bench_queries" "$db" 2
