#!/usr/bin/env bash
# The same seed plays the same game: three bot attempts with seed 1, run twice
# from fresh installs, leave the same store, the same events log and the same
# bot lines.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for run in a b; do
  "$bin" --headless --bot 3 --seed 1 --save "$dir/$run.db" --events "$dir/$run.jsonl" >"$dir/$run.txt"
  sqlite3 "$dir/$run.db" "select key, value from prefs order by key" >"$dir/$run.prefs"
done
[ -s "$dir/a.prefs" ] && [ -s "$dir/a.jsonl" ] || { echo "the first run left no store or no events"; exit 1; }
for part in prefs jsonl txt; do
  diff "$dir/a.$part" "$dir/b.$part" >"$dir/diff" || { echo "the two runs differ in $part:"; head -20 "$dir/diff"; exit 1; }
done
echo "same seed, same game: $(wc -l <"$dir/a.prefs") store keys, $(wc -l <"$dir/a.jsonl") events"
