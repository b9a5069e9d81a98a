#!/usr/bin/env python3
"""Writes the ranged weapons: projectiles (content/templates/projectiles/), their hit effects
(content/templates/effects/), the held pieces and the pick-ups (content/templates/weapons/), the item records
(content/items/), the sprites (content/sprites/ranged/) and the item-bar icons (content/sprites/ui/items/).

Drawings are SVG elements in world units, y up, with the grip (or a projectile's centre) at the origin; the
sprite's pivot is the origin. One-handed pieces hang along the arm: they are drawn pointing down (the arm's
length runs along the hand's -y), so mirroring the piece with its holder mirrors the aim too. Two-handed
firearms are turned by their own code and are drawn pointing along +x.
"""
import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
PPU = 100
INK = "#1d1d24"
WOOD, DARKWOOD, STEEL, DARK, BRASS = "#9a6a36", "#6b4423", "#9aa3ad", "#3c4048", "#d1a546"
OLIVE, STONE, PURPLE, GLOW, RED = "#4f6b32", "#8d8a84", "#7a3fc4", "#d9b8ff", "#c8322a"
LINE = 0.02  # outline width, units


def write_json(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(doc, indent=1)
    text = re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\]", r"[\1, \2]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def rect(x, y, w, h, fill, rx=0):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g"/>' % (
        x, y, w, h, rx, fill, INK, LINE)


def circle(x, y, r, fill, stroke=True):
    s = ' stroke="%s" stroke-width="%g"' % (INK, LINE) if stroke else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>' % (x, y, r, fill, s)


def poly(points, fill, stroke=True):
    s = ' stroke="%s" stroke-width="%g"' % (INK, LINE) if stroke else ' stroke="none"'
    return '<polygon points="%s" fill="%s"%s/>' % (" ".join("%g,%g" % p for p in points), fill, s)


def path(d, stroke, width):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (d, stroke, width)


def svg_doc(body, box, px):
    """An SVG of the units box (x0, y0, x1, y1) at `px` pixels per unit, y flipped to point up."""
    x0, y0, x1, y1 = box
    w, h = max(1, round((x1 - x0) * px)), max(1, round((y1 - y0) * px))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<g transform="matrix(%g 0 0 %g %g %g)">%s</g></svg>\n'
            % (w, h, w, h, px, -px, -x0 * px, y1 * px, body))


def sprite(name, body, box):
    x0, y0, x1, y1 = box
    with open(os.path.join(ROOT, "sprites", "ranged", name + ".svg"), "w") as f:
        f.write(svg_doc(body, box, PPU))
    pivot = [round(-x0 / (x1 - x0), 4), round(-y0 / (y1 - y0), 4)]
    write_json("sprites/ranged/%s.json" % name, {"pivot": pivot, "pixelsPerUnit": PPU})


def icon(name, body, box):
    """The item-bar picture: the same drawing centred in a 64 x 64 square."""
    x0, y0, x1, y1 = box
    side = max(x1 - x0, y1 - y0) * 1.15
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    square = (cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2)
    with open(os.path.join(ROOT, "sprites", "ui", "items", name + ".svg"), "w") as f:
        f.write(svg_doc(body, square, 64 / side))


# A hand hangs from its forearm against the joint's limit when the arm is held out, so a one-handed piece is
# drawn (and aims) that much turned back up to point along the arm.
DROOP = 40
HANG = -90 + DROOP


def turned_down(body):
    """A drawing made along +x, turned to hang along the arm from a drooping hand."""
    return '<g transform="rotate(%g)">%s</g>' % (HANG, body)


def turn_point(p, deg):
    c, s_ = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (round(p[0] * c - p[1] * s_, 3), round(p[0] * s_ + p[1] * c, 3))


def down_box(box):
    x0, y0, x1, y1 = box
    corners = [turn_point(c, HANG) for c in ((x0, y0), (x1, y0), (x0, y1), (x1, y1))]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return (min(xs), min(ys), max(xs), max(ys))


# ---- projectiles ------------------------------------------------------------------------------------------

def body(mass, gravity, **extra):
    return dict({"type": "Rigidbody2D", "mass": mass, "gravityScale": gravity, "isBullet": True,
                 "freezeRotation": True}, **extra)


def trail(colour, size, life, rate=90):
    """Soft particles left behind where the projectile was: a short streak in the air."""
    return {"type": "ParticleSystem", "sortingOrder": 14, "looping": True, "rateOverTime": rate,
            "lifetimeMin": life * 0.7, "lifetimeMax": life, "speedMin": 0, "speedMax": 0.05, "spread": 360,
            "startColor": colour, "endColor": colour[:7] + "00", "startSize": size, "endSize": size * 0.3,
            "maxParticles": 60}


