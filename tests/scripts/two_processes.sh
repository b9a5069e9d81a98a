#!/usr/bin/env bash
# Plays one battle file in two processes at once for each seed and compares the world hashes of every
# second: same build + same battle file = same battle.
#   two_processes.sh BINARY BATTLE_FILE SEED...
set -uo pipefail
bin=$1 file=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Each process gets an empty settings store of its own: the stored map, sound switch and tutorial progress
# are part of the battle, and a shared store would let the faster process's first Fight (which finishes the
# tutorial) change what the slower one loads.
status=0
for seed in "$@"; do
    mkdir -p "$tmp/$seed/a" "$tmp/$seed/b"
    XDG_DATA_HOME=$tmp/$seed/a "$bin" --headless --battle "$file" --seed "$seed" --hash-every 1 >"$tmp/a" 2>/dev/null &
    a=$!
    XDG_DATA_HOME=$tmp/$seed/b "$bin" --headless --battle "$file" --seed "$seed" --hash-every 1 >"$tmp/b" 2>/dev/null &
    b=$!
    wait $a; ra=$?
    wait $b; rb=$?
    grep '^hash ' "$tmp/a" >"$tmp/ha"
    grep '^hash ' "$tmp/b" >"$tmp/hb"
    seconds=$(wc -l <"$tmp/ha")
    if [ $ra -ne 0 ] || [ $rb -ne 0 ]; then
        echo "seed $seed: exit codes $ra and $rb"; status=1
    elif [ "$seconds" -eq 0 ]; then
        echo "seed $seed: no hashes printed"; status=1
    elif ! cmp -s "$tmp/ha" "$tmp/hb"; then
        echo "seed $seed: first difference: $(diff "$tmp/ha" "$tmp/hb" | sed -n 2p)"; status=1
    else
        echo "seed $seed: $seconds seconds identical"
    fi
done
exit $status
