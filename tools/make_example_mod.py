#!/usr/bin/env python3
"""Writes the example mod pack examples/mods/vikings/ (docs/modding.md): a fighter, the Viking, and a melee
weapon, the Scythe, with their sprites.

The pack uses only what the game's content offers to extend: the Viking is the ragdoll (templates Ragdoll
and RagdollRed) with a head and a torso of its own and the scythe in hand; the Scythe is held, dropped and
swung as the Sword is. Sprites follow tools/make_ragdoll_sprites.py: 100 pixels per unit, the part's centre
at the picture's centre, a full, a hurt and a dead look per team. Run from anywhere; the files are checked in.
"""
import json
import os
import shutil

from make_ragdoll_sprites import OUTLINE, SKIN, TEAMS, dim, head_face, shade, wounds

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "mods", "vikings")
LOOKS = ("full", "hurt", "dead")
FUR = "#7a5230"
HORN = "#efe6cf"
BEARD = "#c8702a"
STEEL = "#9aa3ad"
HEALTH = 1.3  # times the ragdoll's parts


def write(relative, text):
    path = os.path.join(PACK, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(relative, doc):
    write(relative, json.dumps(doc, indent=1) + "\n")


def skin(look):
    return SKIN[look]


def head_svg(team, look):
    """A 50-pixel head with a horned helmet and a braided beard, on a 78-pixel picture (the horns reach out)."""
    w = h = 50
    m = 14
    band = TEAMS[team]["pants"]
    helmet = dim(STEEL, look)
    horn = dim(HORN, look)
    beard = dim(BEARD, look)
    body = ('<circle cx="25.0" cy="25.0" r="23.0" fill="%s" stroke="%s" stroke-width="3"/>' % (skin(look), OUTLINE))
    beard_path = ('<path d="M22 30 Q30 52 44 36 Q48 44 38 50 Q28 56 20 44 Z" fill="%s" stroke="%s" '
                  'stroke-width="2.5"/>' % (beard, OUTLINE))
    dome = ('<path d="M3.0 17.0 a22.0 17.0 0 0 1 44.0 0 z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<rect x="3.0" y="13.0" width="44.0" height="5" fill="%s"/>' % (helmet, OUTLINE, band))
    horns = ('<path d="M6 10 Q-8 4 -10 -12 Q0 -2 12 4 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
             '<path d="M44 10 Q58 4 60 -12 Q50 -2 38 4 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
             % (horn, OUTLINE, horn, OUTLINE))
    inner = body + head_face(w, h, look) + beard_path + horns + dome + wounds(w, h, look)
    size = w + 2 * m
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<g transform="translate(%d %d)">%s</g></svg>' % (size, size, size, size, m, m, inner))


def torso_svg(team, look):
    """The ragdoll's 50 x 90 torso in the team's shirt under a fur vest, with a belt."""
    w, h = 50, 90
    shirt = {"full": TEAMS[team]["shirt"], "hurt": shade(TEAMS[team]["shirt"], 0.85),
             "dead": shade(shade(TEAMS[team]["shirt"], 0.75), -0.6)}[look]
    fur = dim(FUR, look)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="50" height="90" viewBox="0 0 50 90">'
            '<rect x="2" y="2" width="46.0" height="86.0" rx="22.5" fill="%s" stroke="%s" stroke-width="3"/>'
            '<path d="M6 14 Q14 4 18 6 L18 70 L6 70 Z" fill="%s" stroke="%s" stroke-width="2"/>'
            '<path d="M44 14 Q36 4 32 6 L32 70 L44 70 Z" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="4" y="66" width="42.0" height="9" fill="#3b2a1a"/>'
            '<rect x="21" y="65" width="8" height="11" fill="%s" stroke="%s" stroke-width="1.5"/>%s</svg>'
            % (shirt, OUTLINE, fur, OUTLINE, fur, OUTLINE, dim("#d9b44a", look), OUTLINE, wounds(w, h, look)))


