#!/usr/bin/env bash
# A hand-edited "level" (0, negative, the largest int) no longer crashes the bot
# or makes it allocate and print a line per level. Bounded memory and output,
# so a regression fails here instead of eating the machine.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for level in 0 -7 2147483647; do
  db="$dir/p$level.db"
  sqlite3 "$db" "create table prefs (key text primary key, type text check (type in ('int','float')), value numeric);
                 insert into prefs values ('level', 'int', $level);"
  out="$( (ulimit -v 4000000; "$bin" --headless --bot 1 --save "$db" --events "$dir/e.jsonl" 2>&1) | head -c 20000)"
  rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] || { echo "level $level: exit $rc"; echo "$out" | head -5; exit 1; }
  lines=$(printf '%s\n' "$out" | wc -l)
  [ "$lines" -le 4 ] || { echo "level $level: $lines lines of output"; exit 1; }
  printf '%s\n' "$out" | grep -q '^attempt 1: level [1-9]' || { echo "level $level: $out"; exit 1; }
done
echo "stored level run ok"
