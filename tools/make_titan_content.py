#!/usr/bin/env python3
"""Writes the two beam fighters of the titan category, the titan and the toilet monster: their part sprites
(content/sprites/titan/, content/sprites/toiletmonster/), templates for each team (content/templates/titans/),
item records (content/items/) and item-bar icons.

Both are figures of breakable parts like the human ragdoll, kept upright by balances, but two to three times a
human's size. Neither walks: each fires a horizontal beam from muzzle points that sit at a human's chest height,
the right-hand ones while facing right and the left-hand ones while facing left. The figures are symmetric about
their centre line; the red one is the blue one's mirror image with flipped sprites (its knee and elbow limits
are authored for facing right like the blue one's, and FacingJointLimits mirrors them).
"""
from make_ragdoll_templates import collider
from creature_art import (LOOKS, OUTLINE, PPU, TEAM_ACCENT, icon, scratches, stroke, tone, write_json,
                          write_svg)

STEEL, DARK, GLOW = "#8e98a3", "#4a4f57", "#ffd23f"
PORCELAIN, PIPE, SKIN = "#f1f1ea", "#b9bdb4", "#a9c08a"

# name, parent, sprite, centre (world, figure on the origin), size, mass, part class, health, hurt below,
# collider, hinge anchor (local) or None, limits or None, balance force, sorting order, muzzles {name: local}
TITAN = [
    # The muzzles ride on the torso, level with the cannons' lenses, so a titan that lost its arms still fires.
    ("Body", None, "torso", (0, 3.5), (1.8, 2.0), 20, "Body", 3000, 1500, "box", None, None, 40, 5,
     {"MuzzleR1": (0.4, -1.55), "MuzzleR2": (0.4, -1.8), "MuzzleL1": (-0.4, -1.55), "MuzzleL2": (-0.4, -1.8)}),
    ("Head", None, "head", (0, 4.95), (0.9, 0.9), 4, "HeadPath", 1500, 750, "box", (0, -0.4), (-20, 20), 30, 6, {}),
]
for side, order in (("L", 1), ("R", 8)):
    TITAN += [
        (side + "UpperArm", "Body", "upperarm", (0, 3.9), (0.6, 1.1), 3, "ArmPath", 1200, 600, "capsule",
         (0, 0.45), None, 20, order, {}),
        (side + "LowerArm", side + "UpperArm", "cannon", (0, 2.55), (0.7, 1.6), 3, "ArmPath", 1200, 600, "box",
         (0, 0.7), (-20, 20), 20, order + 1, {}),
    ]
for side, x, order in (("L", -0.18, 2), ("R", 0.18, 7)):
    TITAN += [
        (side + "UpperLeg", "Body", "upperleg", (x, 1.95), (0.7, 1.2), 6, "UpperLeg", 1500, 750, "capsule",
         (0, 0.5), (-40, 100), 35, order, {}),
        (side + "LowerLeg", side + "UpperLeg", "lowerleg", (x, 0.8), (0.65, 1.1), 5, "LowerLeg", 1500, 750,
         "capsule", (0, 0.5), (-130, 0), 35, order, {}),
        (side + "Foot", side + "LowerLeg", "foot", (x, 0.13), (0.9, 0.26), 3, "BodyPath", 1000, 500, "box",
         (0, 0.1), (-30, 30), None, order, {}),
    ]

MONSTER = [
    # Tougher than the titan's parts: it has no reach above its rim, so swordsmen get to it.
    ("Body", None, "bowl", (0, 1.2), (3.0, 2.4), 30, "Body", 4000, 2000, "box", None, None, 40, 5,
     {"RimR": (1.45, 0.4), "RimL": (-1.45, 0.4)}),
    ("Tank", "Body", "tank", (0, 3.15), (2.1, 1.5), 8, "BodyPath", 2000, 1000, "box", (0, -0.7), (-10, 10), 40, 3, {}),
    ("Head", None, "head", (0, 2.95), (1.9, 1.9), 6, "HeadPath", 2000, 1000, "circle", (0, -0.8), (-25, 25), 30, 6,
     {"MouthR": (0.6, -0.8), "MouthL": (-0.6, -0.8)}),
]

