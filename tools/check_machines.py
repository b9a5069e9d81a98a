#!/usr/bin/env python3
"""Plays the war-machine and hazard scenarios over many seeds through the command line and prints the figures.

    tools/check_machines.py [--game build/release/battle-sandbox] [--seeds 10] [--only machines,wrecks,hazards,mixed]
                            [--machine Panzer,...] [--jobs 1]

Each scenario writes a battle file, runs `battle-sandbox --headless --battle FILE`, reads the JSON summary on
the last line and judges it. The exit status is non-zero when a scenario misses its mark.

- machines: each machine against three Ragdolls 15 units away. It drives (`walked_before_first_shot`: its x
  moves more than 0.3 before its first shot), stops while it fires (`walked_while_firing`: its x spreads less
  than 0.6 from its first shot to its last), fires (`shots` > 0), hurts (`hits` > 0, in all seeds but one at most)
  and the battle ends with a winner.
- wrecks: each machine against five Knights; every machine they destroy leaves its team at once (the battle
  ends then) and its wreck goes 3 s later.
- hazards: a bomb, a land mine and a trap each between two standing teams of three Ragdolls: it goes off once,
  the fighters within its reach are hurt and nobody else is.
- mixed: 2 machines, 2 hazards and 6 humans a side end with a winner within 120 s for all seeds but one at most,
  and the live objects at the end stay within 10 % of their count 5 s into the fight.
"""
import argparse
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from check_creatures import fighters, run

FIGHT_AT = 1.0
MACHINES = ["LazerTurret", "RocketTurret", "TeslaRobo", "Panzer", "Destroyer", "MedievelCannon", "Balista",
            "Trebuchet", "Hwacha"]
# How far a machine may be shoved while it fires (fighters push against it).
STILL = 0.6
JOBS = 1


def run_all(game, battles, workdir):
    """Summaries of (battle, name) pairs in their order, JOBS at a time."""
    with ThreadPoolExecutor(max_workers=JOBS) as pool:
        return list(pool.map(lambda b: run(game, b[0], workdir, b[1]), battles))


def machines(game, seeds, workdir, only=None):
    ok = True
    for machine in only or MACHINES:
        drove = still = fired = hurt = won = 0
        detail = []
        place = [{"item": machine, "x": -7.5, "y": 0}] + [{"item": "Ragdoll", "x": x, "y": 0} for x in (7.5, 8.3, 9.1)]
        battles = [({"seed": seed, "seconds": 120, "fight_at": FIGHT_AT, "after_end": 3.5, "place": place},
                    "%s_%d" % (machine, seed)) for seed in range(1, seeds + 1)]
        for s in run_all(game, battles, workdir):
            m = fighters(s, machine)[0]
            before = m.get("walked_before_first_shot")
            after = m.get("walked_while_firing")
            drove += before is not None and abs(before) > 0.3
            still += after is not None and abs(after) < STILL
            fired += m["shots"] > 0
            hurt += m["hits"] > 0
            won += s["winner"] is not None
            # A wreck goes 3 s after the machine left its team.
            if not m["alive"]:
                ok = ok and m["gone_at"] is not None and abs(m["gone_at"] - m["died_at"] - 3) < 0.1
            detail.append("%s%s%.0f" % (s["winner"][0] if s["winner"] else "-", "" if m["alive"] else "x", s["ended_at"]))
        print("%-15s drove %2d/%d  still while firing %2d/%d  fired %2d/%d  hit %2d/%d  winner %2d/%d  [%s]"
              % (machine, drove, seeds, still, seeds, fired, seeds, hurt, seeds, won, seeds, " ".join(detail)))
        # A Balista's bolts all miss now and then (about 1 battle in 40 on either side of the seeded firing
        # rhythm: the Ragdolls walk in under them and die against its frame), so one battle without a hit is
        # allowed.
        ok = ok and drove == seeds and still == seeds and fired == seeds and hurt >= seeds - 1 and won == seeds
    return ok


def wrecks(game, seeds, workdir):
    """Each machine against five Knights, who overrun some of them. A destroyed machine leaves its team at once
    (the battle ends within a frame or two when it was its side's last member) and its wreck goes 3 s later."""
    destroyed = right = 0
    detail = []
    battles = []
    for machine in MACHINES:
        place = [{"item": machine, "x": -7.5, "y": 0}] + [{"item": "Knight", "x": 7.5 + 0.8 * i, "y": 0} for i in range(5)]
        battles += [({"seed": seed, "seconds": 120, "fight_at": FIGHT_AT, "after_end": 3.5, "place": place},
                     "wreck_%s_%d" % (machine, seed)) for seed in range(1, seeds + 1)]
    for (battle, name), s in zip(battles, run_all(game, battles, workdir)):
        m = s["fighters"][0]
        if m["alive"] or m["died_at"] > s["ended_at"]:  # alive, or struck down after its side had won
            continue
        destroyed += 1
        left = s["winner"] == "RedTeam" and s["ended_at"] - m["died_at"] < 0.05
        gone = m["gone_at"] is not None and abs(m["gone_at"] - m["died_at"] - 3) < 0.05
        right += left and gone
        detail.append("%s:%.2f+%.2f" % (name[6:], m["died_at"], (m["gone_at"] or 0) - m["died_at"]))
    print("wrecks          destroyed %d of %d, left at once and gone 3 s later %d/%d  [%s]"
          % (destroyed, len(battles), right, destroyed, " ".join(detail)))
    return destroyed > 0 and right == destroyed


