#!/usr/bin/env python3
"""Writes the melee weapons and shields: item records (content/items/), the pieces held in a hand and the
pick-ups lying on the field (content/templates/weapons/), and their sprites (content/sprites/weapons/).

A weapon is drawn upright and then tilted forward about its grip, which is the sprite's pivot; the tilt is baked
into the picture and the collider, so the piece itself sits unturned on the hand point and mirroring it (the
weapon object does when its holder faces left) mirrors the tilt too. Pick-ups show the same sprite lying down.
Sizes are world units; sprites are drawn at 100 pixels per unit.
"""
import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
PPU = 100
OUTLINE = "#1d1d24"
GREY, STEEL, DARK, WOOD, GOLD, RED = "#b9c0c8", "#8e98a3", "#4a4f57", "#8a5a2b", "#e2b53c", "#b8322a"

# name: (record, sprite parts, pivot y as a fraction, piece class, tilt in the hand, collider (offset, size))
# Sprite parts are rectangles (x, y, w, h, colour) in units, y up from the grip end.
WEAPONS = {
    "Sword": dict(
        record={"weaponName": "Sword", "weaponCost": 20, "attackRange": 1.9, "weapondID": 1, "delay": 0.6,
                "weapponBaseDamage": 18, "weapponmaxDamageDamage": 30, "attackClip": "human_swing_right",
                "attackSound": "slash"},
        parts=[(0.05, 0.0, 0.06, 0.24, WOOD), (0.0, 0.24, 0.16, 0.05, DARK), (0.04, 0.29, 0.08, 1.0, GREY)],
        width=0.16, height=1.29, pivot=0.08, tilt=-40, collider=((0, 0.75), (0.08, 1.0))),
    "Axe": dict(
        record={"weaponName": "Axe", "weaponCost": 25, "attackRange": 1.8, "weapondID": 3, "delay": 0.9,
                "weapponBaseDamage": 40, "weapponmaxDamageDamage": 64, "attackClip": "human_smash_right",
                "attackSound": "clang"},
        parts=[(0.12, 0.0, 0.07, 1.05, WOOD), (0.0, 0.78, 0.19, 0.3, STEEL)],
        width=0.31, height=1.08, pivot=0.1, tilt=-35, collider=((0, 0.8), (0.3, 0.3))),
    "Spear": dict(
        record={"weaponName": "Spear", "weaponCost": 25, "attackRange": 2.4, "weapondID": 2, "delay": 0.7,
                "weapponBaseDamage": 24, "weapponmaxDamageDamage": 40, "attackClip": "human_thrust_right",
                "attackSound": "stab"},
        parts=[(0.05, 0.0, 0.06, 1.4, WOOD), (0.02, 1.4, 0.12, 0.2, GREY)],
        width=0.16, height=1.6, pivot=0.25, tilt=-70, collider=((0, 0.8), (0.08, 1.0))),
    "Hammer": dict(
        record={"weaponName": "Hammer", "weaponCost": 25, "attackRange": 1.8, "weapondID": 3, "delay": 0.9,
                "weapponBaseDamage": 40, "weapponmaxDamageDamage": 62, "attackClip": "human_smash_right",
                "attackSound": "clang"},
        parts=[(0.1, 0.0, 0.07, 0.85, WOOD), (0.0, 0.8, 0.27, 0.22, DARK)],
        width=0.27, height=1.02, pivot=0.1, tilt=-35, collider=((0, 0.8), (0.27, 0.22))),
    "GoldenRiyu": dict(
        record={"weaponName": "Golden Riyu", "weaponCost": 35, "attackRange": 2.0, "weapondID": 1, "delay": 0.55,
                "weapponBaseDamage": 34, "weapponmaxDamageDamage": 54, "attackClip": "human_swing_right",
                "attackSound": "slash"},
        parts=[(0.06, 0.0, 0.06, 0.26, DARK), (0.0, 0.26, 0.18, 0.05, GOLD), (0.05, 0.31, 0.08, 1.1, GOLD)],
        width=0.18, height=1.41, pivot=0.08, tilt=-40, collider=((0, 0.85), (0.08, 1.1)), cls="GoldenRiyu"),
    "Stable_Ceberus": dict(
        record={"weaponName": "Ceberus", "weaponCost": 35, "attackRange": 2.0, "weapondID": 1, "delay": 0.6,
                "weapponBaseDamage": 32, "weapponmaxDamageDamage": 50, "attackClip": "human_swing_right",
                "attackSound": "slash"},
        parts=[(0.06, 0.0, 0.06, 0.26, DARK), (0.0, 0.26, 0.18, 0.05, RED), (0.04, 0.31, 0.1, 1.05, DARK),
               (0.07, 0.34, 0.04, 0.98, RED)],
        width=0.18, height=1.36, pivot=0.08, tilt=-40, collider=((0, 0.8), (0.1, 1.05)), cls="Stable_Ceberus"),
    # Heavy heads that strike once per contact (a striking part on a child), not on every touch of the haft.
    "Mace": dict(
        record={"weaponName": "Mace", "weaponCost": 30, "attackRange": 1.8, "weapondID": 3, "delay": 0.9,
                "weapponBaseDamage": 70, "weapponmaxDamageDamage": 100, "attackClip": "human_smash_right",
                "attackSound": "clang"},
        parts=[(0.1, 0.0, 0.07, 0.8, DARK), (0.02, 0.78, 0.23, 0.22, STEEL), (0.08, 1.0, 0.11, 0.06, STEEL)],
        width=0.27, height=1.06, pivot=0.1, tilt=-35, collider=((0, 0.89), (0.23, 0.24)), element=True),
    "Halberd": dict(
        record={"weaponName": "Halberd", "weaponCost": 35, "attackRange": 2.5, "weapondID": 2, "delay": 0.8,
                "weapponBaseDamage": 48, "weapponmaxDamageDamage": 72, "attackClip": "human_thrust_right",
                "attackSound": "stab"},
        parts=[(0.1, 0.0, 0.06, 1.6, WOOD), (0.0, 1.3, 0.1, 0.26, GREY), (0.16, 1.36, 0.12, 0.14, GREY),
               (0.09, 1.6, 0.08, 0.22, GREY)],
        width=0.28, height=1.82, pivot=0.2, tilt=-65, collider=((0, 1.5), (0.28, 0.5)), element=True),
}

