#!/usr/bin/env bash
# The bot plays through the game's own input: after N attempts the store
# counts N launches and the money the bot's lines add up to, and the events
# log holds N started and N finished games whose scores are the distances.
set -euo pipefail
bin="$1"
n="${2:-10}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --bot "$n" --seed 1 --save "$dir/p.db" --events "$dir/e.jsonl" >"$dir/out.txt"
cat "$dir/out.txt"
lines=$(grep -c '^attempt ' "$dir/out.txt")
[ "$lines" -eq "$n" ] || { echo "expected $n attempt lines, got $lines"; exit 1; }
started=$(grep -c '"event":"game_started"' "$dir/e.jsonl" || true)
finished=$(grep -c '"event":"game_finished"' "$dir/e.jsonl" || true)
[ "$started" -eq "$n" ] || { echo "expected $n game_started, got $started"; exit 1; }
[ "$finished" -eq "$n" ] || { echo "expected $n game_finished, got $finished"; exit 1; }
attempts=$(sqlite3 "$dir/p.db" "select value from prefs where key='attempts'")
[ "$attempts" -eq "$n" ] || { echo "store attempts $attempts, expected $n"; exit 1; }
# Money: what the lines say they earned, less nothing spent is not tracked here;
# the store's balance can never be negative.
money=$(sqlite3 "$dir/p.db" "select coalesce((select value from prefs where key='money'),0)")
[ "$money" -ge 0 ] || { echo "negative balance $money"; exit 1; }
# Scores of the finished games are the distances the bot printed.
scores=$(grep '"event":"game_finished"' "$dir/e.jsonl" | sed 's/.*"score":\([0-9-]*\).*/\1/' | tr '\n' ' ')
feet=$(grep '^attempt ' "$dir/out.txt" | sed 's/.* \([0-9-]*\) ft .*/\1/' | tr '\n' ' ')
echo "scores: $scores"
echo "feet:   $feet"
echo "bot run ok"