PROJECTILES = {
    "Arrow": dict(
        draw=rect(-0.4, -0.015, 0.66, 0.03, WOOD) + poly([(0.26, -0.05), (0.4, 0), (0.26, 0.05)], STEEL)
        + poly([(-0.4, 0.015), (-0.3, 0.015), (-0.36, 0.06), (-0.46, 0.06)], "#e8e2d0")
        + poly([(-0.4, -0.015), (-0.3, -0.015), (-0.36, -0.06), (-0.46, -0.06)], "#e8e2d0"),
        box=(-0.47, -0.07, 0.41, 0.07),
        components=[body(0.05, 0.5), {"type": "BoxCollider2D", "offset": [0.3, 0], "size": [0.2, 0.05], "density": 1},
                    {"type": "AudioSource"},
                    {"type": "Arrow", "soundSource": ".", "hitClip": "arrow", "force": 200}]),
    "Bullet": dict(
        draw=rect(-0.08, -0.03, 0.16, 0.06, BRASS, 0.03), box=(-0.09, -0.04, 0.09, 0.04),
        components=[body(0.02, 0), {"type": "CircleCollider2D", "radius": 0.04, "density": 1},
                    {"type": "Bullet", "hitExploisionPrefaps": "effects/BulletBurst", "particleEffect": "Streak"}],
        children=[{"name": "Streak", "components": [trail("#fff1a8d0", 0.07, 0.09, 160)]}]),
    "Rocket": dict(
        draw=rect(-0.25, -0.06, 0.38, 0.12, OLIVE) + poly([(0.13, -0.06), (0.26, 0), (0.13, 0.06)], RED)
        + poly([(-0.25, 0.06), (-0.15, 0.06), (-0.3, 0.12)], DARK) + poly([(-0.25, -0.06), (-0.15, -0.06), (-0.3, -0.12)], DARK),
        box=(-0.31, -0.13, 0.27, 0.13),
        components=[body(0.2, 0.2), {"type": "CircleCollider2D", "offset": [0.12, 0], "radius": 0.07, "density": 1},
                    {"type": "Bullet", "hitExploisionPrefaps": "effects/Explosion", "particleEffect": "Smoke",
                     "faceFlight": True}],
        children=[{"name": "Smoke", "position": [-0.28, 0], "components": [trail("#b8b8b8b0", 0.22, 0.5, 60)]}]),
    "Grenade": dict(
        draw=circle(0, 0, 0.11, OLIVE) + rect(-0.03, 0.09, 0.06, 0.05, DARK), box=(-0.12, -0.12, 0.12, 0.15),
        components=[body(0.2, 0.3, freezeRotation=False), {"type": "CircleCollider2D", "radius": 0.14, "density": 1},
                    {"type": "GrenadeObject", "hitExploisionPrefaps": "effects/Explosion"}]),
    "Javelin": dict(
        draw=rect(-0.6, -0.02, 1.05, 0.04, WOOD) + poly([(0.45, -0.045), (0.62, 0), (0.45, 0.045)], STEEL),
        box=(-0.61, -0.05, 0.63, 0.05),
        components=[body(0.2, 0.4), {"type": "BoxCollider2D", "offset": [0.5, 0], "size": [0.22, 0.06], "density": 1},
                    {"type": "JavelinSpearObject"}]),
    "Stone": dict(
        draw=poly([(-0.1, -0.05), (-0.04, -0.1), (0.08, -0.08), (0.11, 0.02), (0.04, 0.1), (-0.08, 0.07)], STONE),
        box=(-0.12, -0.11, 0.12, 0.11),
        components=[body(0.3, 0.5, freezeRotation=False), {"type": "CircleCollider2D", "radius": 0.1, "density": 1},
                    {"type": "ThrowObject"}]),
    "Dart": dict(
        draw=poly([(0, 0.12), (0.03, 0.03), (0.12, 0), (0.03, -0.03), (0, -0.12), (-0.03, -0.03), (-0.12, 0),
                   (-0.03, 0.03)], STEEL) + circle(0, 0, 0.025, DARK),
        box=(-0.13, -0.13, 0.13, 0.13),
        components=[body(0.05, 0.4, freezeRotation=False, angularDrag=0), {"type": "CircleCollider2D", "radius": 0.08, "density": 1},
                    trail("#d8e0e8a0", 0.06, 0.12), {"type": "NinjaDartObject"}]),
    "StaffBolt": dict(
        draw=circle(0, 0, 0.13, PURPLE, False) + circle(0, 0, 0.08, GLOW, False), box=(-0.14, -0.14, 0.14, 0.14),
        components=[body(0.05, 0), {"type": "CircleCollider2D", "radius": 0.1, "density": 1},
                    {"type": "StaffBullet", "hitEffect": "effects/MagicBurst"}],
        children=[{"name": "Glow", "components": [trail("#b98aff c0".replace(" ", ""), 0.18, 0.25, 70)]}]),
}


