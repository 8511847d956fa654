#!/usr/bin/env bash
# The bot plays through the game's own input: after N attempts the store
# counts N launches and the money the bot's lines add up to, and the events
# log holds N started and N finished games whose scores are the distances.
set -euo pipefail
bin="$1"
n="${2:-10}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
CF_BOT_TRACE=1 "$bin" --headless --bot "$n" --seed 1 --save "$dir/p.db" --events "$dir/e.jsonl" >"$dir/out.txt" \
  2>"$dir/trace.txt"
cat "$dir/out.txt"
lines=$(grep -c '^attempt ' "$dir/out.txt")
[ "$lines" -eq "$n" ] || { echo "expected $n attempt lines, got $lines"; exit 1; }
started=$(grep -c '"event":"game_started"' "$dir/e.jsonl" || true)
finished=$(grep -c '"event":"game_finished"' "$dir/e.jsonl" || true)
[ "$started" -eq "$n" ] || { echo "expected $n game_started, got $started"; exit 1; }
[ "$finished" -eq "$n" ] || { echo "expected $n game_finished, got $finished"; exit 1; }
attempts=$(sqlite3 "$dir/p.db" "select value from prefs where key='attempts'")
[ "$attempts" -eq "$n" ] || { echo "store attempts $attempts, expected $n"; exit 1; }
# Money: every coin the lines say was paid, less every coin they say was spent.
sum() { grep '^attempt ' "$dir/out.txt" | sed "s/.* $1 \([0-9]*\).*/\1/" | awk '{ s += $1 } END { print s + 0 }'; }
paid=$(sum coins)
spent=$(sum spent)
money=$(sqlite3 "$dir/p.db" "select coalesce((select value from prefs where key='money'),0)")
[ "$money" -eq $((paid - spent)) ] || { echo "store money $money, lines say $paid paid - $spent spent"; exit 1; }
# Scores of the finished games: the distance for a landing, 0 for any other ending.
scores=$(grep '"event":"game_finished"' "$dir/e.jsonl" | sed 's/.*"score":\([0-9-]*\).*/\1/' | tr '\n' ' ')
expected=$(grep '^attempt ' "$dir/out.txt" | awk '{ print ($7 == "landed" || $7 == "castle") ? $8 : 0 }' | tr '\n' ' ')
[ "$scores" = "$expected" ] || { echo "event scores '$scores', bot lines say '$expected'"; exit 1; }
# It plays the swing: it lets go mostly on a green gauge (a wait counted from
# the jump let go at the catch, on red, in most attempts).
green=$(grep -o 'gauge red [0-9.]*' "$dir/trace.txt" | awk '$3 <= 0.25' | wc -l)
[ "$green" -ge $((n * 7 / 10)) ] || { echo "only $green of $n releases on a green gauge"; exit 1; }
echo "bot run ok: money $money = $paid - $spent; scores $scores"
