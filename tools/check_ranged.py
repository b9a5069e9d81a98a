#!/usr/bin/env python3
"""Battles that show the ranged weapons at work, run through the game's command line.

  duel    for every ranged item (from --list-items): a blue Ragdoll with the item's pick-up one unit in front
          of it, a red Ragdoll 12 units away, Fight at 2 s; the blue one must shoot, land a hit while more than
          3 units from its enemy, and the battle must end with a winner. 10 seeds each.
  crowd   10 v 10 of mixed melee and ranged fighters over 20 seeds: a winner within 120 s in at least 19,
          no friendly damage, and the live objects at the end within 10 % of their count 5 s into the fight.

Usage: tools/check_ranged.py [duel|crowd|all] [--game build/release/battle-sandbox] [--seeds N]
Prints one line per run and a verdict per check; exits non-zero when a check fails.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

GAP = 3


def run(game, battle, folder, name):
    path = os.path.join(folder, name + ".json")
    with open(path, "w") as f:
        json.dump(battle, f)
    out = subprocess.run([game, "--headless", "--battle", path], capture_output=True, text=True, timeout=600)
    lines = [l for l in out.stdout.splitlines() if l.startswith("{")]
    if out.returncode != 0 or not lines:
        raise RuntimeError("%s: exit %d\n%s" % (name, out.returncode, out.stderr[-2000:]))
    return json.loads(lines[-1])


def ranged_items(game):
    out = subprocess.run([game, "--list-items"], capture_output=True, text=True)
    items = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
    if out.returncode == 0 and items:
        return [i.get("name") or i.get("asset") for i in items
                if "ranged" in (i.get("kind"), i.get("category"), i.get("type"))]
    # A build without the listing: the item records themselves.
    root = os.path.join(os.path.dirname(__file__), "..", "content", "items")
    return sorted(n[:-5] for n in os.listdir(root)
                  if json.load(open(os.path.join(root, n))).get("type") == "ranged")


def duel(game, folder, seeds):
    failures = 0
    for item in ranged_items(game):
        good = 0
        for seed in range(1, seeds + 1):
            s = run(game, {"seed": seed, "seconds": 60, "fight_at": 2,
                           "place": [{"item": "Ragdoll", "x": -6, "y": 0}, {"item": item, "x": -5, "y": 0},
                                     {"item": "Ragdoll", "x": 6, "y": 0}]}, folder, "%s-%d" % (item, seed))
            blue = next(f for f in s["fighters"] if f["team"] == "BlueTeam")
            ok = (blue["shots"] > 0 and blue["hits"] > 0 and (blue["first_hit_gap"] or 0) > GAP
                  and s["winner"] is not None)
            good += ok
            print("duel %-15s seed %2d  shots %3d hits %3d first-hit gap %6s winner %-8s ended %6.2f %s"
                  % (item, seed, blue["shots"], blue["hits"], blue["first_hit_gap"], s["winner"], s["ended_at"],
                     "ok" if ok else "FAIL"))
        print("duel %-15s %d/%d" % (item, good, seeds))
        failures += good < seeds
    return failures == 0


MELEE = ["Ragdoll+Sword", "Knight", "Ragdoll+Axe", "Brute", "Ragdoll+Spear"]
RANGED = ["Ragdoll+Bow", "Ragdoll+Rifle", "Ragdoll+Pistol", "Ragdoll+Grenades", "Ragdoll+MagicStaff"]


def crowd_battle(seed):
    place = []
    for side in (-1, 1):
        for i, who in enumerate(MELEE + RANGED):
            x = side * (4 + (i % 5) * 1.5 + (3 if i >= 5 else 0))
            fighter, _, weapon = who.partition("+")
            place.append({"item": fighter, "x": x, "y": 0})
            if weapon:
                place.append({"item": weapon, "x": x - side * 0.6, "y": 0})
    return {"seed": seed, "seconds": 120, "fight_at": 3, "place": place}


def crowd(game, folder, seeds):
    wins = friendly = piled = 0
    for seed in range(1, seeds + 1):
        s = run(game, crowd_battle(seed), folder, "crowd-%d" % seed)
        start, end = s["objects_5s_after_fight"], s["objects"]
        bounded = start is not None and end <= start * 1.1
        wins += s["winner"] is not None
        friendly += s["friendly_damage"] != 0
        piled += not bounded
        shots = sum(f["shots"] for f in s["fighters"])
        hits = sum(f["hits"] for f in s["fighters"])
        print("crowd seed %2d  winner %-8s ended %6.2f friendly %d objects %s -> %d  shots %d hits %d"
              % (seed, s["winner"], s["ended_at"], s["friendly_damage"], start, end, shots, hits))
    print("crowd: %d/%d with a winner, %d with friendly damage, %d with objects piling up" % (wins, seeds, friendly, piled))
    return wins >= seeds - 1 and friendly == 0 and piled == 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("check", nargs="?", default="all", choices=["duel", "crowd", "all"])
    ap.add_argument("--game", default="build/release/battle-sandbox")
    ap.add_argument("--seeds", type=int, default=0)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        ok = True
        if a.check in ("duel", "all"):
            ok &= duel(a.game, folder, a.seeds or 10)
        if a.check in ("crowd", "all"):
            ok &= crowd(a.game, folder, a.seeds or 20)
    print("all checks passed" if ok else "some checks FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
