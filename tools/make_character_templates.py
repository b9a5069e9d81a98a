#!/usr/bin/env python3
"""Writes the characters: content/templates/characters/<Name>.json and <Name>Red.json, and content/items/<Name>.json.

A character is the ragdoll (tools/make_ragdoll_templates.py) in its own sprites (tools/make_ragdoll_sprites.py,
same name) with its own toughness, reach and price; it moves with the same animations. Each template extends
Ragdoll or RagdollRed and overrides only the parts' looks and health and, for some, the root's components.
"""
import json
import os

from make_ragdoll_sprites import CHARACTERS as LOOKS, armor_sprite
from make_ragdoll_templates import PARTS, path_of, toughened

CONTENT = os.path.join(os.path.dirname(__file__), "..", "content")

# name: health (times the ragdoll's), attack range, cost, root components merged into the figure's
CHARACTERS = {
    "Bamboo": (1.25, 1.5, 15, []),
    # Comes with a pitchfork-like spear: keeps its enemies further off than a sword does.
    "Farmer": (1.0, 1.7, 15, [{"type": "AutoAttachEquipment", "equipItems": ["Spear"]}]),
    "Brute": (1.8, 1.3, 30, []),
    # A guard with a wooden shield on its arm; it goes out to meet the enemy like everyone else.
    "Sentry": (1.0, 2.0, 20, [{"type": "AutoAttachEquipment", "equipItems": ["WoodenShield"]}]),
    # Comes onto the field with a sword in hand.
    "Knight": (1.65, 1.8, 40, [{"type": "AutoAttachEquipment", "equipItems": ["Sword"]}]),
    # Comes with a bow and shoots from afar.
    "Archer": (1.0, 1.6, 20, [{"type": "AutoAttachEquipment", "equipItems": ["Bow"]}]),
    # Plate armour, a mace and a tower shield: slow to fall.
    "Ironclad": (1.6, 1.8, 65, [{"type": "AutoAttachEquipment", "equipItems": ["Mace", "TowerShield"]}]),
}


def sprite(character, team, spr, look):
    return "%s/%s/%s_%s" % (LOOKS[character]["folder"], team, spr, look)


def armor_piece(character, team, part):
    """The plate a character wears on a part, as a child of the part: drawn with the part's own order, right
    after it, and mirrored like it. A look only: no collider, no body, no health."""
    spr, order = part[2], part[-1]
    return {"name": "Armor", "components": [
        {"type": "SpriteRenderer", "sprite": armor_sprite(character, team, spr), "sortingOrder": order},
        {"type": "ArmorPathUpdater"},
        {"type": "ArmorUp"},
    ]}


def part_patch(character, team, part, health):
    (name, _parent, spr, _centre, _size, _mass, cls, total, hurt, *_rest) = part
    patch = {"components": [
        {"type": "SpriteRenderer", "sprite": sprite(character, team, spr, "full")},
        {"type": cls, "totalHealth": toughened(total * health), "hurtHealth": toughened(hurt * health),
         "hurt": sprite(character, team, spr, "hurt"), "dead": sprite(character, team, spr, "dead")},
    ]}
    if armor_sprite(character, team, spr):
        patch["children"] = [armor_piece(character, team, part)]
    return path_of(name), patch


def template(character, team):
    health, _reach, _cost, root = CHARACTERS[character]
    base = "Ragdoll" if team == "blue" else "RagdollRed"
    name = character if team == "blue" else character + "Red"
    doc = {"extend": base, "name": name,
           "override": dict(part_patch(character, team, p, health) for p in PARTS)}
    if root:
        doc["components"] = root
    return name, doc


def item(character):
    _health, reach, cost, _root = CHARACTERS[character]
    return {"class": "WeaponData", "type": "character", "weaponName": character, "weaponCost": cost,
            "attackRange": reach, "left": "characters/" + character, "right": "characters/%sRed" % character,
            # The item bar shows the character's blue head, helmet on.
            "weaponSprite": "%s/blue/%s" % (character.lower(), "icon" if "armor" in LOOKS[character] else "head_full")}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


if __name__ == "__main__":
    for character in CHARACTERS:
        for team in ("blue", "red"):
            name, doc = template(character, team)
            write(os.path.join(CONTENT, "templates", "characters", name + ".json"), doc)
        write(os.path.join(CONTENT, "items", character + ".json"), item(character))
