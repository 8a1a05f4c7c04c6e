#!/usr/bin/env bash
# bench/run.sh queries [BOXES]: every grouping's summary query on a generated database of BOXES
# stock rows (default 1,000,000), each over the time of a bare aggregate of the stock view.
# Fails when the worst ratio is above 5.
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
db="$build/bench-queries-$boxes.db"
# A database made by an older build may lack today's indexes and statistics: make it again.
if [ ! -f "$db" ] || [ "$db" -ot "$build/host/est03-host" ]; then
  rm -f "$db" "$db.tmp"
  "$build/host/est03-host" create-db "$db.tmp" --boxes "$boxes" --seed 1
  mv "$db.tmp" "$db"
fi
exec "$build/bench/queries/est03_bench_queries" "$db" 5
