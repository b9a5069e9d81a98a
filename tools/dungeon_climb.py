#!/usr/bin/env python3
"""How hard each dungeon level is: random armies the player could afford there, played against the level.

  tools/dungeon_climb.py [--armies 40] [--seeds 3] [--levels 1-12] [--max-rise 10] [--draw-seed 1]
                         [--binary PATH] [--content DIR] [--jobs N] [--keep DIR]

For every level it draws `--armies` random blue armies within the level's coins and open categories (see
`random_army`), plays each through `--battle FILE --runs SEEDS` and prints the blue win rate over all those
battles with its 95 % Wilson interval. Difficulty must climb: the win rate may never rise by more than
`--max-rise` points from one level to the next. Exits 1 when it does, 2 when the game cannot be run.
The armies come from `--draw-seed`, so a re-run on the same build and content plays the same battles.
`--content DIR` plays another content folder (its levels and items), as written by
`tools/make_dungeon_levels.py --content DIR` for a calibration.
"""
import argparse
import json
import os
import random
import statistics
import sys

import battle_runs

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# An item's kind and the dungeon category that sells it (the tap path refuses a locked one).
CATEGORY = {"character": "character", "stabbing": "stabling", "ranged": "ranged", "armor": "armor",
            "shield": "shield", "machine": "machine", "Pet": "pet", "riseAnimal": "ride"}
UNITS = ("character", "Pet", "machine")
# What a human holds of each kind: one weapon (melee or ranged), one shield, one armour, one ride.
SLOT = {"stabbing": "hand", "ranged": "hand", "shield": "shield", "armor": "armor", "riseAnimal": "ride"}
FLYERS = ("Eagle", "Dragon")
ARMED = ("Archer",)  # characters that come with their own weapon: another would take its place
TEAM_CAP = 20
SPACING = 1.3       # between blue units, from the front (x = -3) backwards
SECONDS = 90.0      # a battle still going then is a draw
WALK_TO_KIT = 4.0   # time after the level has set up for the humans to take their pick-ups


def levels(folder):
    """(name, coins, open categories, number of red actors) of every level, in play order."""
    out = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name)) as f:
            doc = json.load(f)
        level = next(c for c in doc["components"] if c["type"] == "DungeonLevel")
        out.append((name[:-5], level["levelCoin"], level["unlockCategories"], len(level["actors"])))
    return out


def shop(catalogue, categories):
    """The items of the item list a player can buy in a level with these open categories and that fight."""
    return [i for i in catalogue
            if i["kind"] in CATEGORY and CATEGORY[i["kind"]] in categories and isinstance(i.get("price"), int)]


def random_army(rng, items, coins):
    """A random army the purse affords: items are drawn one at a time, uniformly from those that still fit
    (a unit while the team has room; a weapon, shield, armour or ride while some human has that hand free,
    and it goes to the latest such human), until nothing fits. Returns the placements and the coins left."""
    units, place = [], []
    while True:
        fits = []
        for item in items:
            if item["price"] > coins:
                continue
            if item["kind"] in UNITS:
                if len(units) < TEAM_CAP:
                    fits.append(item)
            elif any(u["kind"] == "character" and SLOT[item["kind"]] not in u["slots"] for u in units):
                fits.append(item)
        if not fits:
            return place, coins
        item = rng.choice(fits)
        coins -= item["price"]
        if item["kind"] in UNITS:
            x = -3.0 - SPACING * len(units)
            units.append({"kind": item["kind"], "x": x, "slots": {"hand"} if item["name"] in ARMED else set()})
            place.append({"item": item["name"], "x": x, "y": 3.0 if item["name"] in FLYERS else 0.0})
        else:
            holder = next(u for u in reversed(units)
                          if u["kind"] == "character" and SLOT[item["kind"]] not in u["slots"])
            holder["slots"].add(SLOT[item["kind"]])
            place.append({"item": item["name"], "x": holder["x"] + battle_runs.PICKUP_AHEAD, "y": 0.0})


