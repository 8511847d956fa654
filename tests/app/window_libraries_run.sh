#!/usr/bin/env bash
# SDL and libepoxy are opened only when a window is: a headless run (and its
# start-up report) never loads them, and a window without a loadable SDL
# fails with the usual one-line message and exit code 2.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
LD_DEBUG=files "$bin" --headless --frames 20 --save "$dir/p.db" --startup-report >/dev/null 2>"$dir/log"
grep -q "start-up: first game-scene frame" "$dir/log" || { echo "no start-up line"; exit 1; }
if grep -E "file=lib(SDL2|epoxy)" "$dir/log"; then echo "a headless run loaded a window library"; exit 1; fi

mkdir "$dir/lib"
: >"$dir/lib/libSDL2-2.0.so.0"  # not a library: dlopen fails
set +e
DISPLAY="${DISPLAY:-:0}" LD_LIBRARY_PATH="$dir/lib" "$bin" --frames 3 --save "$dir/p.db" 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "window without SDL: exit code $rc"; cat "$dir/err"; exit 1; }
grep -q "cannot open a window" "$dir/err" || { echo "window without SDL: no message"; cat "$dir/err"; exit 1; }
echo "window libraries ok"
