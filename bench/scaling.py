#!/usr/bin/env python3
"""Headless battles of N a side on one core: milliseconds per frame and times real time.

Fighters of mixed characters stand in rows from x = +-3 outwards (0.6 apart, closer for big sides so that
everyone stands within the battlefield, x = -40 to 40), every other one with a melee pick-up in front of it; the battle runs for --seconds (or to the first winner). Each size runs --repeat times and the
median is reported. With --profile the game's own frame timing is read from the summary as well.

  bench/scaling.py [--game build/release/battle-sandbox] [--sizes 5,10,20,50,100,150] [--core 2]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

BLUE = ["Ragdoll", "Farmer", "Brute", "Bamboo", "Knight"]
RED = ["Ragdoll", "Farmer", "Brute", "Sentry", "Knight"]
WEAPONS = ["Sword", "Axe", "Spear", "Hammer"]


def battle(per_side, seconds, seed):
    place = []
    gap = min(0.6, 36.0 / per_side)
    for i in range(per_side):
        x = 3.0 + gap * i
        place.append({"item": BLUE[i % 5], "x": -x, "y": 0})
        place.append({"item": RED[i % 5], "x": x, "y": 0})
        if i % 2 == 0:
            place.append({"item": WEAPONS[(i // 2) % 4], "x": -x + gap / 2, "y": 0})
            place.append({"item": WEAPONS[(i // 2 + 1) % 4], "x": x - gap / 2, "y": 0})
    return {"seed": seed, "seconds": seconds, "fight_at": 1, "place": place}


def run(game, core, path, extra):
    cmd = ["taskset", "-c", str(core), game, "--headless", "--battle", path] + extra
    # A fresh data folder per run: the player's stored choices (such as the map) would change the battle.
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, XDG_DATA_HOME=data)
        start = time.perf_counter()
        out = subprocess.run(cmd, capture_output=True, text=True, check=True, env=env).stdout
        wall = time.perf_counter() - start
    return wall, json.loads(out.strip().splitlines()[-1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default="build/release/battle-sandbox")
    ap.add_argument("--sizes", default="5,10,20,50,100,150")
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--core", type=int, default=2)
    ap.add_argument("--profile", action="store_true", help="also read the game's --profile figures")
    ap.add_argument("--cap", action="store_true", help="pass --cap N so the battle file may place N a side")
    ap.add_argument("--content", help="content folder to run on (--content DIR of the game)")
    args = ap.parse_args()
    tmp = tempfile.mkdtemp()
    empty = os.path.join(tmp, "empty.json")
    with open(empty, "w") as f:
        json.dump({"seconds": 1 / 60, "place": []}, f)
    where = ["--content", args.content] if args.content else []
    startup = statistics.median(run(args.game, args.core, empty, where)[0] for _ in range(args.repeat))
    print(f"start-up and one empty frame: {startup * 1000:.0f} ms", file=sys.stderr)
    print("| a side | ms per frame | times real time | frames | profile median ms | profile p99 ms | rss MB |")
    print("|---|---|---|---|---|---|---|")
    for n in [int(s) for s in args.sizes.split(",")]:
        path = os.path.join(tmp, f"b{n}.json")
        with open(path, "w") as f:
            json.dump(battle(n, args.seconds, 7), f)
        extra = (["--profile"] if args.profile else []) + (["--cap", str(n)] if args.cap else [])
        extra += where
        per_frame, prof = [], []
        for _ in range(args.repeat):
            wall, summary = run(args.game, args.core, path, extra)
            frames = max(1, round(summary["ended_at"] * 60))
            per_frame.append((wall - startup) / frames * 1000)
            if "profile" in summary:
                prof.append(summary["profile"])
        ms = statistics.median(per_frame)
        cells = [str(n), f"{ms:.2f}", f"{1000 / 60 / ms:.1f}", str(frames)]
        if prof:
            cells += [f"{statistics.median(p['frame_ms']['median'] for p in prof):.2f}",
                      f"{statistics.median(p['frame_ms']['p99'] for p in prof):.2f}",
                      f"{statistics.median(p['rss_mb'] for p in prof):.0f}"]
        else:
            cells += ["", "", ""]
        print("| " + " | ".join(cells) + " |", flush=True)


if __name__ == "__main__":
    main()
