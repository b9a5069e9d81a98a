#!/usr/bin/env python3
"""Writes the dungeon levels, content/templates/levels/Level01.json ... , from the table below.

Each level is an inactive template whose root carries a DungeonLevel: the red fighters placed on the right
half (each with its equipment through AutoAttachEquipment), the player's coins, the categories the player may
use and the battlefield. Items are named by their records in content/items; a name that has no record is a
content fault reported when the level loads.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
MAPS = ["ship", "castle", "bridge", "submarine", "train", "turnel"]

# (coins, categories, [(unit, count, [equipment...]), ...]) in play order, rising in difficulty. Units are
# characters, pets and war machines; machines come last, so they stand at the back of the red line. Later levels
# open the ranged, pet and machine categories to the player as the red side brings its own.
LEVELS = [
    (60, ["character"], [("Ragdoll", 2, [])]),
    (90, ["character"], [("Ragdoll", 3, []), ("Farmer", 1, [])]),
    (150, ["character", "stabling"], [("Farmer", 2, ["Sword"]), ("Bamboo", 1, [])]),
    (220, ["character", "stabling"], [("Farmer", 3, ["Sword"]), ("Bamboo", 2, ["Spear"])]),
    (300, ["character", "stabling"], [("Sentry", 2, ["Axe"]), ("Farmer", 2, ["Sword"]), ("Brute", 1, [])]),
    (520, ["character", "stabling", "shield"], [("Brute", 3, ["Hammer"]), ("Bamboo", 2, ["Spear"])]),
    (600, ["character", "stabling", "shield"], [("Knight", 2, ["Sword"]), ("Sentry", 3, ["Axe"])]),
    (700, ["character", "stabling", "shield", "ranged"],
     [("Knight", 4, ["Sword", "WoodenShield"]), ("Bamboo", 2, ["Spear"]), ("Wolf", 2, [])]),
    (950, ["character", "stabling", "shield", "ranged", "pet"],
     [("Brute", 3, ["Hammer"]), ("Knight", 3, ["Axe", "WoodenShield"]), ("Eagle", 1, [])]),
    (1250, ["character", "stabling", "shield", "ranged", "pet"],
     [("Knight", 4, ["GoldenRiyu"]), ("Sentry", 3, ["Spear"]), ("Wolf", 3, [])]),
    (1350, ["character", "stabling", "shield", "ranged", "pet", "machine"],
     [("Knight", 5, ["Stable_Ceberus", "IronShield"]), ("Brute", 2, ["Hammer"]), ("Hwacha", 1, [])]),
    (1500, ["character", "stabling", "shield", "ranged", "pet", "machine"],
     [("Knight", 6, ["GoldenRiyu", "IronShield"]), ("Brute", 3, ["Hammer"]), ("Sentry", 1, ["Axe"]), ("Panzer", 1, [])]),
]


def red_template(unit):
    """The template the unit's record places for the red team: a character's right-hand one, a pet's or a
    machine's left-hand one (those face left as they are drawn)."""
    with open(os.path.join(ROOT, "items", unit + ".json")) as f:
        record = json.load(f)
    return record["left"] if record["type"] in ("Pet", "machine") else record["right"]


def level(index, coins, categories, groups):
    children, actors = [], []
    n = sum(count for _, count, _ in groups)
    # The whole red line in the opening view (x 6 to 15), machines at its back.
    spacing = min(2.0, 9.0 / max(1, n - 1)) if n > 1 else 0
    k = 0
    for character, count, equipment in groups:
        for _ in range(count):
            name = "%s%d" % (character, k)
            child = {"name": name, "template": red_template(character), "position": [6 + spacing * k, 0]}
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
    folder = os.path.join(ROOT, "templates", "levels")
    os.makedirs(folder, exist_ok=True)
    for i, (coins, categories, groups) in enumerate(LEVELS):
        with open(os.path.join(folder, "Level%02d.json" % (i + 1)), "w") as f:
            json.dump(level(i, coins, categories, groups), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
