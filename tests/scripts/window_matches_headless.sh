#!/usr/bin/env bash
# Plays one battle file in a (virtual) window at real-time pace and headless, and compares the world
# hashes of every second: late or dropped frames in the window must not change the battle (the local
# advertising service is off in both, as an advertisement shown pauses the game).
#   window_matches_headless.sh BINARY BATTLE_FILE FRAMES
set -uo pipefail
bin=$1 file=$2 frames=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Each run on a data folder of its own, both empty: what one run stores (the first-game tutorial done) is
# not the other's starting point.
XDG_DATA_HOME=$tmp/window xvfb-run -a "$bin" --ads off --battle "$file" --frames "$frames" --hash-every 1 >"$tmp/w" 2>"$tmp/w.log"; rw=$?
XDG_DATA_HOME=$tmp/headless "$bin" --headless --ads off --battle "$file" --frames "$frames" --hash-every 1 >"$tmp/h" 2>/dev/null; rh=$?
grep '^hash ' "$tmp/w" >"$tmp/hw"
grep '^hash ' "$tmp/h" >"$tmp/hh"
seconds=$(wc -l <"$tmp/hh")
pace=$(grep -o 'window: .*' "$tmp/w.log")
if [ $rw -ne 0 ] || [ $rh -ne 0 ]; then
    echo "exit codes: window $rw, headless $rh"; cat "$tmp/w.log" | tail -5; exit 1
elif [ "$seconds" -eq 0 ]; then
    echo "no hashes printed"; exit 1
elif ! cmp -s "$tmp/hw" "$tmp/hh"; then
    echo "window and headless differ ($pace): $(diff "$tmp/hw" "$tmp/hh" | sed -n 2p)"; exit 1
fi
echo "window matches headless: $seconds seconds identical ($pace)"