FIGHTERS = {
    # name: (parts, controller, sprite folder, range, beam colour, effect, price, display name, extra root comps)
    "Titan": (TITAN, "TitanActorController", "titan", 12.0, "#ff4a3a", "effects/Sparks", 150, "Titan", []),
    "ToiletMonster": (MONSTER, "ToiletMonsterActorController", "toiletmonster", 10.0, "#8cff5a", "effects/Blood", 120,
                      "Toilet monster",
                      [{"type": "AudioSource"},
                       {"type": "ZubrikSoundController", "hit": "hit", "drop": "land", "walk": "footstep",
                        "lazerSound": "laser"}]),
}


# ---- sprites: each takes the picture's size in pixels, the team's accent colour and the look --------------

def titan_torso(w, h, team, look):
    s = stroke()
    return ('<rect x="4" y="10" width="%g" height="%g" rx="22" fill="%s" %s/>' % (w - 8, h - 20, tone(STEEL, look), s) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="%s" %s/>'
            % (w * 0.2, h * 0.18, w * 0.6, h * 0.42, tone(team, look), s) +
            '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (w / 2, h * 0.39, w * 0.11, tone(GLOW, look), s) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" %s/>'
            % (w * 0.15, h * 0.72, w * 0.7, h * 0.16, tone(DARK, look), s) +
            scratches(w, h, look))


def titan_head(w, h, team, look):
    s = stroke()
    visor = tone(GLOW, look) if look != "dead" else "#3a3a3a"
    return ('<rect x="6" y="6" width="%g" height="%g" rx="18" fill="%s" %s/>' % (w - 12, h - 12, tone(STEEL, look), s) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" %s/>'
            % (w * 0.45, h * 0.34, w * 0.5, h * 0.2, visor, s) +
            '<path d="M%g 6 L%g -2 L%g 6 Z" fill="%s" %s/>' % (w * 0.3, w * 0.5, w * 0.7, tone(team, look), s) +
            scratches(w, h, look))


def titan_upperarm(w, h, team, look):
    return ('<rect x="3" y="3" width="%g" height="%g" rx="18" fill="%s" %s/>' % (w - 6, h - 6, tone(STEEL, look), stroke()) +
            '<rect x="3" y="3" width="%g" height="%g" rx="14" fill="%s" %s/>' % (w - 6, h * 0.3, tone(team, look), stroke()) +
            scratches(w, h, look))


def titan_cannon(w, h, team, look):
    s = stroke()
    lens = tone("#ff6a4a", look) if look != "dead" else "#3a3a3a"
    return ('<rect x="5" y="3" width="%g" height="%g" rx="12" fill="%s" %s/>' % (w - 10, h - 6, tone(DARK, look), s) +
            '<rect x="9" y="%g" width="%g" height="%g" rx="8" fill="%s" %s/>' % (h * 0.12, w - 18, h * 0.45, tone(STEEL, look), s) +
            '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (w * 0.5, h * 0.87, w * 0.28, lens, s) +
            '<rect x="2" y="%g" width="%g" height="10" fill="%s" %s/>' % (h * 0.62, w - 4, tone(team, look), s) +
            scratches(w, h, look))


def titan_leg(w, h, team, look):
    return ('<rect x="3" y="3" width="%g" height="%g" rx="16" fill="%s" %s/>' % (w - 6, h - 6, tone(STEEL, look), stroke()) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" %s/>'
            % (w * 0.2, h * 0.3, w * 0.6, h * 0.25, tone(DARK, look), stroke()) + scratches(w, h, look))


def titan_foot(w, h, team, look):
    return ('<path d="M3 %g Q3 3 %g 3 L%g 3 Q%g 3 %g %g Z" fill="%s" %s/>'
            % (h - 3, w * 0.3, w * 0.7, w - 3, w - 3, h - 3, tone(DARK, look), stroke()))


def bowl(w, h, team, look):
    s = stroke(3)
    p = tone(PORCELAIN, look)
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="%s" %s/>' % (w * 0.3, h * 0.62, w * 0.4, h * 0.36, p, s) +
            '<path d="M6 %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" %s/>'
            % (h * 0.12, w * 0.1, h * 0.72, w / 2, h * 0.72, w * 0.9, h * 0.72, w - 6, h * 0.12, p, s) +
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h * 0.12, w / 2 - 6, h * 0.1, tone(team, look), s) +
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h * 0.12, w * 0.36, h * 0.055, "#2b3a46", s) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" %s/>' % (w * 0.22, h * 0.92, w * 0.56, h * 0.07, tone(PIPE, look), s) +
            scratches(w, h, look))


