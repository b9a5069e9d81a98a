#!/usr/bin/env python3
"""Writes the war machines, siege engines and hazards: item records (content/items/), templates
(content/templates/machines/, content/templates/hazards/), their projectiles and effects, the animations
of the trebuchet and the trap, their sprites (content/sprites/machines/) and item icons
(content/sprites/ui/items/).

A machine is drawn facing left, as the red team places it; the blue template extends it with blue paint and
the spawner mirrors it. The root is the hull: one rigid body with the machine's controller, its main body part
and one motor-driven wheel joint per wheel. The root's origin is the ground under the wheels, so a machine
placed on the ground line stands on it. Sizes are world units (a fighter is about 3 tall); sprites are drawn
at 100 pixels per unit and their pivots sit on their objects' origins.
"""
import math
import os

from make_weapon_content import write_json

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
PPU = 100
OUTLINE = "#1d1d24"
STEEL, STEEL_DARK, STEEL_LIGHT = "#7d8791", "#4c545d", "#a9b3bd"
OLIVE, OLIVE_DARK = "#6b7a3f", "#46522a"
WOOD, WOOD_DARK, WOOD_LIGHT = "#8a5a2b", "#5e3b1a", "#b07a44"
BRONZE, IRON = "#b0833a", "#3a3d42"
TYRE, HUB = "#26282c", "#8e98a3"
TEAM = {"red": ("#c0392b", "#7f1d14"), "blue": ("#2e6fd0", "#173f80")}
GLOW = {"red": "#ff4a3d", "blue": "#3ad4ff"}


# ---- files ------------------------------------------------------------------------------------------------

# ---- drawing: shapes in world units, y up, about the object's origin ------------------------------------------

def rect(x, y, w, h, fill, rx=0.0, stroke=OUTLINE):
    return ("rect", x, y, w, h, fill, rx, stroke)


def circle(cx, cy, r, fill, stroke=OUTLINE):
    return ("circle", cx, cy, r, fill, stroke)


def poly(points, fill, stroke=OUTLINE):
    return ("poly", points, fill, stroke)


def line(x1, y1, x2, y2, colour, width):
    return ("line", x1, y1, x2, y2, colour, width)


def turned(points, deg, about=(0.0, 0.0)):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    ax, ay = about
    return [(round(ax + (x - ax) * c - (y - ay) * s, 3), round(ay + (x - ax) * s + (y - ay) * c, 3))
            for (x, y) in points]


