#!/usr/bin/env bash
# What --input refuses, from the outside, with bounded memory and output: a
# device that never ends, a folder, a script over 1 MiB, bad lines (one error
# line each, no control bytes). And a --bot large enough to overflow the old
# frame limit still plays.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
run() { (ulimit -v 4000000; "$bin" --headless --frames 5 --save "$dir/p.db" --events "$dir/e.jsonl" "$@" 2>&1) | head -c 100000; }

head -c 1048577 /dev/zero | tr '\0' '#' >"$dir/big.txt"
printf '0.1 press 10 10 junk\n1move 10 10\n# fine\n1 press 1 1 99999999999\n2 press \033[2J\007 5\n' >"$dir/bad.txt"
for input in /dev/zero "$dir" "$dir/big.txt" "$dir/bad.txt"; do
  out="$(run --input "$input")"
  rc=${PIPESTATUS[0]}
  [ "$rc" -eq 2 ] || fail "--input $input: exit $rc: $out"
  printf '%s' "$out" | grep -q "^chainfling: --input: $input: " || fail "--input $input: $out"
  if printf '%s' "$out" | LC_ALL=C grep -q '[[:cntrl:]]'; then fail "--input $input: control bytes in: $out"; fi
done
lines="$(run --input "$dir/bad.txt" | wc -l)"
[ "$lines" -eq 4 ] || fail "bad.txt: $lines error lines, expected one per bad line (4)"

out="$( (ulimit -v 4000000; timeout 60 "$bin" --headless --bot 298262 --save "$dir/b.db" --events "$dir/e.jsonl" 2>/dev/null) | head -1)"
printf '%s' "$out" | grep -q '^attempt 1: ' || fail "--bot 298262 played nothing: '$out'"
echo "input file run ok"
