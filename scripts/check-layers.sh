#!/usr/bin/env bash
# Checks the layering of src/: a folder includes only from its own layer and the layers below it,
#   platform/* -> data -> forms -> report_output -> stock_report -> module,
# and nothing in src/ includes from host/. Prints each include that breaks it; exits 1 if any does.
# usage: scripts/check-layers.sh [SOURCE_DIR]   (default: the repository this script is in)
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/src"

rank() {
  case $1 in
    platform/*) echo 0 ;;
    data) echo 1 ;;
    forms) echo 2 ;;
    report_output) echo 3 ;;
    stock_report) echo 4 ;;
    module) echo 5 ;;
    *) echo -1 ;;
  esac
}

# The layer of a path below src/: platform/db, platform/report, data, ...
layer() {
  case $1 in
    platform/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

broken=0
while IFS=: read -r file line text; do
  target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
  [[ $target == */* ]] || continue  # a file beside the includer (a moc file)
  from=$(layer "$file")
  to=$(layer "$target")
  if [[ $target == host/* ]]; then
    echo "src/$file:$line: includes from host/: $target"
    broken=1
    continue
  fi
  [[ $target == est03/* ]] && continue  # the public header
  from_rank=$(rank "$from")
  to_rank=$(rank "$to")
  if [[ $from_rank -lt 0 || $to_rank -lt 0 ]]; then
    echo "src/$file:$line: $from or $to is no layer of src/: $target"
    broken=1
  elif [[ $to_rank -gt $from_rank ]]; then
    echo "src/$file:$line: $from includes the higher layer $to: $target"
    broken=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' --include='*.c' . \
           | sed 's#^\./##')

if [[ $broken -eq 0 ]]; then
  echo "layers hold: platform/* -> data -> forms -> report_output -> stock_report -> module"
fi
exit $broken