def box_points(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def lean_to(x, y, w, front, back):
    """A hull outline from x to x + w whose roof falls from `back` at the rear (+x) to `front` at the front (-x).
    The hull gives no grip, so nothing stands on such a roof: a fighter that gets up there slides off in front,
    into the machine's line of fire, instead of standing where neither side can reach the other."""
    return [(x, y), (x + w, y), (x + w, back), (x, front)]


def bounds(shapes):
    xs, ys = [], []
    for s in shapes:
        if s[0] == "rect":
            xs += [s[1], s[1] + s[3]]
            ys += [s[2], s[2] + s[4]]
        elif s[0] == "circle":
            xs += [s[1] - s[3], s[1] + s[3]]
            ys += [s[2] - s[3], s[2] + s[3]]
        elif s[0] == "poly":
            xs += [p[0] for p in s[1]]
            ys += [p[1] for p in s[1]]
        else:
            xs += [s[1], s[3]]
            ys += [s[2], s[4]]
    pad = 0.05
    return min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad


def svg_body(shapes, x0, y1, scale=PPU):
    def px(x):
        return round((x - x0) * scale, 1)

    def py(y):
        return round((y1 - y) * scale, 1)

    out = []
    sw = 'stroke-width="%g"' % round(0.02 * scale, 2)
    for s in shapes:
        if s[0] == "rect":
            _, x, y, w, h, fill, rx, stroke = s
            out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" %s/>'
                       % (px(x), py(y + h), round(w * scale, 1), round(h * scale, 1), round(rx * scale, 1), fill,
                          stroke, sw))
        elif s[0] == "circle":
            _, cx, cy, r, fill, stroke = s
            out.append('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" %s/>'
                       % (px(cx), py(cy), round(r * scale, 1), fill, stroke, sw))
        elif s[0] == "poly":
            _, pts, fill, stroke = s
            out.append('<polygon points="%s" fill="%s" stroke="%s" %s stroke-linejoin="round"/>'
                       % (" ".join("%g,%g" % (px(x), py(y)) for x, y in pts), fill, stroke, sw))
        else:
            _, xa, ya, xb, yb, colour, width = s
            out.append('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                       % (px(xa), py(ya), px(xb), py(yb), colour, round(width * scale, 1)))
    return "".join(out)


def write_sprite(name, shapes):
    """A sprite whose pivot is the origin of the shapes' coordinates."""
    x0, y0, x1, y1 = bounds(shapes)
    w, h = round((x1 - x0) * PPU), round((y1 - y0) * PPU)
    path = os.path.join(ROOT, "sprites", name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
                % (w, h, w, h, svg_body(shapes, x0, y1)))
    pivot = [round(-x0 / (x1 - x0), 4), round(-y0 / (y1 - y0), 4)]
    write_json("sprites/%s.json" % name, {"pivot": pivot, "pixelsPerUnit": PPU})


def write_icon(name, layers):
    """A 64 x 64 item icon: every layer's shapes (already placed), fitted and centred."""
    shapes = [s for layer in layers for s in layer]
    x0, y0, x1, y1 = bounds(shapes)
    scale = 56 / max(x1 - x0, y1 - y0)
    ox = (64 - (x1 - x0) * scale) / 2
    oy = (64 - (y1 - y0) * scale) / 2
    body = '<g transform="translate(%g %g)">%s</g>' % (round(ox, 1), round(oy, 1), svg_body(shapes, x0, y1, scale))
    path = os.path.join(ROOT, "sprites", "ui", "items", name + ".svg")
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">%s</svg>\n' % body)


def moved(shapes, dx, dy, deg=0.0):
    """The shapes as their object at (dx, dy), turned by deg, shows them in its parent."""
    out = []
    for s in shapes:
        if s[0] == "rect":
            _, x, y, w, h, fill, rx, stroke = s
            out.append(poly([(px + dx, py + dy) for px, py in turned(box_points(x, y, w, h), deg)], fill, stroke))
        elif s[0] == "circle":
            (cx, cy), = turned([(s[1], s[2])], deg)
            out.append(circle(cx + dx, cy + dy, s[3], s[4], s[5]))
        elif s[0] == "poly":
            out.append(poly([(px + dx, py + dy) for px, py in turned(s[1], deg)], s[2], s[3]))
        else:
            (xa, ya), (xb, yb) = turned([(s[1], s[2]), (s[3], s[4])], deg)
            out.append(line(xa + dx, ya + dy, xb + dx, yb + dy, s[5], s[6]))
    return out


# ---- shared parts ---------------------------------------------------------------------------------------------

def wheel_shapes(r, spokes=4, rim=TYRE, hub=HUB, wooden=False):
    if wooden:
        shapes = [circle(0, 0, r, WOOD_DARK), circle(0, 0, r * 0.82, WOOD_LIGHT)]
        for i in range(spokes):
            a = math.radians(180.0 * i / spokes)
            shapes.append(line(-math.cos(a) * r * 0.8, -math.sin(a) * r * 0.8, math.cos(a) * r * 0.8,
                               math.sin(a) * r * 0.8, WOOD_DARK, r * 0.14))
        shapes.append(circle(0, 0, r * 0.2, IRON))
        return shapes
    shapes = [circle(0, 0, r, rim), circle(0, 0, r * 0.6, hub)]
    for i in range(spokes):
        a = math.radians(360.0 * i / spokes)
        shapes.append(circle(math.cos(a) * r * 0.38, math.sin(a) * r * 0.38, r * 0.08, STEEL_DARK))
    shapes.append(circle(0, 0, r * 0.15, STEEL_LIGHT))
    return shapes


def particles(**fields):
    doc = {"type": "ParticleSystem"}
    doc.update(fields)
    return doc


def effect_children(scale=1.0, smoke=True, debris=True, flash="#fff6c8", fire="#ffb020"):
    kids = [
        {"name": "Flash", "components": [particles(
            sortingOrder=32, burstCount=4, duration=0.05, lifetimeMin=0.15, lifetimeMax=0.28, speedMin=0, speedMax=0.3,
            spread=360, startColor=flash, endColor="#ffb04000", startSize=round(3.2 * scale, 2),
            endSize=round(5.0 * scale, 2), maxParticles=8)]},
        {"name": "Fire", "components": [particles(
            sortingOrder=31, burstCount=int(34 * scale + 6), duration=0.05, lifetimeMin=0.3, lifetimeMax=0.75,
            speedMin=round(1.5 * scale, 2), speedMax=round(6 * scale, 2), spread=360, gravity=[0, 2.5],
            startColor=fire, endColor="#c0200000", startSize=round(1.1 * scale, 2), endSize=round(0.3 * scale, 2),
            maxParticles=80)]},
    ]
    if smoke:
        kids.append({"name": "Smoke", "components": [particles(
            sortingOrder=29, burstCount=int(12 * scale + 4), duration=0.05, lifetimeMin=1.2, lifetimeMax=2.4,
            speedMin=0.4, speedMax=round(1.8 * scale, 2), direction=90, spread=160, gravity=[0, 0.8],
            startColor="#4a4a4ad0", endColor="#8a8a8a00", startSize=round(0.9 * scale, 2),
            endSize=round(2.4 * scale, 2), maxParticles=60)]})
    if debris:
        kids.append({"name": "Debris", "components": [particles(
            sortingOrder=30, burstCount=int(14 * scale + 4), duration=0.05, lifetimeMin=0.7, lifetimeMax=1.4,
            speedMin=round(4 * scale, 2), speedMax=round(9 * scale, 2), direction=90, spread=150, gravity=[0, -14],
            startColor="#3a2a1c", endColor="#2a1d1280", startSize=0.16, endSize=0.12, maxParticles=50)]})
    return kids


def effect(name, sound, lifetime=3.0, **kw):
    comps = [{"type": "AutoDestroy", "seconds": lifetime}]
    if sound:
        comps.append({"type": "AudioSource", "clip": sound, "playOnAwake": True})
    write_json("templates/effects/%s.json" % name, {"name": name, "components": comps, "children": effect_children(**kw)})


def sounds():
    write_json("sounds/burst.json", {
        "notes": "a shell bursting: a sharp bang that rumbles off, shorter and brighter than a bomb's blast",
        "volume": 0.85,
        "voices": [{"wave": "noise", "duration": 0.7, "attack": 0.002, "decay": 0.18, "volume": 0.6,
                    "lowpass": [6000, 200]},
                   {"wave": "sine", "duration": 0.5, "frequency": [110, 38], "attack": 0.002, "decay": 0.16,
                    "volume": 0.5},
                   {"wave": "noise", "start": 0.02, "duration": 0.12, "attack": 0.001, "decay": 0.03,
                    "volume": 0.2, "lowpass": 8000}]})


def effects():
    # A hazard's blast and a machine's wreck: big flash, fire, smoke and flying debris.
    effect("Blast", "explosion", scale=1.2)
    # A shell or rocket bursting: smaller, with its own short bang.
    effect("ShellBurst", "burst", lifetime=2.0, scale=0.6, smoke=True, debris=True)
    effect("Zap", "tesla", lifetime=1.0, scale=0.45, smoke=False, debris=False, flash="#e8f8ff", fire="#7fd8ff")
    effect("Dust", "land", lifetime=2.0, scale=0.7, debris=True, flash="#d8c8a8", fire="#b89a70")
    # What a machine shows from the moment it is destroyed until its wreck goes.
    wreck = {"name": "Wreck", "components": [{"type": "AudioSource", "clip": "wreck", "playOnAwake": True}],
             "children": effect_children(scale=1.4) + [
                 {"name": "Burning", "components": [particles(
                     sortingOrder=28, looping=True, rateOverTime=30, lifetimeMin=0.4, lifetimeMax=0.9, speedMin=0.5,
                     speedMax=1.6, direction=90, spread=40, gravity=[0, 2.5], startColor="#ffb030",
                     endColor="#40202000", startSize=0.7, endSize=0.25, maxParticles=80)]},
                 {"name": "BlackSmoke", "components": [particles(
                     sortingOrder=27, looping=True, rateOverTime=10, lifetimeMin=1.5, lifetimeMax=2.5, speedMin=0.6,
                     speedMax=1.4, direction=90, spread=30, gravity=[0, 0.6], startColor="#202020c0",
                     endColor="#50505000", startSize=0.8, endSize=2.2, maxParticles=60)]}]}
    write_json("templates/effects/MachineWreck.json", wreck)
    damaged = {"name": "Damaged", "components": [particles(
        sortingOrder=27, looping=True, rateOverTime=8, lifetimeMin=1.2, lifetimeMax=2.0, speedMin=0.4, speedMax=1.0,
        direction=90, spread=30, gravity=[0, 0.5], startColor="#505050a0", endColor="#8a8a8a00", startSize=0.4,
        endSize=1.4, maxParticles=40)]}
    write_json("templates/effects/MachineSmoke.json", damaged)


# ---- machines -------------------------------------------------------------------------------------------------

def hull_sprites(name, draw):
    for team in TEAM:
        write_sprite("machines/%s/hull_%s" % (name, team), draw(*TEAM[team]))


# Heavy wheels with rolling resistance: a machine whose wheels roll freely once it stops (torque 0) is not shoved
# across the field by the figures that punch and press against it, yet its motors still drive it.
def wheel_child(index, x, y, r, sprite, mass=20, order=6, drag=2000):
    return {"name": "Wheel%d" % index, "position": [x, y],
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order},
                           {"type": "Rigidbody2D", "mass": mass, "angularDrag": drag},
                           {"type": "CircleCollider2D", "radius": r, "friction": 1.0}]}


