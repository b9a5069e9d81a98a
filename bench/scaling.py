#!/usr/bin/env python3
"""Headless battles of N a side on one core: milliseconds per frame and times real time.

Fighters of mixed characters are placed by --formation:
  rows     each side in one row from x = +-3 outwards (0.6 apart, closer for big sides so that everyone
           stands within the battlefield, x = -40 to 40), every other one with a melee pick-up in front of it;
  stacked  each side in four rows dropped one above the other, 0.5 apart in height (the dense crowd: 150 a
           side meet as a block), pick-ups as in rows;
  mixed    one row as in rows, but the teams alternate along it, so that each half of the field holds both
           and the fight starts everywhere at once (mirrored: the battle does not depend on the sign of x).
The battle runs for --seconds (or to the first winner). Each size runs --repeat times and the median is
reported. With --profile the game's own frame timing is read from the summary as well (median, p99, max).

  bench/scaling.py [--game build/release/battle-sandbox] [--sizes 5,10,20,50,100,150] [--core 2]
                   [--formation rows|stacked|mixed] [--save DIR]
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


FORMATIONS = ("rows", "stacked", "mixed")
STACKED_ROWS, STACKED_RISE = 4, 0.5


def battle(per_side, seconds, seed, formation="rows"):
    place = []
    rows = STACKED_ROWS if formation == "stacked" else 1
    per_row = -(-per_side // rows)
    gap = min(0.6, 36.0 / per_row)
    for i in range(per_side):
        column, row = i % per_row, i // per_row
        x, y = 3.0 + gap * column, STACKED_RISE * row
        left, right = (BLUE[i % 5], RED[i % 5])
        if formation == "mixed" and i % 2 == 1:
            left, right = RED[i % 5], BLUE[i % 5]
        place.append({"item": left, "x": -x, "y": y})
        place.append({"item": right, "x": x, "y": y})
        if i % 2 == 0:
            place.append({"item": WEAPONS[(i // 2) % 4], "x": -x + gap / 2, "y": y})
            place.append({"item": WEAPONS[(i // 2 + 1) % 4], "x": x - gap / 2, "y": y})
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
    ap.add_argument("--formation", choices=FORMATIONS, default="rows", help="how the sides are placed (rows)")
    ap.add_argument("--save", help="also write each battle file to this folder (b<N>-<formation>.json)")
    args = ap.parse_args()
    tmp = tempfile.mkdtemp()
    empty = os.path.join(tmp, "empty.json")
    with open(empty, "w") as f:
        json.dump({"seconds": 1 / 60, "place": []}, f)
    where = ["--content", args.content] if args.content else []
    startup = statistics.median(run(args.game, args.core, empty, where)[0] for _ in range(args.repeat))
    print(f"start-up and one empty frame: {startup * 1000:.0f} ms", file=sys.stderr)
    print("| a side | ms per frame | times real time | frames | profile median ms | profile p99 ms | profile max ms"
          " | rss MB |")
    print("|---|---|---|---|---|---|---|---|")
    for n in [int(s) for s in args.sizes.split(",")]:
        path = os.path.join(tmp, f"b{n}.json")
        with open(path, "w") as f:
            json.dump(battle(n, args.seconds, 7, args.formation), f)
        if args.save:
            os.makedirs(args.save, exist_ok=True)
            with open(os.path.join(args.save, f"b{n}-{args.formation}.json"), "w") as f:
                json.dump(battle(n, args.seconds, 7, args.formation), f)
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
                      f"{statistics.median(p['frame_ms']['max'] for p in prof):.2f}",
                      f"{statistics.median(p['rss_mb'] for p in prof):.0f}"]
        else:
            cells += ["", "", "", ""]
        print("| " + " | ".join(cells) + " |", flush=True)


if __name__ == "__main__":
    main()
