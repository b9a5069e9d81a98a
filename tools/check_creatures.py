#!/usr/bin/env python3
"""Plays the creature scenarios over many seeds through the command line and prints the figures.

    tools/check_creatures.py [--game build/release/battle-sandbox] [--seeds 10] [--only titan,pets,ride,six]

The 6 v 6 battle runs twice as many seeds as the others.

Each scenario writes a battle file, runs `battle-sandbox --headless --battle FILE`, reads the JSON summary on
the last line and judges it. The exit status is non-zero when a scenario misses its mark.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

FIGHT_AT = 1.0


def run(game, battle, workdir, name):
    path = os.path.join(workdir, name + ".json")
    with open(path, "w") as f:
        json.dump(battle, f)
    out = subprocess.run([game, "--headless", "--battle", path], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise RuntimeError("%s: %s" % (name, (out.stdout + out.stderr).strip().splitlines()[-1:]))
    return json.loads(out.stdout.strip().splitlines()[-1])


def fighters(summary, item):
    return [f for f in summary["fighters"] if f["item"] == item]


def big_fighters(game, seeds, workdir):
    """A titan and a toilet monster each against three Ragdolls standing within its range."""
    ok = True
    for big in ("Titan", "ToiletMonster"):
        far_hits = wins = 0
        for seed in range(1, seeds + 1):
            place = [{"item": big, "x": -3, "y": 0}] + [{"item": "Ragdoll", "x": x, "y": 0} for x in (4.5, 5.3, 6.1)]
            # Early: the Ragdolls have not yet closed in; was any of them hurt, all still more than 3 away?
            early = run(game, {"seed": seed, "seconds": FIGHT_AT + 1.6, "fight_at": FIGHT_AT, "place": place},
                        workdir, "%s_early_%d" % (big, seed))
            reds = fighters(early, "Ragdoll")
            hurt = any(f["damage_taken"] > 0 for f in reds)
            away = all(abs(p["x"] + f["walked"] - (-3)) > 3 for p, f in zip(place[1:], reds))
            far_hits += hurt and away
            full = run(game, {"seed": seed, "seconds": 90, "fight_at": FIGHT_AT, "place": place},
                       workdir, "%s_full_%d" % (big, seed))
            dead = sum(not f["alive"] for f in fighters(full, "Ragdoll"))
            wins += full["winner"] == "BlueTeam" or dead >= 1
        print("%-14s hurt a Ragdoll more than 3 units away: %d/%d; won or killed one: %d/%d"
              % (big, far_hits, seeds, wins, seeds))
        ok = ok and far_hits == seeds and wins == seeds
    return ok


def pets(game, seeds, workdir):
    """A wolf, a dragon and an eagle each against a Ragdoll 12 units away."""
    ok = True
    for pet in ("Wolf", "Dragon", "Eagle"):
        hurt = won = 0
        heights = []
        for seed in range(1, seeds + 1):
            place = [{"item": pet, "x": -6, "y": 3 if pet == "Eagle" else 0}, {"item": "Ragdoll", "x": 6, "y": 0}]
            s = run(game, {"seed": seed, "seconds": 120, "fight_at": FIGHT_AT, "place": place},
                    workdir, "%s_%d" % (pet, seed))
            me = fighters(s, pet)[0]
            hurt += me["damage_dealt"] > 0
            won += s["winner"] is not None
            heights.append(me["mean_height"])
        mean = sum(heights) / len(heights)
        # Flying means the mean height stays well above a walker's (a walker's body rests on the ground).
        flies = min(heights) > 1.0
        print("%-14s dealt damage: %d/%d; ended with a winner: %d/%d; mean height %.2f (lowest %.2f)%s"
              % (pet, hurt, seeds, won, seeds, mean, min(heights), ", flies" if flies else ""))
        ok = ok and hurt == seeds and won == seeds and flies == (pet == "Eagle")
    return ok


def ride(game, seeds, workdir):
    """A blue Ragdoll with its horse 2 units in front and a red Ragdoll 14 units away, against the same Ragdoll
    on foot from where the horse stood: the rider must get on and be further along after the same time."""
    ok = True
    mounted = further = 0
    gains = []
    horizon = {"seconds": 4 + 2.5, "fight_at": 4}  # time to get on before the fight, then 2.5 s of riding
    for seed in range(1, seeds + 1):
        red = {"item": "Ragdoll", "x": 4, "y": 0}
        rider = run(game, dict(horizon, seed=seed, place=[{"item": "Ragdoll", "x": -10, "y": 0},
                                                          {"item": "Horse", "x": -8, "y": 0}, red]),
                    workdir, "ride_%d" % seed)
        walker = run(game, dict(horizon, seed=seed, place=[{"item": "Ragdoll", "x": -8, "y": 0}, red]),
                     workdir, "foot_%d" % seed)
        r = next(f for f in rider["fighters"] if f["team"] == "BlueTeam")
        w = next(f for f in walker["fighters"] if f["team"] == "BlueTeam")
        mounted += r["mounted"] is True
        gain = (-10 + r["walked"]) - (-8 + w["walked"])
        gains.append(gain)
        further += gain > 0
    print("ride           mounted: %d/%d; further along than on foot: %d/%d (by %.2f to %.2f units)"
          % (mounted, seeds, further, seeds, min(gains), max(gains)))
    return mounted == seeds and further == seeds


def six_a_side(game, seeds, workdir):
    """Six humans a side, one of them mounted, with a pet and a titan each, for 120 s."""
    humans = ["Ragdoll", "Farmer", "Brute", "Bamboo", "Knight", "Ragdoll"]
    won = 0
    ends = []
    for seed in range(1, seeds + 1):
        place = []
        for side in (-1, 1):
            for i, h in enumerate(humans):
                place.append({"item": h, "x": side * (8 + 1.2 * i), "y": 0})
            place.append({"item": "Horse", "x": side * 6.2, "y": 0})  # two units in front of the first human
            place.append({"item": "Sword", "x": side * 10.5, "y": 0})
            place.append({"item": ("Wolf", "Eagle", "Dragon")[seed % 3], "x": side * 14, "y": 3 if seed % 3 == 1 else 0})
            place.append({"item": ("Titan", "ToiletMonster")[seed % 2], "x": side * 4, "y": 0})
        s = run(game, {"seed": seed, "seconds": 120, "fight_at": 4, "place": place}, workdir, "six_%d" % seed)
        won += s["winner"] is not None
        ends.append("%s@%.0f" % ((s["winner"] or "none")[0], s["ended_at"]))
    print("6 v 6          ended with a winner within 120 s: %d/%d (%s)" % (won, seeds, " ".join(ends)))
    return won >= seeds - 1


SCENARIOS = {"titan": big_fighters, "pets": pets, "ride": ride, "six": six_a_side}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "release", "battle-sandbox"))
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--only", default=",".join(SCENARIOS))
    args = parser.parse_args()
    ok = True
    with tempfile.TemporaryDirectory() as workdir:
        for name in args.only.split(","):
            if name not in SCENARIOS:
                sys.exit("unknown scenario %r; known: %s" % (name, ", ".join(SCENARIOS)))
            seeds = args.seeds * 2 if name == "six" else args.seeds
            ok = SCENARIOS[name](args.game, seeds, workdir) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
