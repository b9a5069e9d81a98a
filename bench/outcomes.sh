#!/usr/bin/env bash
# Blue win rate of a battle file over seeds 1..N, with its 95 % (Wilson) interval:
#   bench/outcomes.sh GAME FILE [N]
set -euo pipefail
game=$1 file=$2 n=${3:-40}
blue=0 red=0 none=0
for seed in $(seq 1 "$n"); do
    # A fresh data folder per run: stored choices (such as the map) would change the battle.
    data=$(mktemp -d)
    w=$(XDG_DATA_HOME=$data "$game" --headless --battle "$file" --seed "$seed" 2>/dev/null | tail -1 | python3 -c 'import json,sys; print(json.loads(sys.stdin.read())["winner"])')
    rm -rf "$data"
    case $w in BlueTeam) blue=$((blue + 1)) ;; RedTeam) red=$((red + 1)) ;; *) none=$((none + 1)) ;; esac
done
python3 - "$blue" "$red" "$none" "$n" <<'PY'
import math, sys
b, r, d, n = map(int, sys.argv[1:])
p, z = b / n, 1.96
c = (p + z * z / (2 * n)) / (1 + z * z / n)
h = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
print(f"runs {n}: blue {b}, red {r}, no winner {d}; blue win rate {p:.3f}, 95 % interval [{c - h:.3f}, {c + h:.3f}]")
PY