def tank(w, h, team, look):
    s = stroke(3)
    return ('<rect x="4" y="%g" width="%g" height="%g" rx="12" fill="%s" %s/>' % (h * 0.12, w - 8, h * 0.86, tone(PORCELAIN, look), s) +
            '<rect x="0" y="2" width="%g" height="%g" rx="8" fill="%s" %s/>' % (w, h * 0.16, tone(PIPE, look), s) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="5" fill="%s" %s/>' % (w * 0.72, h * 0.3, w * 0.16, h * 0.1, tone(team, look), s) +
            scratches(w, h, look))


def monster_head(w, h, team, look):
    s = stroke(3)
    skin = tone(SKIN, look)
    if look == "dead":
        eyes = "".join('<path d="M%g %g l18 18 M%g %g l18 -18" stroke="%s" stroke-width="5"/>'
                       % (cx - 9, h * 0.36 - 9, cx - 9, h * 0.36 + 9, OUTLINE) for cx in (w * 0.34, w * 0.66))
    else:
        eyes = "".join('<circle cx="%g" cy="%g" r="%g" fill="#fff" %s/><circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                       % (cx, h * 0.36, w * 0.12, s, cx + 4, h * 0.37, w * 0.05, "#c81e1e" if look == "hurt" else OUTLINE)
                       for cx in (w * 0.34, w * 0.66))
    teeth = "".join('<path d="M%g %g l8 14 l8 -14 Z" fill="#fff" %s/>' % (w * 0.3 + i * 16, h * 0.64, stroke(1.5))
                    for i in range(5))
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 4, skin, s) +
            '<path d="M%g %g Q%g %g %g %g" fill="#5a1a1a" %s/>' % (w * 0.26, h * 0.63, w / 2, h * 0.92, w * 0.74, h * 0.63, s) +
            teeth + eyes +
            '<path d="M%g %g l%g %g M%g %g l%g %g" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            % (w * 0.2, h * 0.2, w * 0.22, h * 0.06, w * 0.8, h * 0.2, -w * 0.22, h * 0.06, OUTLINE) +
            scratches(w, h, look, "#5a1a1a"))


DRAW = {
    ("titan", "torso"): titan_torso, ("titan", "head"): titan_head, ("titan", "upperarm"): titan_upperarm,
    ("titan", "cannon"): titan_cannon, ("titan", "upperleg"): titan_leg, ("titan", "lowerleg"): titan_leg,
    ("titan", "foot"): titan_foot, ("toiletmonster", "bowl"): bowl, ("toiletmonster", "tank"): tank,
    ("toiletmonster", "head"): monster_head,
}


def sprites(folder, parts):
    for team, accent in TEAM_ACCENT.items():
        for part in parts:
            spr, size = part[2], part[4]
            for look in LOOKS:
                body = DRAW[(folder, spr)](size[0] * PPU, size[1] * PPU, accent, look)
                write_svg("%s/%s/%s_%s" % (folder, team, spr, look), size, body, margin=10)


# ---- templates --------------------------------------------------------------------------------------------

def world_of(parts, name):
    return next(p[3] for p in parts if p[0] == name) if name else (0, 0)


def path_of(parts, name):
    chain = []
    while name:
        chain.append(name)
        name = next(p[1] for p in parts if p[0] == name)
    return "/".join(reversed(chain))


