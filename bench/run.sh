#!/usr/bin/env bash
# bench/run.sh NAME [ARGS...]: builds the project in release mode and runs one benchmark.
# Each benchmark prints ratios measured in the same run and exits non-zero when its bound is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:-}
if [ -z "$name" ] || [ ! -f "$root/bench/$name.sh" ]; then
  echo "usage: bench/run.sh NAME [ARGS...]   (NAME: $(cd "$root/bench" && ls *.sh | grep -v '^run.sh$' | sed 's/\.sh$//' | tr '\n' ' '))" >&2
  exit 2
fi
shift
"$root/scripts/install-deps.sh"
export BENCH_BUILD_DIR=${BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$BENCH_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BENCH_BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
exec bash "$root/bench/$name.sh" "$@"
