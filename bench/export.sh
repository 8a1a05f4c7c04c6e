#!/usr/bin/env bash
# bench/run.sh export [BOXES]: a summary of one line per box of a generated database of BOXES stock
# rows (default 1,000,000: a million summary rows) to xlsx by the typed export, read forward-only in
# a report run as the window and the batch read a summary, over the time of a bare libxlsxwriter loop
# writing the same values from the same query, with the peak resident memory. Fails when the ratio is
# above 1.5 or the memory above 256 MiB. EST03_BENCH_OUT=DIR keeps the two files there.
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
source "$(dirname "$0")/lib/database.sh"
db=$(bench_database "$boxes")
out=${EST03_BENCH_OUT:-}
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
"$build/bench/export/est03_bench_export" "$db" "$out" 1.5 256
