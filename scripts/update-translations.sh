#!/usr/bin/env bash
# Brings the texts of the sources (tr() and QCoreApplication::translate()) into the Spanish and
# English translation files; translate the new entries in Linguist or by hand afterwards.
# The captions of the report layouts (src/stock_report/layouts/*.json) are texts too: lupdate cannot
# read JSON, so they are handed to it as marks of the context "StockLayouts" in a scratch file.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 - src/stock_report/layouts/*.json > "$scratch/layout_captions.cpp" <<'PY'
import json, sys

def captions(node):
    if isinstance(node, dict):
        if node.get("type") == "label" and node.get("text"):
            yield node["text"]
        if node.get("pageDescription"):
            yield node["pageDescription"]
        for value in node.values():
            yield from captions(value)
    elif isinstance(node, list):
        for value in node:
            yield from captions(value)

seen = set()
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        for text in captions(json.load(f)):
            if text not in seen:
                seen.add(text)
                print("QT_TRANSLATE_NOOP(\"StockLayouts\", %s);" % json.dumps(text, ensure_ascii=False))
PY
for language in es en; do
  "$LUPDATE" -locations none -no-obsolete -source-language pt_BR -target-language "$language" \
    src "$scratch/layout_captions.cpp" -ts "translations/est03_${language}.ts"
done
