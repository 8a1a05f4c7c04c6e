#!/usr/bin/env bash
# Builds the product, creates the demo database when it is missing and runs the report on it: the
# report window on a display, else the default report to demo-report.pdf.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
# Only what runs here: the library (with its translations) and the host program. The tests and the
# benchmarks are built by ./test.sh and bench/run.sh.
cmake --build "$BUILD_DIR" --target est03 est03-host
DEMO_DB=${DEMO_DB:-demo.db}
host="$BUILD_DIR/host/est03-host"
[ -f "$DEMO_DB" ] || "$host" create-db "$DEMO_DB"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" open "$DEMO_DB"
fi
"$host" report "$DEMO_DB" --grouping 0 --sintetico --pdf demo-report.pdf >/dev/null
echo "No display: the stock report of $DEMO_DB (por Linha de Produto, Sintético) is in $(pwd)/demo-report.pdf"
