#!/usr/bin/env bash
# bench/run.sh lookup [BOXES]: TF_PesquisaGlobal5 over the stock view of a generated database of BOXES
# stock rows (default 1,000,000): time to its first screen of rows over the bare statement's opening
# and first 100 rows. Fails when the ratio is above 3.
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
# The same database as the queries benchmark: made once, again when an older build made it.
source "$(dirname "$0")/lib/database.sh"
db=$(bench_database "$boxes")
exec "$build/bench/lookup/est03_bench_lookup" "$db" 3
