#!/usr/bin/env bash
# bench/run.sh export [BOXES]: the box list of every box of a generated database of BOXES stock rows
# (default 1,000,000) to xlsx by the typed export, over the time of a bare libxlsxwriter loop writing
# the same values from the same query, with the peak resident memory. Fails when the ratio is above
# 1.5 or the memory above 512 MiB. EST03_BENCH_OUT=DIR keeps the two files there.
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
db="$build/bench-queries-$boxes.db"
# The queries benchmark's database: made again when an older build made it.
if [ ! -f "$db" ] || [ "$db" -ot "$build/host/est03-host" ]; then
  rm -f "$db" "$db.tmp"
  "$build/host/est03-host" create-db "$db.tmp" --boxes "$boxes" --seed 1
  mv "$db.tmp" "$db"
fi
out=${EST03_BENCH_OUT:-}
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
"$build/bench/export/est03_bench_export" "$db" "$out" 1.5 512
