#!/usr/bin/env bash
# Sends a stop signal to a long headless battle once the program has taken over the signal, so the check
# does not depend on how fast the machine starts it, and expects the interrupted summary and exit 128 + 15.
#   stop_signal.sh BINARY BATTLE_FILE
set -uo pipefail
bin=$1 file=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bin" --headless --battle "$file" --seed 4 >"$out" 2>&1 &
pid=$!
real=$(readlink -f "$bin")
caught() {  # SIGTERM (15) in the program's caught-signal mask (not the shell's, before the program starts)
    local mask
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$real" ] || return 1
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
for _ in $(seq 1200); do  # up to two minutes on a loaded machine
    caught && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if ! caught; then
    echo "the program never took over SIGTERM"; kill -KILL "$pid" 2>/dev/null; cat "$out"; exit 1
fi
kill -TERM "$pid"
wait "$pid"
code=$?
cat "$out"
echo "exit=$code"
grep -q '"interrupted":true' "$out" && [ "$code" -eq 143 ]
