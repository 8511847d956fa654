#!/usr/bin/env bash
# The save under passing failures, from the outside: too few file descriptors
# and a full disk leave a sound save untouched; a second game on the same save says so and
# never costs the first one its progress; a path that can never hold a save
# exits 2 with one line.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
run() { "$bin" --headless --events "$dir/e.jsonl" "$@"; }

# Too few file descriptors: said, played, the file left byte for byte.
run --frames 30 --save "$dir/p.db" 2>/dev/null || fail "first run failed"
before="$(md5sum <"$dir/p.db")"
(ulimit -n 5; run --bot 1 --save "$dir/p.db") >/dev/null 2>"$dir/err" || fail "run with 5 descriptors failed: $(cat "$dir/err")"
# (Whether even a read-only copy opens depends on the descriptors the caller left open.)
grep -q "cannot be used (.*Too many open files); playing from" "$dir/err" ||
  fail "no word of the failure: $(cat "$dir/err")"
grep -q "was not saved to .*changed entries lost" "$dir/err" || fail "no word at exit of what was not saved: $(cat "$dir/err")"
[ "$(md5sum <"$dir/p.db")" = "$before" ] || fail "the save changed"
ls "$dir" | grep -q corrupt && fail "a sound save was moved aside"

# A full disk at start (no file may grow; the output goes through a pipe, which
# the limit does not cover): said, played from the saved progress, left alone.
(trap '' XFSZ; ulimit -f 0; run --frames 30 --save "$dir/p.db") 2>&1 | cat >"$dir/err"
grep -q "cannot be used (.*File too large); playing from the progress it holds" "$dir/err" ||
  fail "full disk at start: $(cat "$dir/err")"
[ "$(md5sum <"$dir/p.db")" = "$before" ] || fail "the save changed on a full disk"
ls "$dir" | grep -q corrupt && fail "a sound save was moved aside on a full disk"

# Two games on one save: the second plays without saving.
run --bot 3 --save "$dir/g.db" >/dev/null 2>"$dir/first.err" &
first=$!
for _ in $(seq 1 200); do [ -e "$dir/g.db-wal" ] && break; sleep 0.05; done
run --bot 2 --save "$dir/g.db" >/dev/null 2>"$dir/second.err" || fail "second game failed"
wait "$first" || fail "first game failed: $(cat "$dir/first.err")"
grep -q "another game is using it" "$dir/second.err" || fail "second game did not say so: $(cat "$dir/second.err")"
grep -q "progress" "$dir/first.err" && fail "first game complained: $(cat "$dir/first.err")"
attempts="$(sqlite3 "$dir/g.db" "select value from prefs where key = 'attempts'")"
[ "$attempts" = 3 ] || fail "attempts $attempts after the first game's 3 launches"

# Paths that can never hold a save.
touch "$dir/plain"
for path in "$dir" /dev/null "$dir/plain/p.db"; do
  run --frames 2 --save "$path" 2>"$dir/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "--save $path: exit $rc"
  [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "--save $path: $(cat "$dir/err")"
done
echo "save failures run ok"