def joint(index, x, y):
    return {"type": "WheelJoint2D", "connectedBody": "Wheel%d" % index, "anchor": [x, y], "axis": [0, 1],
            "suspensionFrequency": 5, "suspensionDamping": 0.8, "useMotor": False, "maxMotorTorque": 0}


def machine(m):
    """The red template (facing left), the blue one extending it, the item record and the icon."""
    name = m["name"]
    hull_sprites(name, m["hull"])
    write_sprite("machines/%s/wheel" % name, wheel_shapes(m["wheel_r"], wooden=m.get("wooden", False)))
    wheels = m["wheels"]
    controller = {"type": m["cls"], "bodyTransform": ".", "destroyedEffect": "Wreck", "HurtEffect": "Damaged",
                  "shootSound": m["sound"]}
    controller.update(m["fields"])
    if m.get("projectile"):
        controller["spearObject"] = "machines/projectiles/" + m["projectile"]
    # The hull gives no grip to climb on, and it hurts the figures that strike or press against it (`contact`
    # per touch): fighters that crowd a machine whose gun points over their heads do not stay there unharmed.
    comps = [controller,
             {"type": "Rigidbody2D", "mass": m["mass"], "angularDrag": 2, "drag": 0.2},
             {"type": "PolygonCollider2D", "points": [list(p) for p in m["collider"]], "friction": 0.0},
             {"type": m.get("body", "BalistaBody"), "totalHealth": m["health"], "hurtHealth": m["health"] // 2,
              "deadHealth": 0, "baseDamage": m.get("contact", 10)},
             {"type": "SpriteRenderer", "sprite": "machines/%s/hull_red" % name, "sortingOrder": 5},
             {"type": "AudioSource"}]
    comps += [joint(i, x, y) for i, (x, y) in enumerate(wheels)]
    comps += m.get("extra", [])
    children = [wheel_child(i, x, y, m["wheel_r"], "machines/%s/wheel" % name, mass=m.get("wheel_mass", 20),
                            drag=m.get("wheel_drag", 2000))
                for i, (x, y) in enumerate(wheels)]
    children += m["parts"]
    children += [{"name": "Damaged", "template": "effects/MachineSmoke", "position": list(m["smoke_at"]),
                  "active": False},
                 {"name": "Wreck", "template": "effects/MachineWreck", "position": list(m["smoke_at"]),
                  "active": False}]
    write_json("templates/machines/%s.json" % name, {"name": name, "components": comps, "children": children})
    blue = {"extend": "machines/" + name, "name": name,
            "components": [{"type": "SpriteRenderer", "sprite": "machines/%s/hull_blue" % name}]}
    if m.get("blue_override"):
        blue["override"] = m["blue_override"]
    write_json("templates/machines/%sBlue.json" % name, blue)
    write_json("items/%s.json" % name, {"class": "WeaponData", "type": "machine", "weaponName": m["title"],
                                         "weaponCost": m["cost"], "weaponSprite": "ui/items/" + name,
                                         "left": "machines/" + name, "right": "machines/%sBlue" % name})
    icon = [m["hull"](*TEAM["red"])]
    for part in m["icon_parts"]:
        icon.append(part)
    for (x, y) in wheels:
        icon.append(moved(wheel_shapes(m["wheel_r"], wooden=m.get("wooden", False)), x, y))
    write_icon(name, icon)


def part(name, position, sprite, order, rotation=0.0, children=None, components=None):
    node = {"name": name, "position": list(position)}
    if rotation:
        node["rotation"] = rotation
    node["components"] = ([{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}] if sprite else [])
    node["components"] += components or []
    if children:
        node["children"] = children
    return node


def point(name, position, rotation=0.0):
    node = {"name": name, "position": list(position)}
    if rotation:
        node["rotation"] = rotation
    return node


# Laser turret ------------------------------------------------------------------------------------------------
def laser_hull(paint, dark):
    return [rect(-1.0, 0.5, 2.0, 0.6, STEEL, 0.08), rect(-0.9, 0.95, 1.8, 0.12, paint),
            rect(-0.75, 1.05, 1.5, 0.18, STEEL_DARK, 0.05)]


def laser_turret_parts():
    head = [rect(-1.45, 0.0, 1.2, 0.16, STEEL_DARK, 0.04), rect(-1.55, -0.04, 0.14, 0.24, "#9fefff", 0.03),
            circle(0.0, 0.05, 0.45, STEEL_LIGHT), rect(-0.2, -0.05, 0.5, 0.12, "#9fefff", 0.04)]
    write_sprite("machines/LazerTurret/turret", head)
    return head


# Rocket turret -----------------------------------------------------------------------------------------------
def rocket_hull(paint, dark):
    return [rect(-1.1, 0.5, 2.2, 0.65, OLIVE, 0.08), rect(-1.0, 0.98, 2.0, 0.12, paint),
            rect(-0.35, 1.1, 0.7, 0.3, OLIVE_DARK, 0.04)]