def projectile(name, p):
    sprite(name, p["draw"], p["box"])
    doc = {"name": name, "components": [{"type": "SpriteRenderer", "sprite": "ranged/" + name, "sortingOrder": 12}]
           + p["components"]}
    if "children" in p:
        doc["children"] = p["children"]
    write_json("templates/projectiles/%s.json" % name, doc)


# ---- effects ----------------------------------------------------------------------------------------------

def burst(colour, count, speed, life, size, spread=360, gravity=(0, -4), order=24):
    return {"type": "ParticleSystem", "sortingOrder": order, "burstCount": count, "duration": 0.1,
            "lifetimeMin": life * 0.6, "lifetimeMax": life, "speedMin": speed * 0.4, "speedMax": speed,
            "direction": 90, "spread": spread, "gravity": list(gravity), "startColor": colour,
            "endColor": colour[:7] + "00", "startSize": size, "endSize": size * 0.4, "maxParticles": count + 10}


EFFECTS = {
    # Flame, then smoke that rises and spreads: a grenade's or a rocket's blast.
    "Explosion": {"name": "Explosion", "components": [
        burst("#ffb020ff", 40, 6, 0.45, 0.5, gravity=(0, 1)), {"type": "AutoDestroy", "seconds": 3},
        {"type": "AudioSource", "clip": "explosion", "playOnAwake": True}],
        "children": [
            {"name": "Core", "components": [burst("#fff2b0ff", 16, 3, 0.25, 0.9, gravity=(0, 0), order=25)]},
            {"name": "Smoke", "components": [dict(burst("#5c5c5cd0", 24, 1.6, 2.2, 0.8, gravity=(0, 0.8), order=23),
                                                  endSize=2.0)]}]},
    "BulletBurst": {"name": "BulletBurst", "components": [
        burst("#ffe680ff", 10, 4, 0.2, 0.08, spread=160), {"type": "AutoDestroy", "seconds": 1}],
        "children": [{"name": "Puff", "components": [burst("#c8b89080", 5, 0.8, 0.5, 0.22, gravity=(0, 0.3))]}]},
    "MagicBurst": {"name": "MagicBurst", "components": [
        burst("#c9a0ffff", 18, 3, 0.35, 0.16, gravity=(0, 0)), {"type": "AutoDestroy", "seconds": 1}]},
}


# ---- held weapons -----------------------------------------------------------------------------------------

def muzzle_flash():
    return {"name": "Flash", "components": [dict(burst("#fff0a0ff", 6, 2.5, 0.08, 0.16, spread=50, gravity=(0, 0)),
                                                 playOnAwake=False, direction=0)]}


def point(name, at, rotation=0, **extra):
    return dict({"name": name, "position": list(at), "rotation": rotation}, **extra)


def hung_point(name, along, **extra):
    """A muzzle or release point of a one-handed piece, `along` units out from the grip in the drawing."""
    return point(name, turn_point((along, 0), HANG), HANG, **extra)


# Drawings along +x from the grip. `hang` pieces are turned to hang down the arm (bow, pistol, throwers).
BOW = (path("M0.05 -0.5 Q0.32 0 0.05 0.5", DARKWOOD, 0.05) + path("M0.05 -0.5 L0.05 0.5", "#eeeeee", 0.012)
       + rect(-0.02, -0.06, 0.09, 0.12, DARK))
PISTOL = rect(0, -0.02, 0.34, 0.08, DARK) + poly([(0, 0.06), (0.08, 0.06), (0.05, -0.14), (-0.04, -0.14)], DARKWOOD)
REVOLVER = (rect(0.0, 0.0, 0.42, 0.06, STEEL) + rect(0.04, -0.03, 0.12, 0.1, DARK, 0.03)
            + poly([(0, 0.02), (0.07, 0.02), (0.03, -0.16), (-0.05, -0.16)], DARKWOOD))