# name: (record, colours, health). A shield is a plank along its hand's x axis: with the arm held forward
# (turned 90 degrees either way) it stands upright in front of the fighter.
SHIELDS = {
    "WoodenShield": ({"weaponName": "Wooden shield", "weaponCost": 6}, (WOOD, DARK), 600),
    "IronShield": ({"weaponName": "Iron shield", "weaponCost": 10}, (STEEL, DARK), 1000),
    "TowerShield": ({"weaponName": "Tower shield", "weaponCost": 11}, (DARK, GOLD), 700, (1.2, 0.2)),
}
# What a shield's edge deals to an enemy part it shoves into (a part's contact damage).
SHIELD_BASH = 12
SHIELD_SIZE = (0.8, 0.16)


def write_json(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        text = json.dumps(doc, indent=1)
        # Short lists of numbers on one line: [0.5, 1.6] reads better than four lines.
        text = re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\]", r"[\1, \2]", text)
        f.write(text + "\n")


def svg_rects(rects, height, dx=0.0):
    return "".join(
        '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" stroke-width="1.5"/>'
        % (round((x + dx) * PPU, 1), round((height - y - rh) * PPU, 1), round(rw * PPU, 1), round(rh * PPU, 1),
           colour, OUTLINE)
        for (x, y, rw, rh, colour) in rects)


def write_svg(name, width, height, body, pivot):
    w, h = round(width * PPU), round(height * PPU)
    path = os.path.join(ROOT, "sprites", "weapons", name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
                % (w, h, w, h, body))
    write_json("sprites/weapons/%s.json" % name, {"pivot": list(pivot), "pixelsPerUnit": PPU})


def write_tilted_svg(name, w):
    """A square canvas centred on the grip, with the upright drawing turned by the tilt about it."""
    side = 2 * w["height"]
    grip = (w["width"] / 2, w["pivot"] * w["height"])  # in the upright drawing, y up
    dx, dy = side / 2 - grip[0], side / 2 - grip[1]
    shifted = [(x, y + dy, rw, rh, c) for (x, y, rw, rh, c) in w["parts"]]
    centre = side / 2 * PPU
    # SVG turns clockwise for positive angles with y down, as the world turns for negative ones with y up.
    body = '<g transform="rotate(%g %g %g)">%s</g>' % (-w["tilt"], centre, centre, svg_rects(shifted, side, dx))
    write_svg(name, side, side, body, (0.5, 0.5))


def turned(points, deg):
    c, s_ = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[round(x * c - y * s_, 3), round(x * s_ + y * c, 3)] for (x, y) in points]