def rocket_pod():
    # Drawn along +x and turned 135 degrees (up and to the front) by its object.
    pod = [rect(-0.3, -0.32, 1.4, 0.64, OLIVE_DARK, 0.06)]
    for i in range(3):
        pod.append(circle(1.1, -0.2 + 0.2 * i, 0.08, IRON))
        pod.append(rect(0.95, -0.27 + 0.2 * i, 0.12, 0.14, "#d04020"))
    write_sprite("machines/RocketTurret/pod", pod)
    return pod


# Tesla robot -------------------------------------------------------------------------------------------------
def tesla_hull(paint, dark):
    return [rect(-0.7, 0.45, 1.4, 1.45, STEEL, 0.12), rect(-0.6, 1.15, 1.2, 0.16, paint),
            circle(-0.35, 1.55, 0.14, "#9fefff"), rect(-0.2, 1.9, 0.4, 0.15, STEEL_DARK),
            rect(-0.12, 2.05, 0.24, 0.55, "#b87333"), line(-0.18, 2.15, 0.18, 2.25, "#e0a060", 0.05),
            line(-0.18, 2.3, 0.18, 2.4, "#e0a060", 0.05), line(-0.18, 2.45, 0.18, 2.55, "#e0a060", 0.05),
            circle(0.0, 2.8, 0.28, "#c8f4ff")]


# Tank --------------------------------------------------------------------------------------------------------
def tank_hull(paint, dark):
    return [poly([(-1.8, 0.55), (-1.5, 0.15), (1.55, 0.15), (1.8, 0.55), (1.7, 0.62), (-1.7, 0.62)], TYRE),
            poly([(-1.9, 0.62), (-1.55, 1.05), (1.6, 1.05), (1.75, 0.62)], OLIVE),
            rect(-1.4, 0.8, 2.8, 0.1, paint)]


def tank_turret():
    turret = [rect(-2.45, 0.05, 1.9, 0.16, OLIVE_DARK, 0.03), rect(-2.55, 0.02, 0.22, 0.22, IRON, 0.03),
              poly([(-0.7, -0.15), (-0.5, 0.35), (0.55, 0.35), (0.75, -0.15)], OLIVE),
              rect(0.1, 0.35, 0.3, 0.1, OLIVE_DARK)]
    write_sprite("machines/Panzer/turret", turret)
    return turret


# Destroyer ---------------------------------------------------------------------------------------------------
def destroyer_hull(paint, dark):
    return [poly([(-2.1, 0.75), (-1.6, 0.35), (1.8, 0.35), (2.0, 0.75), (2.0, 1.6), (-1.3, 1.6)], STEEL_DARK),
            rect(-1.2, 1.15, 3.0, 0.16, paint), rect(-0.9, 1.6, 1.8, 0.2, STEEL),
            rect(-1.5, 0.8, 0.35, 0.22, "#9fefff", 0.04)]


def destroyer_mortar():
    mortar = [rect(-0.2, -0.22, 1.25, 0.44, STEEL, 0.05), rect(0.95, -0.26, 0.16, 0.52, IRON, 0.03)]
    write_sprite("machines/Destroyer/mortar", mortar)
    return mortar


# Medieval cannon ---------------------------------------------------------------------------------------------
def cannon_hull(paint, dark):
    return [poly([(-0.9, 0.55), (1.3, 0.2), (1.4, 0.35), (-0.6, 0.95), (-0.95, 0.85)], WOOD),
            rect(0.6, 0.32, 0.35, 0.12, paint)]


def cannon_barrel():
    barrel = [poly([(-1.6, -0.16), (0.3, -0.22), (0.55, -0.1), (0.55, 0.1), (0.3, 0.22), (-1.6, 0.16)], BRONZE),
              rect(-1.65, -0.19, 0.12, 0.38, "#8a6428", 0.03), rect(-0.4, -0.21, 0.1, 0.42, "#8a6428"),
              circle(0.62, 0.0, 0.09, "#8a6428")]
    write_sprite("machines/MedievelCannon/barrel", barrel)
    return barrel


# Ballista ----------------------------------------------------------------------------------------------------
def ballista_hull(paint, dark):
    return [rect(-1.0, 0.45, 2.0, 0.3, WOOD, 0.05), rect(0.0, 0.7, 0.2, 0.7, WOOD_DARK),
            rect(-0.8, 0.5, 0.5, 0.12, paint)]


def ballista_bow():
    # Along +x, turned 135 degrees by its object: a stock, the bow across its front end, the string, a bolt.
    bow = [rect(-0.6, -0.08, 1.6, 0.16, WOOD, 0.04),
           line(0.85, 0.0, 0.62, 0.42, WOOD_DARK, 0.12), line(0.62, 0.42, 0.45, 0.78, WOOD_DARK, 0.09),
           line(0.85, 0.0, 0.62, -0.42, WOOD_DARK, 0.12), line(0.62, -0.42, 0.45, -0.78, WOOD_DARK, 0.09),
           line(0.45, 0.78, 0.05, 0.0, "#e8e0c8", 0.03), line(0.45, -0.78, 0.05, 0.0, "#e8e0c8", 0.03),
           rect(0.0, -0.03, 1.2, 0.06, "#6a4a2a"), poly([(1.2, -0.08), (1.36, 0.0), (1.2, 0.08)], STEEL_LIGHT)]
    write_sprite("machines/Balista/bow", bow)
    return bow


# Trebuchet ---------------------------------------------------------------------------------------------------
TREBUCHET_PIVOT = (0.2, 2.6)
TREBUCHET_REST = -35
# Seconds between throws. The throwing clip ends before the next "fire" comes: a trigger set during a throw waits
# for the clip's end, so a longer clip would stretch every period to its own length.
TREBUCHET_PERIOD = 0.6
TREBUCHET_THROW = 0.55


def trebuchet_hull(paint, dark):
    px, py = TREBUCHET_PIVOT
    return [rect(-1.35, 0.45, 2.7, 0.3, WOOD, 0.05),
            poly([(-0.9, 0.7), (-0.7, 0.7), (px + 0.08, py), (px - 0.08, py)], WOOD_DARK),
            poly([(1.2, 0.7), (1.0, 0.7), (px + 0.08, py), (px - 0.08, py)], WOOD_DARK),
            rect(-1.2, 0.5, 0.6, 0.12, paint), circle(px, py, 0.12, IRON)]


