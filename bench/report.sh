#!/usr/bin/env bash
# bench/run.sh report [BOXES]: the detailed report ("Analítico", "Agrupar Etiquetas Endereçadas") of
# "por Linha de Produto" and "por Contrato" to PDF on a generated database of BOXES stock rows
# (default 1,000,000), against its floors: the summary query, one bare query of every listed box,
# and a bare QPdfWriter loop of the same pages. Fails when end to end is above 3 times the floors,
# the peak resident memory above 1 GiB, or the first page later than a tenth of the whole.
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
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/bench/report/est03_bench_report" "$db" "$out"
