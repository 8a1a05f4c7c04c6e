#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   ./test.sh              the plain build, in build/
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/; leaks are
#                          reported too, and any finding fails the test that made it
set -euo pipefail
cd "$(dirname "$0")"

sanitize=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: ./test.sh [--sanitize]" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
if [ "$sanitize" -eq 1 ]; then
  BUILD_DIR=${BUILD_DIR:-build-asan}
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DEST03_SANITIZE=ON
  # Leaks of the system libraries below us (fonts, D-Bus, GLib) are theirs: scripts/lsan.supp lists them.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  BUILD_DIR=${BUILD_DIR:-build}
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DEST03_SANITIZE=OFF
fi
cmake --build "$BUILD_DIR"
# The PostgreSQL host tests run on a throwaway server of their own, stopped however this script ends;
# a server given in EST03_TEST_PG is used instead.
if [ -z "${EST03_TEST_PG:-}" ]; then
  pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/est03-pg.XXXXXX")
  trap 'scripts/pg-cluster.sh stop "$pg_dir"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  EST03_TEST_PG=$(scripts/pg-cluster.sh start "$pg_dir")
fi
export EST03_TEST_PG
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 900
# The SQL parsers under libFuzzer for a bounded time (three targets, 15 seconds each).
scripts/fuzz.sh 15