def trebuchet_arm():
    # Along +x from the pivot: the throwing end at +2.8, the counterweight at -0.8.
    arm = [rect(-0.85, -0.07, 3.7, 0.14, WOOD_LIGHT, 0.05),
           rect(-1.15, -0.55, 0.6, 0.5, IRON, 0.06), line(-0.85, -0.05, -0.85, -0.2, IRON, 0.06)]
    write_sprite("machines/Trebuchet/arm", arm)
    stone = [circle(0, 0, 0.32, "#8c8276")]
    write_sprite("machines/Trebuchet/stone", stone)
    return arm, stone


# Hwacha ------------------------------------------------------------------------------------------------------
HWACHA_POINTS = 5
HWACHA_TILT = 35


def hwacha_hull(paint, dark):
    return [rect(-1.0, 0.45, 2.0, 0.28, WOOD, 0.05), rect(0.7, 0.6, 0.9, 0.1, WOOD_DARK),
            rect(-0.6, 0.5, 0.6, 0.12, paint)]


def hwacha_rack():
    # Along +x, turned forward and up by its object: a box of tubes with arrow heads at its mouth.
    rack = [rect(-0.7, -0.45, 1.5, 0.9, WOOD_DARK, 0.05)]
    for i in range(HWACHA_POINTS):
        y = -0.36 + 0.18 * i
        rack.append(rect(-0.65, y - 0.05, 1.45, 0.1, WOOD_LIGHT))
        rack.append(poly([(0.8, y - 0.06), (0.95, y), (0.8, y + 0.06)], STEEL_LIGHT))
    write_sprite("machines/Hwacha/rack", rack)
    return rack


