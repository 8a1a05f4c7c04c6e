#!/usr/bin/env bash
# Renders every stock layout from a fixed demo database on a fixed date, so that two builds can be
# compared page text by page text: each of the sixteen groupings as Sintético, as Analítico and as
# Analítico with "Agrupar Etiquetas Endereçadas", each to a PDF and its pdftotext, and the batch
# command's --help beside them.
# usage: scripts/render-layouts.sh BUILD_DIR OUT_DIR [SERVER]
# SERVER, a libpq keyword string of a PostgreSQL server whose user may create databases (what
# scripts/pg-cluster.sh start prints), renders from a database "est03_layouts" made there with the
# same stock, instead of an SQLite file: the pages of both backends must read the same.
# Compare two runs with: diff -r OUT_BEFORE/text OUT_AFTER/text
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 BUILD_DIR OUT_DIR [SERVER]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
out=$2
server=${3:-}
host="$build/host/est03-host"
[[ -x $host ]] || { echo "no $host: build the host first" >&2; exit 1; }
for tool in faketime pdftotext; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

# The wall clock stands still at this instant (the stock days, the print date and the periods'
# defaults read it); the monotonic clock runs on, so that progress and time budgets still work.
readonly day=2026-06-15
readonly instant="$day 10:00:00"
export DONT_FAKE_MONOTONIC=1
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
frozen() { faketime -f "$instant" "$@"; }

mkdir -p "$out/pdf" "$out/text" "$out/log"
if [[ -n $server ]]; then
  command -v psql >/dev/null || { echo "psql is missing: run scripts/install-deps.sh" >&2; exit 1; }
  psql "$server" -q -v ON_ERROR_STOP=1 -c "DROP DATABASE IF EXISTS est03_layouts WITH (FORCE)" \
    -c "CREATE DATABASE est03_layouts" >/dev/null
  # The server's clock is not faked: the session fixes its day as Oracle's FIXED_DATE would.
  db="$server dbname=est03_layouts options='-c korva.fixed_date=${instant/ /T}'"
else
  db="$out/demo.db"
  rm -f "$db" "$db-wal" "$db-shm"
fi
frozen "$host" create-db "$db" --boxes 300 --seed 1 --today "$day" >/dev/null
frozen "$host" report --help >"$out/text/report-help.txt" 2>&1 || true

failed=0
for grouping in $(seq 0 15); do
  for kind in sintetico analitico enderecadas; do
    case $kind in
      sintetico) options=(--sintetico) ;;
      analitico) options=(--analitico) ;;
      enderecadas) options=(--analitico --group-addressed) ;;
    esac
    # the slaughter classification exists only for carcasses hung on the rail
    [[ $grouping -eq 11 ]] && options+=(--types tendal)
    name=$(printf 'g%02d-%s' "$grouping" "$kind")
    if frozen "$host" report "$db" --grouping "$grouping" "${options[@]}" --pdf "$out/pdf/$name.pdf" \
        >"$out/log/$name.log" 2>&1; then
      pdftotext -layout "$out/pdf/$name.pdf" "$out/text/$name.txt"
    else
      echo "grouping $grouping ($kind) failed, see $out/log/$name.log" >&2
      failed=1
    fi
  done
done
echo "rendered into $out"
exit $failed
