#!/usr/bin/env bash
# bench/run.sh report [BOXES]: the detailed report ("Analítico", "Agrupar Etiquetas Endereçadas") of
# "por Linha de Produto" and "por Contrato" to PDF on a generated database of BOXES stock rows
# (default 1,000,000), against its floors: the summary query, one bare query of every listed box,
# and a bare QPdfWriter loop of the same pages. Fails when end to end is above 3 times the floors,
# the peak resident memory above 512 MiB, or the first page later than a tenth of the whole. It also
# times the preview's find against the generation: the page texts indexed as they are made (fails
# above a tenth of it) and one label number searched over all the pages (above a hundredth).
set -euo pipefail
boxes=${1:-1000000}
build=${BENCH_BUILD_DIR:?run through bench/run.sh}
source "$(dirname "$0")/lib/database.sh"
db=$(bench_database "$boxes")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/bench/report/est03_bench_report" "$db" "$out"