def scythe_svg():
    """Held like the Sword: the grip at the picture's centre, the shaft leaning 40 degrees, the blade at its top."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="258" height="258" viewBox="0 0 258 258">'
            '<g transform="rotate(40 129 129)">'
            '<rect x="125.5" y="4" width="7" height="146" rx="3" fill="#8a5a2b" stroke="%s" stroke-width="1.5"/>'
            '<rect x="123" y="122" width="12" height="6" fill="#4a4f57" stroke="%s" stroke-width="1.2"/>'
            '<path d="M131 10 Q96 0 58 30 Q92 16 131 24 Z" fill="#c9d0d8" stroke="%s" stroke-width="1.8"/>'
            '</g></svg>' % (OUTLINE, OUTLINE, OUTLINE))


def scythe_icon():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            '<path d="M14 60 L50 8" stroke="#1d1d24" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M14 60 L50 8" stroke="#8a5a2b" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M50 8 Q30 -2 6 16 Q28 10 46 18 Z" fill="#c9d0d8" stroke="#1d1d24" stroke-width="2.5"/>'
            '</svg>')


def part_patch(team, part, cls, total, hurt, sprite):
    return {"components": [
        {"type": "SpriteRenderer", "sprite": "vikings/%s/%s_full" % (team, sprite)},
        {"type": cls, "totalHealth": round(total * HEALTH), "hurtHealth": round(hurt * HEALTH),
         "hurt": "vikings/%s/%s_hurt" % (team, sprite), "dead": "vikings/%s/%s_dead" % (team, sprite)},
    ]}


def fighter(team):
    name, base = ("Viking", "Ragdoll") if team == "blue" else ("VikingRed", "RagdollRed")
    return {"extend": base, "name": name,
            "components": [{"type": "AutoAttachEquipment", "equipItems": ["Scythe"]}],
            "override": {"Body": part_patch(team, "Body", "Body", 300, 150, "torso"),
                         "Head": part_patch(team, "Head", "HeadPath", 150, 75, "head")}}


def main():
    shutil.rmtree(PACK, ignore_errors=True)
    write_json("pack.json", {"title": "Vikings",
                             "description": "A horned fighter with a scythe, the scythe itself, and a raid after the last level."})
    for team in ("blue", "red"):
        for look in LOOKS:
            write("sprites/vikings/%s/head_%s.svg" % (team, look), head_svg(team, look))
            write("sprites/vikings/%s/torso_%s.svg" % (team, look), torso_svg(team, look))
    write("sprites/vikings/Scythe.svg", scythe_svg())
    write("sprites/vikings/icons/Scythe.svg", scythe_icon())
    write_json("templates/vikings/Viking.json", fighter("blue"))
    write_json("templates/vikings/VikingRed.json", fighter("red"))
    # The Sword's shapes, the blade a little longer.
    write_json("templates/vikings/Scythe.json", {"name": "Scythe", "components": [
        {"type": "SpriteRenderer", "sprite": "vikings/Scythe"},
        {"type": "PolygonCollider2D", "points": [[0.064, 0.138], [0.125, 0.087], [0.86, 0.96], [0.8, 1.01]],
         "density": 0.1},
        {"type": "WeaponController", "rendererr": "."}]})
    write_json("templates/vikings/ScythePickUp.json", {"name": "ScythePickUp", "rotation": -50, "components": [
        {"type": "SpriteRenderer", "sprite": "vikings/Scythe", "sortingOrder": 4},
        {"type": "Rigidbody2D", "mass": 0.5},
        {"type": "PolygonCollider2D", "points": [[-0.128, -0.028], [-0.005, -0.13], [0.9, 0.95], [0.78, 1.05]],
         "density": 0.1, "friction": 0.8},
        {"type": "CircleCollider2D", "offset": [0.38, 0.45], "radius": 0.6, "isTrigger": True},
        {"type": "PickUpItem", "dat": "Scythe"}]})
    # A thirteenth level, after the dungeon's twelve: three red Vikings; the player may use characters and melee.
    write_json("templates/levels/VikingRaid.json", {
        "name": "VikingRaid", "active": False,
        "components": [{"type": "DungeonLevel", "actors": ["Viking0", "Viking1", "Viking2"],
                        "unlockCategories": ["character", "stabling"], "levelCoin": 200, "map": "ship"}],
        "children": [{"name": "Viking%d" % i, "template": "vikings/VikingRed", "position": [6.0 + 2 * i, 0]}
                     for i in range(3)]})
    write_json("items/Viking.json", {"class": "WeaponData", "type": "character", "weaponName": "Viking",
                                     "weaponCost": 45, "attackRange": 2.0, "left": "vikings/Viking",
                                     "right": "vikings/VikingRed", "weaponSprite": "vikings/blue/head_full"})
    write_json("items/Scythe.json", {"class": "WeaponData", "type": "stabbing", "weaponSprite": "vikings/icons/Scythe",
                                     "right": "vikings/Scythe", "pickupObject": "vikings/ScythePickUp",
                                     "weaponName": "Scythe", "weaponCost": 25, "attackRange": 2.1, "weapondID": 1,
                                     "delay": 0.8, "weapponBaseDamage": 22, "weapponmaxDamageDamage": 36,
                                     "attackClip": "human_swing_right", "attackSound": "slash"})


if __name__ == "__main__":
    main()
