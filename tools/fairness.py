#!/usr/bin/env python3
"""Plays every fighting item against its own mirror image, in both placement orders, and prints the blue win rates.

    tools/fairness.py [--binary build/release/battle-sandbox] [--seeds 100] [--only Sword,Wolf] [--units DIR]
                      [--jobs 4]

For each item of `--list-items` that can fight on its own or on a Ragdoll (characters with a Sword, every melee
and ranged weapon on a Ragdoll, shields and rides with a Sword, machines, pets, titans; `--only custom:NAME` a
player's own unit from `--units DIR`) it writes two battle files
holding an army and its exact mirror image: fighters from x = +-4 outwards 1.5 apart, each with its pick-ups half
a unit in front of it (machines from +-7, so that they drive into their firing distance). "blue first" lists the blue placements first, "red first" the red ones. Each file is played
with N seeds through `--battle FILE --runs N`. The rate is blue's share of the decisive battles (draws left out
and shown); its 95 % Wilson interval beside it. The exit status is 1 when a rate lies outside 35-65 % (or no
battle of an order was decisive), 2 when the game could not be run.
"""
import argparse
import json
import math
import os
import sys

from battle_runs import (FIGHT_AT, SECONDS, add_run_options, battle_folder, check_run_options, cpus_for,
                         fighter_of, fighting_items, play, wilson)

LOW, HIGH = 0.35, 0.65
FIRST_X, SPACING = 4.0, 1.5
# Machines start further apart than they fire from, and drive into their firing distance as they would in a
# battle. A rocket turret lobs at a fixed angle and speed, so its rockets come down about its stopping distance
# (11) away and fly over a machine standing 8 units off: placed at +-4 it never stops firing and never hits.
FIRST_X_BY_KIND = {"machine": 7.0}

# Fighters a side by kind: big ones stand alone, so the 1.5 spacing never makes two overlap.
ARMY_SIZE = {"character": 3, "stabbing": 3, "ranged": 3, "shield": 3, "equipment": 3, "armor": 3,
             "riseAnimal": 2, "custom": 2, "Pet": 2, "machine": 1, "Tian": 1}


def mirror_battle(item, blue_first, seed=1):
    """The battle file for one item: its army on the left for blue, the mirror image on the right for red."""
    parts = fighter_of(item)
    sides = []
    for side in (-1, 1):  # -1 blue (left half), +1 red
        place = []
        for i in range(ARMY_SIZE[item["kind"]]):
            x = side * (FIRST_X_BY_KIND.get(item["kind"], FIRST_X) + SPACING * i)
            for name, ahead, y in parts:
                place.append({"item": name, "x": round(x - side * ahead, 3), "y": y})
        sides.append(place)
    blue, red = sides
    return {"seed": seed, "seconds": SECONDS, "fight_at": FIGHT_AT, "place": blue + red if blue_first else red + blue}


def judge(blue, red):
    """The rate over decisive battles, its interval, and whether it lies inside the band."""
    n = blue + red
    rate = blue / n if n else float("nan")
    lo, hi = wilson(blue, n)
    return rate, (lo, hi), n > 0 and LOW <= rate <= HIGH


def cell(counts):
    blue, red, draws = counts
    rate, (lo, hi), ok = judge(blue, red)
    text = "  n/a          " if math.isnan(rate) else "%4.0f%% [%2.0f-%3.0f]" % (100 * rate, 100 * lo, 100 * hi)
    return "%s d%-3d%s" % (text, draws, "" if ok else " !"), ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_run_options(parser, 100, "seeds per item and order")
    args = parser.parse_args()
    check_run_options(parser, args)
    _, fighting = fighting_items("fairness", args.binary, args.only, units=args.units)

    cpus = cpus_for(args.jobs)
    print("blue win rate over decisive battles, 95 %% Wilson interval, dN = draws; %d seeds; band %d-%d %%"
          % (args.seeds, 100 * LOW, 100 * HIGH))
    print("%-16s %-26s %-26s" % ("item", "blue first", "red first"), flush=True)
    failed = []
    with battle_folder("fairness", args.keep) as folder:
        for item in fighting:
            cells = []
            for order, blue_first in (("blue_first", True), ("red_first", False)):
                path = os.path.join(folder, "%s_%s.json" % (item["name"], order))
                with open(path, "w") as f:
                    json.dump(mirror_battle(item, blue_first), f)
                cells.append(cell(play(args.binary, path, args.seeds, cpus, args.units)))
            print("%-16s %-26s %-26s" % (item["name"], cells[0][0], cells[1][0]), flush=True)
            if not (cells[0][1] and cells[1][1]):
                failed.append(item["name"])
    if failed:
        print("outside %d-%d %%: %s" % (100 * LOW, 100 * HIGH, ", ".join(failed)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