def rect_points(cx, cy, w, h):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]


def box(offset, size, **extra):
    return dict({"type": "BoxCollider2D", "offset": list(offset), "size": list(size), "density": 0.1}, **extra)


def polygon(points, **extra):
    return dict({"type": "PolygonCollider2D", "points": points, "density": 0.1}, **extra)


def pickup(name, size, rotation):
    """The item lying on the field: falls, rests on the ground, and is taken by the first human body that
    touches it (the spawner sets its team)."""
    return {
        "name": name + "PickUp",
        "rotation": rotation,
        "components": [
            {"type": "SpriteRenderer", "sprite": "weapons/" + name, "sortingOrder": 4},
            {"type": "Rigidbody2D", "mass": 0.5},
            box((0, size[1] * 0.5), (max(size[0], 0.12), size[1]), friction=0.8),
            {"type": "PickUpItem", "dat": name},
        ],
    }


def weapon(name, w):
    # Points count from the grip (the hand point), in the tilted pose.
    shift = w["pivot"] * w["height"]
    (ox, oy), (cw, ch) = w["collider"]
    write_tilted_svg(name, w)
    striker = polygon(turned(rect_points(ox, oy - shift, cw, ch), w["tilt"]))
    piece = {
        "name": name,
        "components": [
            {"type": "SpriteRenderer", "sprite": "weapons/" + name},
            striker,
            {"type": w.get("cls", "WeaponController"), "rendererr": "."},
        ],
    }
    if w.get("element"):
        # The head is its own part: it hurts once per contact and again only after a contact of it ended.
        piece["components"].remove(striker)
        piece["children"] = [{"name": "Head", "components": [
            striker, {"type": "WeaponPath"}, {"type": "WeaponElement", "controller": "."}]}]
    if w.get("cls") == "GoldenRiyu":
        # Its own animation stays off until the battle starts.
        piece["components"].append({"type": "Animator", "enabled": False})
        piece["components"][2]["m_anim"] = "."
    write_json("templates/weapons/%s.json" % name, piece)
    outline = turned(rect_points(0, w["height"] / 2 - shift, w["width"], w["height"]), w["tilt"])
    lying = pickup(name, (w["width"], w["height"]), -(90 + w["tilt"]))
    lying["components"][2] = polygon(outline, friction=0.8)
    # A flat item is easy to step over without touching it: a round area about its middle does the taking.
    middle = turned([(0, w["height"] / 2 - shift)], w["tilt"])[0]
    lying["components"].insert(3, {"type": "CircleCollider2D", "offset": middle, "radius": round(w["height"] * 0.45, 3),
                                   "isTrigger": True})
    write_json("templates/weapons/pickups/%s.json" % name, lying)
    record = dict({"class": "WeaponData", "type": "stabbing", "weaponSprite": "ui/items/" + name,
                   "right": "weapons/" + name, "pickupObject": "weapons/pickups/" + name}, **w["record"])
    write_json("items/%s.json" % name, record)


def shield(name, record, colours, health, size=SHIELD_SIZE):
    face, rim = colours
    w, h = size
    write_svg(name, w, h, svg_rects([(0, 0, w, h, rim), (0.04, 0.03, w - 0.08, h - 0.06, face)], h), (0.5, 0.5))
    piece = {
        "name": name,
        "position": [0, -0.1],
        "components": [
            {"type": "SpriteRenderer", "sprite": "weapons/" + name},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 0.5},
            box((0, 0), (w * 0.95, h)),
            {"type": "Shield", "totalHealth": health, "hurtHealth": health // 2, "baseDamage": SHIELD_BASH},
        ],
    }
    write_json("templates/weapons/%s.json" % name, piece)
    lying = pickup(name, (w, h), 0)
    lying["components"][2] = box((0, 0), (w, h), friction=0.8)
    lying["components"].insert(3, {"type": "CircleCollider2D", "radius": round(w * 0.6, 3), "isTrigger": True})
    write_json("templates/weapons/pickups/%s.json" % name, lying)
    write_json("items/%s.json" % name, dict({"class": "WeaponData", "type": "shield", "weaponSprite": "ui/items/" + name,
                                             "left": "weapons/" + name, "pickupObject": "weapons/pickups/" + name},
                                            **record))


if __name__ == "__main__":
    for name, w in WEAPONS.items():
        weapon(name, w)
    for name, parts in SHIELDS.items():
        shield(name, *parts)