RIFLE = (rect(-0.3, -0.04, 0.36, 0.1, WOOD) + rect(0.06, -0.01, 0.74, 0.06, DARK) + rect(0.1, -0.1, 0.06, 0.08, DARK)
         + rect(0.2, 0.05, 0.16, 0.04, DARK))
BURST = (rect(-0.2, -0.05, 0.26, 0.12, DARK) + rect(0.06, -0.02, 0.5, 0.09, "#2a2d33") + rect(0.12, -0.2, 0.08, 0.18, DARK)
         + rect(0.02, -0.12, 0.06, 0.08, DARK))
LAUNCHER = rect(-0.35, -0.02, 1.05, 0.16, OLIVE) + rect(-0.05, -0.16, 0.07, 0.14, DARK) + rect(0.62, -0.04, 0.1, 0.2, DARK)
STAFF = rect(-0.45, -0.025, 1.1, 0.05, DARKWOOD) + circle(0.7, 0, 0.09, PURPLE) + circle(0.7, 0, 0.045, GLOW, False)
HAT = (rect(-0.2, -0.02, 0.4, 0.06, DARK) + rect(-0.13, 0.04, 0.26, 0.14, DARK, 0.03) + rect(0.12, 0.06, 0.12, 0.06, STEEL)
       + circle(0.25, 0.09, 0.035, RED, False))
STONES = PROJECTILES["Stone"]["draw"]
GRENADE = PROJECTILES["Grenade"]["draw"]
JAVELINS = "".join('<g transform="translate(0 %g)">%s</g>' % (dy, PROJECTILES["Javelin"]["draw"]) for dy in (-0.05, 0, 0.05))
DARTS = PROJECTILES["Dart"]["draw"]

AIM, THROW, HOLD, SHOULDER = 4, 5, 6, 7  # attack animations: arm held forward, an overhand throw, no arm
                                        # motion, both arms raising a long gun to the shoulder