def machines(with_projectiles):
    laser_head = laser_turret_parts()
    pod = rocket_pod()
    turret = tank_turret()
    mortar = destroyer_mortar()
    barrel = cannon_barrel()
    bow = ballista_bow()
    arm, stone = trebuchet_arm()
    rack = hwacha_rack()
    proj = (lambda n: n) if with_projectiles else (lambda n: None)
    px, py = TREBUCHET_PIVOT
    beam = {"type": "LineRenderer", "points": [[99, 0], [99, 0]], "width": 0.14, "color": GLOW["red"],
            "sortingOrder": 22}
    rack_at, rack_deg = (0.15, 1.05), 180 - HWACHA_TILT
    # A launch point's right axis points back and down, so the red side's flip sends its arrow forward and up.
    launch = [point("Launch%d" % i, (0.95, -0.36 + 0.18 * i), 180) for i in range(HWACHA_POINTS)]
    specs = [
        dict(name="LazerTurret", title="Laser turret", cls="LazerTurretController", cost=120, mass=25, health=950,
             hull=laser_hull, wheel_r=0.38, wheels=[(-0.7, 0.4), (0.7, 0.4)], sound="laser",
             collider=lean_to(-1.0, 0.5, 2.0, 1.2, 2.0), smoke_at=(0, 1.4),
             fields={"attackDistance": 14, "delayTime": 2.6, "moveForce": 120, "damage": 1000, "r": "Beam",
                     "shootPoint": "Turret/ShootPoint"},
             # The beam runs low enough to strike the lowest hulls and a fighter's hips.
             parts=[part("Turret", (0.1, 0.9), "machines/LazerTurret/turret", 4,
                         children=[point("ShootPoint", (-1.56, 0.08))]),
                    {"name": "Beam", "components": [beam]}],
             blue_override={"Beam": {"components": [{"type": "LineRenderer", "color": GLOW["blue"]}]}},
             icon_parts=[moved(laser_head, 0.1, 0.9)]),
        dict(name="RocketTurret", title="Rocket turret", cls="RocketTurretController", contact=40, cost=130, mass=80, health=1000,
             hull=rocket_hull, wheel_r=0.38, wheels=[(-0.75, 0.4), (0.75, 0.4)], sound="rocket",
             projectile=proj("Rocket"), collider=lean_to(-1.1, 0.5, 2.2, 1.0, 2.2), smoke_at=(0, 1.3),
             fields={"attackDistance": 11, "delayTime": 1.4, "bulletSpeed": 7, "shootPoint": "Pod/ShootPoint"},
             parts=[part("Pod", (0.1, 1.5), "machines/RocketTurret/pod", 4, rotation=135,
                         children=[point("ShootPoint", (1.15, 0.0))])],
             icon_parts=[moved(pod, 0.1, 1.5, 135)]),
        # Tall and holding its wheels: it is heavy and stands wide, or a crowd pressing on it tips it over. It stops
        # a few units short, zaps the fighters coming at it, then shocks the ones that touch it.
        dict(name="TeslaRobo", title="Tesla robot", cls="TeslaRoboController", cost=150, mass=120, health=900,
             hull=tesla_hull, wheel_r=0.35, wheels=[(-0.62, 0.37), (0.62, 0.37)], wheel_mass=40, sound="tesla",
             projectile=proj("TeslaBolt"), collider=box_points(-0.72, 0.45, 1.44, 2.6), smoke_at=(0, 2.0),
             fields={"attackDistance": 4.5, "delayTime": 0.6, "shootPoint": "Coil"}, contact=0,  # its shock is its own
             parts=[{"name": "Coil", "position": [0, 2.8], "components": [particles(
                 sortingOrder=24, looping=True, rateOverTime=18, lifetimeMin=0.08, lifetimeMax=0.2, speedMin=2,
                 speedMax=5, spread=360, startColor="#e8fbff", endColor="#3ad4ff00", startSize=0.12, endSize=0.04,
                 maxParticles=40)]}],
             icon_parts=[]),
        dict(name="Panzer", title="Tank", cls="PanzerController", cost=180, mass=45, health=2200,
             hull=tank_hull, wheel_r=0.3, wheels=[(-1.2, 0.32), (-0.4, 0.32), (0.4, 0.32), (1.2, 0.32)],
             sound="cannon", projectile=proj("TankShell"),
             # The turret is part of the hull's outline, so a level shot at turret height strikes it.
             collider=[(-1.9, 0.62), (-1.5, 0.2), (1.55, 0.2), (1.8, 0.62), (1.6, 1.05), (1.0, 2.3), (-1.55, 1.05)],
             smoke_at=(0, 1.4),
             fields={"attackDistance": 10, "delayTime": 2.2, "bulletSpeed": 1, "shootPoint": "Turret/ShootPoint"},
             parts=[part("Turret", (0.2, 1.2), "machines/Panzer/turret", 4,
                         children=[point("ShootPoint", (-2.6, 0.13))])],
             icon_parts=[moved(turret, 0.2, 1.2)]),
        dict(name="Destroyer", title="Destroyer", cls="DestroyerController", cost=220, mass=60, health=2000,
             hull=destroyer_hull, wheel_r=0.45, wheels=[(-1.3, 0.47), (0.0, 0.47), (1.3, 0.47)], sound="cannon",
             projectile=proj("Mortar"),
             collider=[(-2.1, 0.75), (-1.6, 0.4), (1.8, 0.4), (2.0, 0.75), (2.0, 2.6), (-2.1, 0.95)],
             smoke_at=(0, 1.9),
             fields={"attackDistance": 7, "delayTime": 1.1, "bulletSpeed": 4.5, "shootPoint": "Mortar/ShootPoint"},
             parts=[part("Mortar", (0.6, 1.85), "machines/Destroyer/mortar", 4, rotation=135,
                         children=[point("ShootPoint", (1.15, 0.0))])],
             icon_parts=[moved(mortar, 0.6, 1.85, 135)]),
        dict(name="MedievelCannon", title="Cannon", cls="MedievelCannonController", contact=40, cost=90, mass=100, health=550,
             hull=cannon_hull, wheel_r=0.5, wheels=[(-0.35, 0.52), (1.05, 0.52)], wooden=True, sound="cannon",
             # The outline takes in the barrel's breech: a level shot at barrel height strikes the cannon.
             projectile=proj("CannonBall"),
             collider=[(-0.95, 0.55), (1.35, 0.2), (1.4, 0.4), (1.0, 1.9), (-0.95, 0.85)],
             smoke_at=(0, 1.2),
             fields={"attackDistance": 12, "delayTime": 2.4, "bulletSpeed": 1, "shootPoint": "Barrel/ShootPoint"},
             parts=[part("Barrel", (0.25, 1.15), "machines/MedievelCannon/barrel", 4,
                         children=[point("ShootPoint", (-1.7, 0.0))])],
             icon_parts=[moved(barrel, 0.25, 1.15)]),
        dict(name="Balista", title="Ballista", cls="BalistaController", contact=40, cost=80, mass=40, health=420,
             hull=ballista_hull, wheel_r=0.4, wheels=[(-0.65, 0.42), (0.65, 0.42)], wooden=True, sound="ballista",
             projectile=proj("BallistaBolt"), collider=lean_to(-1.0, 0.45, 2.0, 0.8, 1.9), smoke_at=(0, 1.2),
             fields={"attackDistance": 10, "delayTime": 1.8, "autoAttack": False, "shootPoint": "Bow/ShootPoint"},
             parts=[part("Bow", (0.1, 1.45), "machines/Balista/bow", 4, rotation=135,
                         children=[point("ShootPoint", (1.4, 0.0))])],
             icon_parts=[moved(bow, 0.1, 1.45, 135)]),
        dict(name="Trebuchet", title="Trebuchet", cls="TrebuchetController", body="TrebuchetBody", cost=160,
             mass=60, health=1300, hull=trebuchet_hull, wheel_r=0.38, wheels=[(-0.95, 0.4), (0.95, 0.4)],
             wheel_mass=30, wooden=True, sound="trebuchet", projectile=proj("Boulder"),
             collider=[(-1.35, 0.45), (1.35, 0.45), (1.35, 0.75), (px + 0.1, py), (px - 0.1, py), (-1.35, 0.75)],
             smoke_at=(0, 1.2),
             fields={"attackDistance": 8, "delayTime": TREBUCHET_PERIOD, "shootPoint": "Arm/ShootPoint"},
             extra=[{"type": "Animator", "controller": "Trebuchet"}],
             parts=[part("Arm", TREBUCHET_PIVOT, "machines/Trebuchet/arm", 6, rotation=TREBUCHET_REST,
                         children=[point("ShootPoint", (2.85, 0.0)),
                                   part("Stone", (2.85, 0.0), "machines/Trebuchet/stone", 7)])],
             icon_parts=[moved(arm + moved(stone, 2.85, 0), px, py, TREBUCHET_REST)]),
        dict(name="Hwacha", title="Hwacha", cls="HwachaController", cost=140, mass=16, health=1200,
             hull=hwacha_hull, wheel_r=0.42, wheels=[(-0.7, 0.44), (0.7, 0.44)], wooden=True, sound="hwacha",
             projectile=proj("FireArrow"), collider=lean_to(-1.0, 0.45, 2.0, 1.25, 1.75), smoke_at=(0, 1.2), wheel_drag=800,
             fields={"attackDistance": 11, "delayTime": 1.5, "shootPerAttack": 30,
                     "shootPoints": ["Rack/Launch%d" % i for i in range(HWACHA_POINTS)], "visibles": ["Rack"]},
             parts=[part("Rack", rack_at, "machines/Hwacha/rack", 4, rotation=rack_deg, children=launch)],
             icon_parts=[moved(rack, rack_at[0], rack_at[1], rack_deg)]),
    ]
    for m in specs:
        machine(m)
    trebuchet_animation()


def trebuchet_animation():
    rest, release, over = TREBUCHET_REST, 180, 195
    write_json("animations/trebuchet_idle.json", {"length": 1.0, "loop": True, "tracks": [
        {"path": "Arm", "target": "localRotation", "keys": [[0, rest], [1.0, rest]]},
        {"path": "Arm/Stone", "target": "localScale.x", "keys": [[0, 1], [1.0, 1]]}]})
    # The arm swings over the top; the stone leaves the sling at the release frame and a new one is loaded as
    # the arm settles back, all within one period between throws.
    end = TREBUCHET_THROW
    assert end < TREBUCHET_PERIOD
    at = 0.17
    write_json("animations/trebuchet_throw.json", {"length": end, "loop": False, "tracks": [
        {"path": "Arm", "target": "localRotation",
         "keys": [[0, rest], [0.05, rest - 6], [0.13, 90], [at, release], [0.23, over], [end, rest]]},
        {"path": "Arm/Stone", "target": "localScale.x",
         "keys": [[0, 1], [at - 0.005, 1], [at, 0], [end - 0.05, 0], [end, 1]]}],
        "events": [{"time": at, "method": "TrebuchetShot"}]})
    write_json("animators/Trebuchet.json", {
        "parameters": [{"name": "fire", "type": "trigger"}],
        "states": [{"name": "idle", "clip": "trebuchet_idle"}, {"name": "throw", "clip": "trebuchet_throw"}],
        "defaultState": "idle",
        "transitions": [{"from": "idle", "to": "throw", "conditions": [{"parameter": "fire", "mode": "If"}]},
                        {"from": "throw", "to": "idle", "exitTime": 1.0}]})