def hazards(game, seeds, workdir):
    """Standing teams (no Fight) and one hazard between them; the reach is the hazard's blast or bite."""
    blue = [{"item": "Ragdoll", "x": x, "y": 0} for x in (-6.5, -4.5, -2.5)]
    cases = [
        # A bomb dropped onto the ground at x 0 blasts 5 units wide: the Ragdolls 2.5 and 4.5 away on either
        # side are hurt, the two at 6.5 are not.
        ("Bom", {"item": "Bom", "x": 0, "y": 6}, [{"item": "Ragdoll", "x": x, "y": 0} for x in (2.5, 4.5, 6.5)],
         lambda x: abs(x) < 5),
        # A mine on the blue half is set off by the red Ragdoll standing on it; only what is within 1 unit.
        ("Landmine", {"item": "Landmine", "x": 0, "y": 0}, [{"item": "Ragdoll", "x": x, "y": 0} for x in (0.3, 4, 6)],
         lambda x: abs(x) < 1),
        # A trap bites the red Ragdoll standing on it, once.
        ("TrapItem", {"item": "TrapItem", "x": 0, "y": 0}, [{"item": "Ragdoll", "x": x, "y": 0} for x in (0.3, 4, 6)],
         lambda x: abs(x) < 1),
    ]
    ok = True
    for name, hazard, red, within in cases:
        once = right = 0
        place = blue + [hazard] + red
        battles = [({"seed": seed, "seconds": 6, "place": place}, "%s_%d" % (name, seed)) for seed in range(1, seeds + 1)]
        for s in run_all(game, battles, workdir):
            h = s["hazards"][0]
            once += h["went_off"] == 1
            hurt = [f["damage_taken"] > 0 for f in s["fighters"]]
            xs = [p["x"] for p in place if p["item"] == "Ragdoll"]
            right += all(hurt[i] == within(xs[i]) for i in range(len(xs)))
            if name == "TrapItem":
                right -= sum(f["damage_taken"] > 0 for f in s["fighters"]) != 1
        print("%-15s went off once %2d/%d  hurt exactly those within reach %2d/%d" % (name, once, seeds, right, seeds))
        ok = ok and once == seeds and right == seeds
    return ok


def mixed(game, seeds, workdir):
    """2 machines, 2 hazards and 6 humans a side (the machines change with the seed); the live objects at the end
    stay within 10 % of their count 5 s into the fight."""
    humans = ["Ragdoll", "Knight", "Farmer", "Brute", "Sentry", "Bamboo"]
    wins = piled = 0
    ended = []
    battles = []
    for seed in range(1, seeds + 1):
        pair = [MACHINES[seed % len(MACHINES)], MACHINES[(seed + 4) % len(MACHINES)]]
        place = []
        for side in (-1, 1):
            place += [{"item": pair[0], "x": 13 * side, "y": 0}, {"item": pair[1], "x": 17 * side, "y": 0},
                      {"item": "Landmine", "x": 2.5 * side, "y": 0}, {"item": "TrapItem", "x": 4 * side, "y": 0}]
            place += [{"item": item, "x": (6 + 1.1 * i) * side, "y": 0} for i, item in enumerate(humans)]
        battles.append(({"seed": seed, "seconds": 120, "fight_at": FIGHT_AT, "place": place}, "mixed_%d" % seed))
    for s in run_all(game, battles, workdir):
        start, end = s["objects_5s_after_fight"], s["objects"]
        bounded = start is not None and end <= start * 1.1
        wins += s["winner"] is not None and s["ended_at"] <= 120
        piled += not bounded
        ended.append("%s%.0f:%s>%d" % (s["winner"][0] if s["winner"] else "-", s["ended_at"], start, end))
    print("mixed           winner within 120 s %2d/%d  objects piling up %d  [%s]" % (wins, seeds, piled, " ".join(ended)))
    return wins >= seeds - 1 and piled == 0


SCENARIOS = {"machines": machines, "wrecks": wrecks, "hazards": hazards, "mixed": mixed}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "release", "battle-sandbox"))
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--only", default=",".join(SCENARIOS))
    parser.add_argument("--machine", default="", help="with machines: only these machines (comma-separated)")
    parser.add_argument("--jobs", type=int, default=1, help="battles run at once")
    args = parser.parse_args()
    global JOBS
    JOBS = max(1, args.jobs)
    ok = True
    with tempfile.TemporaryDirectory() as workdir:
        for name in args.only.split(","):
            if name not in SCENARIOS:
                sys.exit("unknown scenario %r; known: %s" % (name, ", ".join(SCENARIOS)))
            if name == "machines":
                ok = machines(args.game, args.seeds, workdir, [m for m in args.machine.split(",") if m]) and ok
            else:
                seeds = args.seeds * 2 if name == "mixed" else args.seeds
                ok = SCENARIOS[name](args.game, seeds, workdir) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