RANGED = {
    "Bow": dict(draw=BOW, box=(-0.03, -0.53, 0.3, 0.53), hang=True, hand="right", cls="BowController",
                fields={"shootPoint": "Muzzle", "m_arrow": "projectiles/Arrow", "bulletSpeed": 50},
                children=[hung_point("Muzzle", 0.1)],
                record=dict(weaponName="Bow", weaponCost=30, attackRange=12, weapondID=AIM, delay=0.4,
                            weapponBaseDamage=42, weapponmaxDamageDamage=70, attackSound="arrow")),
    "Pistol": dict(draw=PISTOL, box=(-0.05, -0.15, 0.35, 0.07), hang=True, hand="right", cls="PistolController",
                   fields={"shootPoint": "Muzzle", "m_arrow": "projectiles/Bullet", "shootFX": "Muzzle/Flash",
                           "bulletSpeed": 40},
                   children=[hung_point("Muzzle", 0.36, children=[muzzle_flash()])],
                   record=dict(weaponName="Pistol", weaponCost=35, attackRange=11, weapondID=AIM, delay=0.3,
                               weapponBaseDamage=45, weapponmaxDamageDamage=72, attackSound="shot")),
    "Revolver": dict(draw=REVOLVER, box=(-0.06, -0.17, 0.43, 0.08), hand="right", cls="RevolerController",
                     fields={"shootpoint": "Muzzle", "shootPoints": ["Muzzle"], "bullet": "projectiles/Bullet",
                             "weapontShotType": "singleShoiPoint", "bulletForce": 50, "fx": "Muzzle/Flash",
                             "shotSound": "shot"},
                     children=[point("Muzzle", (0.44, 0.03), children=[muzzle_flash()])],
                     record=dict(weaponName="Revolver", weaponCost=45, attackRange=11, weapondID=HOLD, delay=0.35,
                                 weapponBaseDamage=45, weapponmaxDamageDamage=75, attackSound="click")),
    "Rifle": dict(draw=RIFLE, box=(-0.31, -0.11, 0.81, 0.1), hand="right", cls="GunController",
                  fields={"shootpoint": "Muzzle", "shootPoints": ["Muzzle"], "bullet": "projectiles/Bullet",
                          "weapontShotType": "totalShotPoint", "bulletForce": 60, "fx": "Muzzle/Flash",
                          "shotSound": "shot"},
                  children=[point("Muzzle", (0.82, 0.02), children=[muzzle_flash()])],
                  record=dict(weaponName="Rifle", weaponCost=50, attackRange=14, weapondID=SHOULDER, delay=0.5,
                              weapponBaseDamage=75, weapponmaxDamageDamage=112, attackSound="click")),
    "BurstGun": dict(draw=BURST, box=(-0.21, -0.21, 0.57, 0.08), hand="right", cls="GunController",
                     fields={"shootpoint": "MuzzleA", "shootPoints": ["MuzzleA", "MuzzleB"],
                             "bullet": "projectiles/Bullet", "weapontShotType": "singleBurst", "burstCount": 5,
                             "bulletForce": 50, "fx": "MuzzleA/Flash", "shotSound": "shot"},
                     children=[point("MuzzleA", (0.58, 0.04), children=[muzzle_flash()]), point("MuzzleB", (0.58, 0.01), 2)],
                     record=dict(weaponName="Burst gun", weaponCost=55, attackRange=12, weapondID=SHOULDER, delay=0.65,
                                 weapponBaseDamage=18, weapponmaxDamageDamage=32, attackSound="click")),
    "RocketLauncher": dict(draw=LAUNCHER, box=(-0.36, -0.17, 0.73, 0.17), hand="right", cls="RocketController",
                           fields={"shootpoint": "Muzzle", "shootPoints": ["Muzzle"], "bullet": "projectiles/Rocket",
                                   "weapontShotType": "totalShotPoint", "bulletForce": 30, "fx": "Muzzle/Flash",
                                   "shotSound": "rocket", "visibleBullet": "Loaded"},
                           children=[point("Muzzle", (0.74, 0.06), children=[muzzle_flash()]),
                                     point("Loaded", (0.74, 0.06), components=[
                                         {"type": "SpriteRenderer", "sprite": "ranged/Rocket", "sortingOrder": 8}])],
                           record=dict(weaponName="Rocket launcher", weaponCost=80, attackRange=14, weapondID=SHOULDER,
                                       delay=0.8, weapponBaseDamage=100, weapponmaxDamageDamage=150)),
    "MagicStaff": dict(draw=STAFF, box=(-0.46, -0.1, 0.8, 0.1), hand="right", cls="MagicStaff",
                       fields={"shootpoint": "Tip", "bullet": "projectiles/StaffBolt"},
                       children=[point("Tip", (0.8, 0))],
                       record=dict(weaponName="Magic staff", weaponCost=60, attackRange=10, weapondID=SHOULDER, delay=0.3,
                                   weapponBaseDamage=95, weapponmaxDamageDamage=150)),
    "LaserHat": dict(draw=HAT, box=(-0.21, -0.03, 0.29, 0.19), hand="head", cls="LaserHatController",
                     fields={"shootPoint": "Lens", "shotPoint": "Lens", "redTaget": 128, "blueTarget": 64,
                             "source": ".", "shotClip": "laser", "lazer": "Beam"},
                     extra=[{"type": "AudioSource"}],
                     # The beam leaves at eye level, its lens turned towards the target's body.
                     children=[point("Lens", (0.28, -0.05), 0, components=[
                                   {"type": "MuzzleAim", "scaledByFacing": False}]),
                               {"name": "Beam", "components": [{"type": "LineRenderer", "sortingOrder": 20,
                                                                 "points": [[99, 0], [99, 0]], "width": 0.07,
                                                                 "color": "#ff3b3bff"}]}],
                     record=dict(weaponName="Laser hat", weaponCost=70, attackRange=12, weapondID=AIM, delay=0.4,
                                 weapponBaseDamage=30, weapponmaxDamageDamage=48)),
    "Stones": dict(draw=STONES, box=PROJECTILES["Stone"]["box"], hang=True, hand="right", cls="Throw",
                   fields={"throwPoint": "Release", "m_throwObject": "projectiles/Stone", "speed": 1.1},
                   children=[hung_point("Release", 0)],
                   record=dict(weaponName="Stones", weaponCost=10, attackRange=10, weapondID=THROW, delay=0.55,
                               weapponBaseDamage=50, weapponmaxDamageDamage=80, attackSound="drop")),
    "Grenades": dict(draw=GRENADE, box=PROJECTILES["Grenade"]["box"], hang=True, hand="right", cls="Grenade",
                     fields={"throwPoint": "Release", "m_throwObject": "projectiles/Grenade", "speed": 1},
                     children=[hung_point("Release", 0)],
                     # Thrown from afar and often: the throw's random height makes a hit a matter of tries, and
                     # a grenadier should land one before its enemy is upon it.
                     record=dict(weaponName="Grenades", weaponCost=40, attackRange=11, weapondID=THROW, delay=0.5,
                                 weapponBaseDamage=160, weapponmaxDamageDamage=235)),
    "Javelins": dict(draw=JAVELINS, box=(-0.61, -0.1, 0.63, 0.1), hang=True, hand="right", cls="JavelinSpear",
                     fields={"throwPoint": "Release", "m_throwObject": "projectiles/Javelin", "speed": 1},
                     children=[hung_point("Release", 0.3)],
                     # A volley of three as often as the throw can be swung, from 10 units: an enemy walks in
                     # fast, and a slower or shorter-reaching thrower got a single volley off before it was close.
                     record=dict(weaponName="Javelins", weaponCost=35, attackRange=10, weapondID=THROW, delay=0.4,
                                 weapponBaseDamage=50, weapponmaxDamageDamage=82, attackSound="slash")),
    "NinjaDarts": dict(draw=DARTS, box=PROJECTILES["Dart"]["box"], hang=True, hand="right", cls="Throw",
                       fields={"throwPoint": "Release", "m_throwObject": "projectiles/Dart", "speed": 1.4},
                       children=[hung_point("Release", 0)],
                       record=dict(weaponName="Ninja darts", weaponCost=15, attackRange=10, weapondID=THROW,
                                   delay=0.5, weapponBaseDamage=45, weapponmaxDamageDamage=75, attackSound="slash")),
}


