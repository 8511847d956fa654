#!/usr/bin/env bash
# A 300-frame headless run goes from the splash to the game scene, exits 0,
# saves "first" and writes a scene dump.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --frames 300 --save "$dir/p.db" --dump "$dir/dump.json"
grep -q '"scene":1' "$dir/dump.json" || { echo "dump is not of the game scene"; exit 1; }
first="$(sqlite3 "$dir/p.db" "select value from prefs where key='first'" 2>/dev/null || true)"
if command -v sqlite3 >/dev/null && [ "$first" != "1" ]; then echo "first is '$first', expected 1"; exit 1; fi
set +e
"$bin" --bogus 2>"$dir/err"; rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "bad option exit code $rc"; exit 1; }
[ "$(wc -l <"$dir/err")" -eq 1 ] || { echo "bad option message is not one line"; exit 1; }
echo "headless run ok"
