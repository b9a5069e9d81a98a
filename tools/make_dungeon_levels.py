#!/usr/bin/env python3
"""Writes the dungeon levels, content/templates/levels/Level01.json ... , from the table below.

Each level is an inactive template whose root carries a DungeonLevel: the red fighters placed on the right
half (each with its equipment through AutoAttachEquipment), the player's coins, the categories the player may
use and the battlefield. Items are named by their records in content/items; a name that has no record is a
content fault reported when the level loads.

The player's coins follow from the red army: its price (units and equipment, from the item records) times the
level's ratio, rounded to 10, so that a price change moves the coins with it. The ratios fall level by level,
so difficulty climbs; tools/dungeon_climb.py measures it (random affordable armies against each level).
`--content DIR` writes the levels into another content folder and `--ratio R` puts every level at ratio R:
both for calibrating the ratios.
"""
import argparse
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
MAPS = ["ship", "castle", "bridge", "submarine", "train", "turnel"]

# (ratio, categories, [(unit, count, [equipment...]), ...]) in play order, rising in difficulty. Units are
# characters, pets and war machines; machines come last, so they stand at the back of the red line. Later levels
# open the ranged, pet and machine categories to the player as the red side brings its own. A ratio is the
# player's coins over the red army's price; a category the player gains makes its coins worth more, so the
# ratio falls faster where one opens.
LEVELS = [
    (3.00, ["character"], [("Ragdoll", 2, [])]),
    (1.90, ["character"], [("Ragdoll", 3, []), ("Farmer", 1, [])]),
    (1.05, ["character", "stabling"], [("Farmer", 2, ["Sword"]), ("Bamboo", 1, [])]),
    (1.00, ["character", "stabling"], [("Farmer", 3, ["Sword"]), ("Bamboo", 2, ["Spear"])]),
    (0.80, ["character", "stabling"], [("Sentry", 2, ["Axe"]), ("Farmer", 2, ["Sword"]), ("Brute", 1, [])]),
    (1.05, ["character", "stabling", "shield"], [("Brute", 3, ["Hammer"]), ("Bamboo", 2, ["Spear"])]),
    (0.82, ["character", "stabling", "shield"], [("Knight", 2, ["Sword"]), ("Sentry", 3, ["Axe"])]),
    (0.80, ["character", "stabling", "shield", "ranged"],
     [("Knight", 4, ["Sword", "WoodenShield"]), ("Bamboo", 2, ["Spear"]), ("Wolf", 2, [])]),
    (0.75, ["character", "stabling", "shield", "ranged", "pet"],
     [("Brute", 3, ["Hammer"]), ("Knight", 3, ["Axe", "WoodenShield"]), ("Eagle", 1, [])]),
    (0.69, ["character", "stabling", "shield", "ranged", "pet"],
     [("Knight", 4, ["GoldenRiyu"]), ("Sentry", 3, ["Spear"]), ("Wolf", 1, []), ("Eagle", 1, [])]),
    (0.90, ["character", "stabling", "shield", "ranged", "pet", "machine"],
     [("Knight", 5, ["Stable_Ceberus", "IronShield"]), ("Brute", 2, ["Hammer"]), ("Hwacha", 1, [])]),
    (0.88, ["character", "stabling", "shield", "ranged", "pet", "machine"],
     [("Knight", 6, ["GoldenRiyu", "IronShield"]), ("Brute", 3, ["Hammer"]), ("Sentry", 1, ["Axe"]), ("Panzer", 1, [])]),
]


# Where a level's red line starts when not at x = 6: the last level's tank is wide, so its line starts a unit
# nearer and the tank stays inside the opening view.
FIRST_X = {11: 5.0}


def record(unit):
    with open(os.path.join(ROOT, "items", unit + ".json")) as f:
        return json.load(f)


def army_price(groups):
    return sum(count * (record(unit)["weaponCost"] + sum(record(e)["weaponCost"] for e in equipment))
               for unit, count, equipment in groups)


def level_coins(ratio, groups):
    return max(10, int(round(ratio * army_price(groups) / 10.0)) * 10)


def red_template(unit):
    """The template the unit's record places for the red team: a character's right-hand one, a pet's or a
    machine's left-hand one (those face left as they are drawn)."""
    r = record(unit)
    return r["left"] if r["type"] in ("Pet", "machine") else r["right"]


def level(index, coins, categories, groups):
    children, actors = [], []
    n = sum(count for _, count, _ in groups)
    # The whole red line in the opening view (x 6 to 15), machines at its back.
    spacing = min(2.0, 9.0 / max(1, n - 1)) if n > 1 else 0
    first = FIRST_X.get(index, 6.0)
    k = 0
    for character, count, equipment in groups:
        for _ in range(count):
            name = "%s%d" % (character, k)
            child = {"name": name, "template": red_template(character), "position": [first + spacing * k, 0]}
            if equipment:
                child["components"] = [{"type": "AutoAttachEquipment", "equipItems": equipment}]
            children.append(child)
            actors.append(name)
            k += 1
    return {
        "name": "Level%02d" % (index + 1),
        "active": False,
        "components": [{"type": "DungeonLevel", "actors": actors, "unlockCategories": categories,
                        "levelCoin": coins, "map": MAPS[index % len(MAPS)]}],
        "children": children,
    }


def main():
    parser = argparse.ArgumentParser(description="Writes the dungeon levels.")
    parser.add_argument("--content", default=ROOT, help="the content folder to write into (default the game's)")
    parser.add_argument("--ratio", type=float, default=None, help="every level at this ratio (calibration)")
    args = parser.parse_args()
    if args.ratio is not None and args.ratio <= 0:
        parser.error("--ratio must be above 0")
    folder = os.path.join(args.content, "templates", "levels")
    os.makedirs(folder, exist_ok=True)
    for i, (ratio, categories, groups) in enumerate(LEVELS):
        coins = level_coins(args.ratio if args.ratio is not None else ratio, groups)
        with open(os.path.join(folder, "Level%02d.json" % (i + 1)), "w") as f:
            json.dump(level(i, coins, categories, groups), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
