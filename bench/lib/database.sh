# Sourced by the benchmarks: bench_database BOXES prints the path of the generated demo database of
# BOXES stock rows in the bench build, making it first when it is missing or older than the build's
# est03-host (an older build may lack today's indexes and statistics).
bench_database() {
  local boxes=$1
  local build=${BENCH_BUILD_DIR:?run through bench/run.sh}
  local db="$build/bench-queries-$boxes.db"
  if [ ! -f "$db" ] || [ "$db" -ot "$build/host/est03-host" ]; then
    rm -f "$db" "$db.tmp"
    "$build/host/est03-host" create-db "$db.tmp" --boxes "$boxes" --seed 1 >&2
    mv "$db.tmp" "$db"
  fi
  echo "$db"
}
