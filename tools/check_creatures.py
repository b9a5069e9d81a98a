#!/usr/bin/env python3
"""Plays the creature scenarios over many seeds through the command line and prints the figures.

    tools/check_creatures.py [--game build/release/battle-sandbox] [--seeds 10] [--only titan,pets,...]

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


SCENARIOS = {"titan": big_fighters, "pets": pets}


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
            ok = SCENARIOS[name](args.game, args.seeds, workdir) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
