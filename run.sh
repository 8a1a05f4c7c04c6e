#!/usr/bin/env bash
# Builds the product, creates the demo database when it is missing and runs the report on it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD_DIR"
DEMO_DB=${DEMO_DB:-demo.db}
host="$BUILD_DIR/host/est03-host"
[ -f "$DEMO_DB" ] || "$host" create-db "$DEMO_DB"
exec "$host" info "$DEMO_DB"