TWO_HANDED = ("GunController", "RevolerController", "RocketController", "MagicStaff")


def in_barrel(fields):
    """Fields naming parts of the weapon, re-pointed at those parts inside the barrel."""
    def moved(v):
        return [moved(x) for x in v] if isinstance(v, list) else "Barrel/" + v
    return {k: moved(v) if k in ("shootpoint", "shootPoints", "fx", "visibleBullet") else v for k, v in fields.items()}


def held(name, w):
    drawing, box = w["draw"], w["box"]
    if w.get("hang"):
        drawing, box = turned_down(drawing), down_box(box)
    sprite(name, drawing, box)
    icon(name, w["draw"], w["box"])
    look = {"type": "SpriteRenderer", "sprite": "ranged/" + name}
    if w["cls"] in TWO_HANDED:
        # The gun's object keeps the level turn its class gives it; the barrel inside it, drawn with its muzzles,
        # tilts towards the target's body. The equipping code orders the root's sprite only: the barrel's is
        # set here to the same order.
        barrel = {"name": "Barrel", "components": [dict(look, sortingOrder=9), {"type": "MuzzleAim"}],
                  "children": w["children"]}
        comps = w.get("extra", []) + [dict({"type": w["cls"], "rendererr": "Barrel"}, **in_barrel(w["fields"]))]
        children = [barrel]
    else:
        comps = [look] + w.get("extra", []) + [dict({"type": w["cls"], "rendererr": "."}, **w["fields"])]
        children = w["children"]
    write_json("templates/weapons/%s.json" % name, {"name": name, "components": comps, "children": children})
    # Lying on the field: the held drawing on its side, a body to rest with, a round area that does the taking.
    (x0, y0, x1, y1) = box
    centre = [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3)]
    size = [round(max(x1 - x0, 0.12), 3), round(max(y1 - y0, 0.12), 3)]
    write_json("templates/weapons/pickups/%s.json" % name, {
        "name": name + "PickUp", "rotation": 90 if w.get("hang") else 0,
        "components": [
            {"type": "SpriteRenderer", "sprite": "ranged/" + name, "sortingOrder": 4},
            {"type": "Rigidbody2D", "mass": 0.5},
            {"type": "BoxCollider2D", "offset": centre, "size": size, "density": 0.1, "friction": 0.8},
            {"type": "CircleCollider2D", "offset": centre, "radius": round(max(size) * 0.6 + 0.2, 3), "isTrigger": True},
            {"type": "PickUpItem", "dat": name}]})
    slot = {"right": "right", "head": "head"}[w["hand"]]
    record = dict({"class": "WeaponData", "type": "ranged", "weaponSprite": "ui/items/" + name,
                   slot: "weapons/" + name, "pickupObject": "weapons/pickups/" + name}, **w["record"])
    write_json("items/%s.json" % name, record)


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "sprites", "ranged"), exist_ok=True)
    for name, p in PROJECTILES.items():
        projectile(name, p)
    for name, doc in EFFECTS.items():
        write_json("templates/effects/%s.json" % name, doc)
    for name, w in RANGED.items():
        held(name, w)