def play_level(args, folder, index, level, catalogue, cpus):
    name, coins, categories, actors = level
    items = shop(catalogue, categories)
    rng = random.Random("%d/%d" % (args.draw_seed, index))
    blue = red = draws = 0
    durations, spent = [], []
    for a in range(args.armies):
        place, left = random_army(rng, items, coins)
        spent.append(coins - left)
        battle = {"scene": 2, "level": index, "seed": 1 + a * args.seeds, "seconds": SECONDS,
                  "fight_at": 0.5 + 0.2 * actors + WALK_TO_KIT, "place": place}
        path = os.path.join(folder, "%s_army%02d.json" % (name, a))
        with open(path, "w") as f:
            json.dump(battle, f)
        runs, total = battle_runs.play_runs(args.binary, path, args.seeds, cpus, content_options(args))
        blue += total["blue_wins"]
        red += total["red_wins"]
        draws += total["draws"]
        durations += [r["duration"] for r in runs if r.get("duration") is not None]
    n = blue + red + draws
    lo, hi = battle_runs.wilson(blue, n)
    return {"level": index + 1, "name": name, "coins": coins, "red": actors, "battles": n, "blue_wins": blue,
            "draws": draws, "rate": blue / n if n else 0.0, "lo": lo, "hi": hi,
            "spent": statistics.mean(spent) if spent else 0,
            "median_duration": statistics.median(durations) if durations else None}


def content_options(args):
    return ["--content", args.content] if args.content else []


def level_range(text, count):
    """`1-12`, `3,5,7` or `4` as 0-based level indices; exits with a message naming a level beyond the list."""
    chosen = set()
    for part in text.split(","):
        a, _, b = part.partition("-")
        try:
            first, last = int(a), int(b or a)
        except ValueError:
            sys.exit("dungeon_climb: --levels %s: expected level numbers such as 1-12 or 3,5" % text)
        if first < 1 or last > count or first > last:
            sys.exit("dungeon_climb: --levels %s: the levels are 1 to %d" % (text, count))
        chosen.update(range(first - 1, last))
    return sorted(chosen)


def main():
    parser = argparse.ArgumentParser(description="Random affordable armies against every dungeon level.")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "battle-sandbox"))
    parser.add_argument("--armies", type=int, default=40, help="random armies per level (default 40)")
    parser.add_argument("--seeds", type=int, default=3, help="battles per army (default 3)")
    parser.add_argument("--levels", default="", help="levels to play, counted from 1: 1-12, 3,5 (default all)")
    parser.add_argument("--max-rise", type=float, default=10.0,
                        help="points the win rate may rise from one level to the next (default 10)")
    parser.add_argument("--draw-seed", type=int, default=1, help="seed of the armies' draw (default 1)")
    parser.add_argument("--content", default="", help="play this content folder (default the game's own)")
    parser.add_argument("--jobs", type=int, default=0, help="cores to play on (default: all this process may use)")
    parser.add_argument("--keep", default="", help="write the battle files into this folder and keep them")
    args = parser.parse_args()
    if args.armies < 1 or args.seeds < 1:
        parser.error("--armies and --seeds must be at least 1")
    if args.jobs < 0:
        parser.error("--jobs must be 0 (all cores) or more")
    try:
        catalogue = battle_runs.list_items(args.binary, content_options(args))
    except (OSError, RuntimeError) as e:
        print("dungeon_climb: cannot list the items of %s: %s" % (args.binary, e), file=sys.stderr)
        sys.exit(2)
    all_levels = levels(os.path.join(args.content or os.path.join(ROOT, "content"), "templates", "levels"))
    chosen = level_range(args.levels, len(all_levels)) if args.levels else list(range(len(all_levels)))
    cpus = battle_runs.cpus_for(args.jobs)
    print("level  coins  red  spent  battles  blue win  95 % interval  median s  change")
    rows = []
    with battle_runs.battle_folder("dungeon_climb", args.keep) as folder:
        for index in chosen:
            row = play_level(args, folder, index, all_levels[index], catalogue, cpus)
            previous = rows[-1] if rows and rows[-1]["level"] == row["level"] - 1 else None
            row["rise"] = 100 * (row["rate"] - previous["rate"]) if previous else None
            rows.append(row)
            print("%5d  %5d  %3d  %5.0f  %7d  %7.0f %%  %4.0f-%3.0f %%  %8s  %s" % (
                row["level"], row["coins"], row["red"], row["spent"], row["battles"], 100 * row["rate"],
                100 * row["lo"], 100 * row["hi"],
                "%.1f" % row["median_duration"] if row["median_duration"] is not None else "-",
                "%+.0f" % row["rise"] if row["rise"] is not None else ""), flush=True)
    bad = [r for r in rows if r["rise"] is not None and r["rise"] > args.max_rise]
    for r in bad:
        print("level %d is easier than level %d: the win rate rose %.0f points (at most %g)"
              % (r["level"], r["level"] - 1, r["rise"], args.max_rise))
    if bad:
        sys.exit(1)
    print("dungeon: difficulty climbs (no rise above %g points)" % args.max_rise)


if __name__ == "__main__":
    main()