def node(parts, part, folder, team, effect):
    (name, parent, spr, centre, size, mass, cls, health, hurt, col, anchor, limits, force, order, muzzles) = part
    red = team == "red"
    px, py = world_of(parts, parent)
    look = "%s/%s/%s_" % (folder, team, spr)
    comps = [
        {"type": "SpriteRenderer", "sprite": look + "full", "sortingOrder": order, "flipX": red},
        {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5},
        collider(col, size),
        {"type": cls, "totalHealth": health, "hurtHealth": hurt, "hurt": look + "hurt", "dead": look + "dead",
         "baseDamage": 2, "hurtEffect": path_of(parts, name) + "/Hurt"},
    ]
    if anchor is not None:
        hinge = {"type": "HingeJoint2D", "connectedBody": path_of(parts, parent) if parent else "Body",
                 "anchor": [-anchor[0] if red else anchor[0], anchor[1]]}
        if limits:
            # Authored for the +x facing in both teams: FacingJointLimits mirrors them while flipped.
            hinge.update({"useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1]})
            comps.append(hinge)
            comps.append({"type": "FacingJointLimits"})
        else:
            comps.append(hinge)
    if force:
        comps.append({"type": "Balance", "targetRotation": 0, "force": force})
    if name == "Body":
        comps[1]["drag"] = 3
    if spr == "foot":
        comps.append({"type": "FootBalance"})
        comps[2]["friction"] = 1.0
    kids = [node(parts, p, folder, team, effect) for p in parts if p[1] == name]
    kids.append({"name": "Hurt", "template": effect, "active": False})
    kids += [{"name": n, "position": list(at)} for n, at in muzzles.items()]
    # The red figure is the blue one's mirror image; the muzzles keep their sides (right fires facing right).
    x = round(centre[0] - px, 3)
    return {"name": name, "position": [-x if red and x else x, round(centre[1] - py, 3)], "components": comps,
            "children": kids}


def muzzle_paths(parts, side):
    return [path_of(parts, p[0]) + "/" + m for p in parts for m in p[14] if m.rstrip("12").endswith(side)]


def figure(name, team):
    parts, controller, folder, reach, beam, effect, *_rest, root_extra = FIGHTERS[name]
    enemy_layer = 7 if team == "red" else 6
    comps = [
        {"type": controller, "bodyTransform": "Body", "BasePath": "Body", "attackRange": reach, "attackDelay": 1,
         "lazer": "Laser", "rightFire": muzzle_paths(parts, "R"), "leftFire": muzzle_paths(parts, "L"),
         "attackMask": 1 << enemy_layer, "lazerDamage": 100, "lazerForce": 200},
    ] + root_extra + [{"type": "IgnoreCollision"}]
    if controller == "ToiletMonsterActorController":
        comps[0]["soundController"] = "."
    children = [node(parts, p, folder, team, effect) for p in parts if p[1] is None]
    children.append({"name": "Laser", "components": [
        {"type": "LineRenderer", "points": [[99, 0], [99, 0]], "width": 0.2, "color": beam, "sortingOrder": 30}]})
    return {"name": name if team == "blue" else name + "Red", "components": comps, "children": children}


def item(name):
    price, display = FIGHTERS[name][6], FIGHTERS[name][7]
    return {"class": "WeaponData", "type": "Tian", "weaponName": display, "weaponCost": price,
            "attackRange": FIGHTERS[name][3], "left": "titans/" + name, "right": "titans/%sRed" % name,
            "weaponSprite": "ui/items/" + name}


def icons():
    s = stroke(3)
    icon("Titan", '<rect x="20" y="4" width="24" height="16" rx="5" fill="%s" %s/>'
                  '<rect x="26" y="9" width="14" height="5" fill="%s"/>'
                  '<rect x="14" y="20" width="36" height="26" rx="7" fill="%s" %s/>'
                  '<circle cx="32" cy="31" r="5" fill="%s" %s/>'
                  '<rect x="4" y="22" width="10" height="30" rx="4" fill="%s" %s/>'
                  '<rect x="50" y="22" width="10" height="30" rx="4" fill="%s" %s/>'
                  '<rect x="19" y="46" width="10" height="16" fill="%s" %s/><rect x="35" y="46" width="10" height="16" fill="%s" %s/>'
                  % (STEEL, s, GLOW, STEEL, s, GLOW, s, DARK, s, DARK, s, DARK, s, DARK, s))
    icon("ToiletMonster", '<rect x="14" y="4" width="36" height="14" rx="4" fill="%s" %s/>'
                          '<ellipse cx="32" cy="24" rx="14" ry="13" fill="%s" %s/>'
                          '<circle cx="27" cy="21" r="3" fill="%s"/><circle cx="37" cy="21" r="3" fill="%s"/>'
                          '<path d="M25 29 Q32 35 39 29" stroke="%s" stroke-width="3" fill="none"/>'
                          '<path d="M6 34 Q8 56 32 56 Q56 56 58 34 Z" fill="%s" %s/>'
                          '<rect x="22" y="55" width="20" height="6" fill="%s" %s/>'
                          % (PORCELAIN, s, SKIN, s, OUTLINE, OUTLINE, OUTLINE, PORCELAIN, s, PIPE, s))


if __name__ == "__main__":
    for name, (parts, _c, folder, *_rest) in FIGHTERS.items():
        sprites(folder, parts)
        for team in ("blue", "red"):
            doc = figure(name, team)
            write_json("templates/titans/%s.json" % doc["name"], doc)
        write_json("items/%s.json" % name, item(name))
    icons()