# ---- projectiles ---------------------------------------------------------------------------------------------

def projectile(name, shapes, body, collider, component, order=12, trail=None):
    write_sprite("machines/projectiles/" + name, shapes)
    comps = [{"type": "Rigidbody2D", **body}, collider, component]
    doc = {"name": name}
    if component["type"] == "Sprear":
        # The spear turns its visible part to its flight, not itself.
        doc["components"] = comps
        doc["children"] = [{"name": "Visible", "components": [
            {"type": "SpriteRenderer", "sprite": "machines/projectiles/" + name, "sortingOrder": order}]}]
    else:
        doc["components"] = [{"type": "SpriteRenderer", "sprite": "machines/projectiles/" + name,
                              "sortingOrder": order}] + comps
        doc["children"] = []
    if trail:
        doc["children"].append({"name": "Trail", "components": [trail]})
    write_json("templates/machines/projectiles/%s.json" % name, doc)


def smoke_trail(colour="#c8c8c8a0", rate=40):
    return particles(sortingOrder=11, looping=True, rateOverTime=rate, lifetimeMin=0.3, lifetimeMax=0.6,
                     speedMin=0.1, speedMax=0.4, spread=360, startColor=colour, endColor="#90909000", startSize=0.18,
                     endSize=0.5, maxParticles=60)


def projectiles():
    shell = {"type": "PanzerBullet", "exploision": "effects/ShellBurst", "lookToVelocity": True}
    projectile("Rocket", [rect(-0.35, -0.07, 0.6, 0.14, STEEL_LIGHT, 0.05), poly([(0.25, -0.07), (0.4, 0), (0.25, 0.07)],
               "#d04020"), poly([(-0.35, -0.07), (-0.45, -0.14), (-0.45, 0.14), (-0.35, 0.07)], STEEL_DARK)],
               {"mass": 0.4, "gravityScale": 1, "isBullet": True},
               {"type": "CapsuleCollider2D", "size": [0.7, 0.14], "direction": "Horizontal"},
               dict(shell, damage=170), trail=smoke_trail())
    projectile("TankShell", [rect(-0.22, -0.06, 0.34, 0.12, BRONZE, 0.03), poly([(0.12, -0.06), (0.26, 0), (0.12, 0.06)],
               STEEL_DARK)], {"mass": 0.5, "gravityScale": 0.25, "isBullet": True},
               {"type": "CapsuleCollider2D", "size": [0.48, 0.12], "direction": "Horizontal"},
               dict(shell, damage=230), trail=smoke_trail("#e0e0e070", 25))
    projectile("Mortar", [circle(0, 0, 0.16, IRON), rect(-0.32, -0.06, 0.18, 0.12, STEEL_DARK)],
               {"mass": 0.6, "gravityScale": 1, "isBullet": True}, {"type": "CircleCollider2D", "radius": 0.16},
               dict(shell, exploision="effects/Blast", damage=260), trail=smoke_trail("#a0a0a080", 20))
    projectile("CannonBall", [circle(0, 0, 0.14, IRON)], {"mass": 1.0, "gravityScale": 0.5, "isBullet": True},
               {"type": "CircleCollider2D", "radius": 0.14},
               {"type": "PanzerBullet", "exploision": "effects/ShellBurst", "lookToVelocity": False, "damage": 150})
    projectile("TeslaBolt", [circle(0, 0, 0.2, "#c8f4ff", "#3ad4ff"), circle(0, 0, 0.09, "#ffffff", "#ffffff")],
               {"mass": 0.2, "gravityScale": 1.5, "isBullet": True}, {"type": "CircleCollider2D", "radius": 0.18},
               {"type": "PanzerBullet", "exploision": "effects/Zap", "lookToVelocity": False, "damage": 100},
               trail=particles(sortingOrder=11, looping=True, rateOverTime=50, lifetimeMin=0.1, lifetimeMax=0.25,
                               speedMin=0.5, speedMax=2, spread=360, startColor="#e8fbff", endColor="#3ad4ff00",
                               startSize=0.12, endSize=0.03, maxParticles=40))
    projectile("BallistaBolt", [rect(-0.7, -0.04, 1.2, 0.08, WOOD_DARK), poly([(0.5, -0.1), (0.72, 0), (0.5, 0.1)],
               STEEL_LIGHT), poly([(-0.7, -0.04), (-0.85, -0.14), (-0.6, -0.04)], "#e8e0c8"),
               poly([(-0.7, 0.04), (-0.85, 0.14), (-0.6, 0.04)], "#e8e0c8")],
               {"mass": 0.5, "gravityScale": 2.2, "isBullet": True}, {"type": "CircleCollider2D", "radius": 0.12},
               {"type": "Sprear", "visible": "Visible", "damage": 150})
    projectile("FireArrow", [rect(-0.45, -0.025, 0.8, 0.05, WOOD_DARK), poly([(0.35, -0.06), (0.5, 0), (0.35, 0.06)],
               STEEL_LIGHT), rect(0.05, -0.05, 0.22, 0.1, "#d04020", 0.03)],
               {"mass": 0.2, "gravityScale": 1, "isBullet": True}, {"type": "CircleCollider2D", "radius": 0.08},
               {"type": "Sprear", "visible": "Visible", "damage": 185},
               trail=particles(sortingOrder=11, looping=True, rateOverTime=40, lifetimeMin=0.15, lifetimeMax=0.35,
                               speedMin=0.2, speedMax=0.8, spread=360, startColor="#ffc040", endColor="#80202000",
                               startSize=0.15, endSize=0.05, maxParticles=40))
    # A big stone on a short, steep arc: it comes down among fighters on their way in, not far behind them.
    boulder = [(-0.22, -0.18), (0.12, -0.24), (0.26, -0.02), (0.16, 0.22), (-0.14, 0.24), (-0.27, 0.04)]
    projectile("Boulder", [poly([(x * 1.4, y * 1.4) for x, y in boulder], "#8c8276")],
               {"mass": 3.0, "gravityScale": 6, "isBullet": True}, {"type": "CircleCollider2D", "radius": 0.45},
               {"type": "TrebuchetBullet", "distroyEffect": "effects/Dust", "damage": 150})


