#!/usr/bin/env bash
# bench/run.sh engine [LINES]: a synthetic stock report (group footers, a four-column box list of
# eight boxes per line) generated and written to PDF by the engine, against the same pages drawn by
# a bare QPdfWriter loop. Fails when the engine takes more than 1.5 times the bare loop.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/bench/engine/engine_bench" "${1:-10000}" "$out"
