#!/usr/bin/env bash
# Builds the SQL fuzz targets (tests/fuzz) with clang's libFuzzer, ASan and UBSan, and runs each one
# for a bounded time over a seed corpus of the module's own SQL. Skips, saying why, when clang or its
# libFuzzer runtime is missing.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 15 seconds, every target)
# A crash stops the run with a non-zero status; the input that caused it is kept in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_oracle_rewrite fuzz_sql_params fuzz_optional_clauses)
build=${FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzz targets skipped (scripts/install-deps.sh installs it)"
  exit 0
fi
mkdir -p "$build/artifacts"
probe="$build/libfuzzer-probe"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o "$probe" >/dev/null 2>&1; then
  echo "fuzz: clang's libFuzzer runtime is missing, fuzz targets skipped (scripts/install-deps.sh installs it)"
  exit 0
fi

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "${targets[@]}"

seeds=src/stock_report/queries
for target in "${targets[@]}"; do
  corpus=$(mktemp -d)
  log="$build/$target.log"
  echo "fuzz: $target for ${seconds}s"
  status=0
  "$build/$target" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/sql.dict -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 >"$log" 2>&1 ||
    status=$?
  rm -rf "$corpus"
  if [ $status -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: $target failed (status $status); the input is in $build/artifacts/"
    exit $status
  fi
  grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)|DONE" "$log" | sed 's/^/  /'
done
