#!/usr/bin/env bash
# Brings the texts of the sources (tr() and QCoreApplication::translate()) into the Spanish and
# English translation files; translate the new entries in Linguist or by hand afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
for language in es en; do
  "$LUPDATE" -locations none -no-obsolete -source-language pt_BR -target-language "$language" \
    src -ts "translations/est03_${language}.ts"
done