# ---- hazards --------------------------------------------------------------------------------------------------

def hazards():
    bomb = [circle(0, 0, 0.3, IRON), rect(-0.08, 0.24, 0.16, 0.12, STEEL_DARK), line(0.0, 0.36, 0.12, 0.5, "#c8a060", 0.04),
            circle(-0.1, 0.1, 0.07, "#6a6e76", "#6a6e76")]
    write_sprite("hazards/bomb", bomb)
    mine = [poly([(-0.38, 0.0), (0.38, 0.0), (0.3, 0.12), (-0.3, 0.12)], OLIVE_DARK),
            rect(-0.22, 0.12, 0.44, 0.05, STEEL_DARK), circle(0.0, 0.2, 0.05, "#ff3020")]
    write_sprite("hazards/mine", mine)
    plate = [rect(-0.42, 0.0, 0.84, 0.06, STEEL_DARK), circle(0, 0.07, 0.1, STEEL)]
    write_sprite("hazards/trap_plate", plate)
    jaw = [poly([(0.0, 0.0), (0.42, 0.0), (0.42, 0.08), (0.36, 0.14), (0.3, 0.08), (0.24, 0.14), (0.18, 0.08),
                 (0.12, 0.14), (0.06, 0.08), (0.0, 0.06)], STEEL_LIGHT)]
    write_sprite("hazards/trap_jaw", jaw)
    spark = particles(sortingOrder=14, looping=True, rateOverTime=25, lifetimeMin=0.1, lifetimeMax=0.3, speedMin=0.5,
                      speedMax=1.5, direction=90, spread=120, gravity=[0, -2], startColor="#fff0a0",
                      endColor="#ff600000", startSize=0.08, endSize=0.02, maxParticles=20)
    write_json("templates/hazards/Bom.json", {"name": "Bom", "components": [
        {"type": "SpriteRenderer", "sprite": "hazards/bomb", "sortingOrder": 12},
        {"type": "Rigidbody2D", "mass": 2, "angularDrag": 1},
        {"type": "CircleCollider2D", "radius": 0.3, "friction": 0.6},
        {"type": "Bom", "data": "Bom", "fx": "effects/Blast"}],
        "children": [{"name": "Fuse", "position": [0.12, 0.5], "components": [spark]}]})
    write_json("templates/hazards/Landmine.json", {"name": "Landmine", "components": [
        {"type": "SpriteRenderer", "sprite": "hazards/mine", "sortingOrder": 3},
        {"type": "Rigidbody2D", "mass": 3, "angularDrag": 2},
        {"type": "PolygonCollider2D", "points": [[-0.38, 0.0], [0.38, 0.0], [0.3, 0.16], [-0.3, 0.16]], "friction": 0.9},
        {"type": "Landmine", "data": "Landmine", "fx": "effects/Blast"}]})
    # Open, the jaws lie flat to either side; the snap turns them up to meet over the plate.
    write_json("templates/hazards/TrapItem.json", {"name": "TrapItem", "components": [
        {"type": "SpriteRenderer", "sprite": "hazards/trap_plate", "sortingOrder": 3},
        {"type": "Rigidbody2D", "mass": 2, "angularDrag": 2},
        {"type": "BoxCollider2D", "offset": [0, 0.06], "size": [0.84, 0.12], "friction": 0.9},
        {"type": "AudioSource"},
        {"type": "Animator", "controller": "Trap"},
        {"type": "TrapItem", "data": "TrapItem", "trapActive": "trap"}],
        "children": [
            {"name": "JawL", "position": [-0.02, 0.06], "rotation": 180,
             "components": [{"type": "SpriteRenderer", "sprite": "hazards/trap_jaw", "sortingOrder": 4, "flipY": True}]},
            {"name": "JawR", "position": [0.02, 0.06],
             "components": [{"type": "SpriteRenderer", "sprite": "hazards/trap_jaw", "sortingOrder": 4}]}]})
    write_json("animations/trap_open.json", {"length": 1.0, "loop": True, "tracks": [
        {"path": "JawL", "target": "localRotation", "keys": [[0, 180], [1.0, 180]]},
        {"path": "JawR", "target": "localRotation", "keys": [[0, 0], [1.0, 0]]}]})
    write_json("animations/trap_snap.json", {"length": 0.12, "loop": False, "tracks": [
        {"path": "JawL", "target": "localRotation", "keys": [[0, 180], [0.08, 100], [0.12, 95]]},
        {"path": "JawR", "target": "localRotation", "keys": [[0, 0], [0.08, 80], [0.12, 85]]}]})
    write_json("animators/Trap.json", {
        "parameters": [{"name": "trap", "type": "trigger"}],
        "states": [{"name": "open", "clip": "trap_open"}, {"name": "shut", "clip": "trap_snap"}],
        "defaultState": "open",
        "transitions": [{"from": "open", "to": "shut", "conditions": [{"parameter": "trap", "mode": "If"}]}]})
    for name, title, cost, low, high, shapes in (
            ("Bom", "Bomb", 60, 50, 101, bomb), ("Landmine", "Land mine", 30, 150, 251, mine),
            ("TrapItem", "Bear trap", 20, 100, 161, plate + moved(jaw, 0.02, 0.06) + moved(jaw, -0.02, 0.06, 180))):
        write_json("items/%s.json" % name, {"class": "WeaponData", "type": "trap", "weaponName": title, "weaponCost": cost,
                                            "weapponBaseDamage": low, "weapponmaxDamageDamage": high,
                                            "weaponSprite": "ui/items/" + name, "SpawnObject": "hazards/" + name})
        write_icon(name, [shapes])


def projectile_classes_exist():
    game = os.path.join(os.path.dirname(__file__), "..", "game", "weapon")
    return all(os.path.exists(os.path.join(game, c + ".h")) for c in ("Sprear", "PanzerBullet", "TrebuchetBullet"))


if __name__ == "__main__":
    sounds()
    effects()
    ready = projectile_classes_exist()
    machines(ready)
    if ready:
        projectiles()
    hazards()
