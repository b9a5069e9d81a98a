#!/usr/bin/env python3
"""Plays one battle file at normal and at double speed for several seeds and compares them: the worst torso tilt
before Fight and the game time the battle took. Double speed must play the same battle, only faster.
    tools/speed_check.py [battle file] [seeds]     (default tests/data/battles/mixed_5v5.json, 10 seeds)"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
EXE = os.path.join(ROOT, "build", "release", "battle-sandbox")


# The stored map would change the battlefield between runs: every run gets an empty data folder.
DATA = tempfile.mkdtemp(prefix="speed-check-")


def run(battle):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(battle, f)
    try:
        out = subprocess.run([EXE, "--headless", "--battle", f.name], capture_output=True, text=True,
                             check=True, env=dict(os.environ, XDG_DATA_HOME=DATA))
    finally:
        os.unlink(f.name)
    return json.loads(out.stdout.strip().splitlines()[-1])


def main():
    base = json.load(open(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests/data/battles/mixed_5v5.json")))
    seeds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    fight_at = base.get("fight_at", 2.0)
    totals = {1: 0.0, 2: 0.0}
    worst_ratio, worst_tilt = 1.0, 0.0
    for seed in range(1, seeds + 1):
        row = []
        for speed in (1, 2):
            battle = dict(base, seed=seed)
            if speed == 2:
                battle["taps"] = [{"at": 0.05, "ui": "SpeedButton"}]
            standing = run(dict(battle, seconds=fight_at - 0.05))
            tilt = max(f["max_tilt_deg"] for f in standing["fighters"])
            ended = run(battle)["ended_at"]
            totals[speed] += ended
            worst_tilt = max(worst_tilt, tilt)
            row.append("%sx: tilt %5.1f, %5.1f s" % (speed, tilt, ended))
        ratio = float(row[1].split(",")[1].split()[0]) / float(row[0].split(",")[1].split()[0])
        worst_ratio = max(worst_ratio, ratio, 1 / ratio)
        print("seed %2d  %s  %s  ratio %.2f" % (seed, row[0], row[1], ratio))
    mean_ratio = totals[2] / totals[1]
    print("mean duration 1x %.1f s, 2x %.1f s (ratio %.2f); worst tilt before Fight %.1f; worst single ratio %.2f"
          % (totals[1] / seeds, totals[2] / seeds, mean_ratio, worst_tilt, worst_ratio))
    return 0 if worst_tilt < 15 and 1 / 1.5 <= mean_ratio <= 1.5 else 1


if __name__ == "__main__":
    sys.exit(main())
