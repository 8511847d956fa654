#!/usr/bin/env bash
# --dump, a file written at exit: a folder that is not there is refused before
# the run (exit 2); a full disk (no file may grow past 64 KiB; the output goes
# through a pipe, which the limit does not cover) exits 1 with one line and
# leaves no truncated or temporary file.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
run() { "$bin" --headless --save "$dir/p.db" --events "$dir/e.jsonl" "$@"; }

run --frames 600 --dump "$dir/missing/d.json" 2>"$dir/err"
rc=$?
[ "$rc" -eq 2 ] || fail "missing folder: exit $rc"
grep -q '^chainfling: --dump: the folder .* does not exist$' "$dir/err" || fail "missing folder: $(cat "$dir/err")"

( (trap '' XFSZ; ulimit -f 64; run --frames 30 --dump "$dir/d.json"); echo "rc $?" ) 2>&1 | cat >"$dir/out"
grep -q '^rc 1$' "$dir/out" || fail "full disk: $(cat "$dir/out")"
[ "$(grep -c -- '--dump' "$dir/out")" -eq 1 ] || fail "full disk: $(cat "$dir/out")"
ls "$dir" | grep -q '^d\.json' && fail "full disk left $(ls "$dir" | grep '^d\.json')"
run --frames 30 --dump "$dir/d.json" 2>/dev/null || fail "a dump with room failed"
grep -q '"scene":1' "$dir/d.json" || fail "the dump is not whole"
echo "dump failures run ok"
