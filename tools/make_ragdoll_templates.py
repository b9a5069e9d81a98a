#!/usr/bin/env python3
"""Writes the ragdoll templates: content/templates/Ragdoll.json (the figure, blue) and RagdollRed.json.

The figure stands on its root's origin (the ground line). Sizes match tools/make_ragdoll_sprites.py.
Each part has its own body, a collider a little inside its sprite, a hinge to its parent part with limits
like a person's, and a balance that turns it upright. Hinge angles count the part's turn against its
parent, counter-clockwise positive, for a figure facing +x, in both teams' templates: FacingJointLimits
mirrors them whenever a figure's sprites are flipped. The red figure is the blue one's mirror image (it
faces -x): flipped sprites, every part and anchor at the mirrored place.
"""
import json
import os
import re

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "templates")

# name, parent, sprite, centre (world, figure at the origin), size, mass, part class, health, hurt below,
# collider, hinge anchor on this part (local) or None, limits (lower, upper) or None, balance force,
# sorting order
L_ARM_X, R_ARM_X, L_LEG_X, R_LEG_X = -0.06, 0.06, -0.07, 0.07
# The attack clips swing the arms through their balances; a weak balance would lag a whole swing behind.
ARM_FORCE = 20
# A balance turns its part but gives it back its own spin, which angular drag then never touches, so a
# balanced figure would sway on its feet for ever after a push; linear drag on the torso settles it.
TORSO_DRAG = 3
PARTS = [
    ("Body", None, "torso", (0, 1.6), (0.5, 0.9), 3.0, "Body", 300, 150, "box", None, None, 40, 5),
    ("Head", None, "head", (0, 2.28), (0.5, 0.5), 1.0, "HeadPath", 150, 75, "circle", (0, -0.22), (-30, 30), 30, 6),
]
for side, x, order in (("L", L_ARM_X, 1), ("R", R_ARM_X, 8)):
    PARTS += [
        (side + "UpperArm", "Body", "upperarm", (x, 1.72), (0.18, 0.5), 0.5, "ArmPath", 120, 60, "capsule",
         (0, 0.22), None, ARM_FORCE, order),
        (side + "LowerArm", side + "UpperArm", "lowerarm", (x, 1.275), (0.16, 0.45), 0.4, "ArmPath", 100, 50,
         "capsule", (0, 0.2), (0, 140), ARM_FORCE, order + 1),
        (side + "Hand", side + "LowerArm", "hand", (x, 1.0), (0.18, 0.18), 0.2, "HandPath", 60, 30, "circle",
         (0, 0.07), (-40, 40), 0, order + 1),
    ]
for side, x, order in (("L", L_LEG_X, 2), ("R", R_LEG_X, 7)):
    PARTS += [
        (side + "UpperLeg", "Body", "upperleg", (x, 0.95), (0.22, 0.6), 1.0, "UpperLeg", 140, 70, "capsule",
         (0, 0.27), (-40, 100), 35, order),
        (side + "LowerLeg", side + "UpperLeg", "lowerleg", (x, 0.395), (0.2, 0.55), 0.8, "LowerLeg", 120, 60,
         "capsule", (0, 0.25), (-130, 0), 35, order),
        (side + "Foot", side + "LowerLeg", "foot", (x + 0.06, 0.07), (0.34, 0.14), 0.4, "BodyPath", 80, 40, "box",
         (-0.06, 0.04), (-30, 30), None, order),
    ]


def sprite(team, name, look):
    return "ragdoll/%s/%s_%s" % (team, name, look)


def world_of(name):
    for p in PARTS:
        if p[0] == name:
            return p[3]
    return (0, 0)


def path_of(name):
    chain = []
    while name:
        chain.append(name)
        name = next(p[1] for p in PARTS if p[0] == name)
    return "/".join(reversed(chain))


def collider(kind, size):
    w, h = size
    if kind == "box":
        return {"type": "BoxCollider2D", "size": [round(w * 0.9, 3), round(h * 0.94, 3)], "friction": 0.6}
    if kind == "circle":
        return {"type": "CircleCollider2D", "radius": round(min(w, h) * 0.46, 3), "friction": 0.6}
    return {"type": "CapsuleCollider2D", "size": [round(w * 0.85, 3), round(h * 0.95, 3)], "direction": "Vertical",
            "friction": 0.6}


def node(part, team):
    (name, parent, spr, centre, size, mass, cls, health, hurt, col, anchor, limits, force, order) = part
    health, hurt = toughened(health), toughened(hurt)
    px, py = world_of(parent) if parent else (0, 0)
    comps = [
        {"type": "SpriteRenderer", "sprite": sprite(team, spr, "full"), "sortingOrder": order},
        {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5},
        collider(col, size),
        {"type": cls, "totalHealth": health, "hurtHealth": hurt, "hurt": sprite(team, spr, "hurt"),
         "dead": sprite(team, spr, "dead"), "baseDamage": CONTACT_DAMAGE.get(spr, 1),
         "hurtEffect": path_of(name) + "/Blood"},
    ]
    if name == "Head":
        comps.append(hinge("Body", anchor, limits))
    elif parent:
        comps.append(hinge(path_of(parent), anchor, limits))
    if limits:
        # The limits turn round with the figure, so a knee bends backwards whichever way it faces.
        comps.append({"type": "FacingJointLimits"})
    if force:
        comps.append({"type": "Balance", "targetRotation": 0, "force": force})
    if name == "Body":
        comps[1]["drag"] = TORSO_DRAG
        comps.append({"type": "ConstantForce2D"})  # the walk clips key its push
    if spr == "foot":
        comps.append({"type": "FootBalance"})
        comps[2]["friction"] = 1.0
    kids = [node(p, team) for p in PARTS if p[1] == name]
    # Authored hidden: the burst plays when the part is hurt (and again when a limb comes off).
    kids.append({"name": "Blood", "template": "effects/Blood", "active": False})
    if name in POINTS:
        kids.append({"name": "Point", "position": list(POINTS[name])})
    if name == "Body":
        # The hip: what a mount's seat carries.
        kids.append({"name": "RisePoint", "position": [0, RISE_POINT_Y]})
    out = {"name": name, "position": [round(centre[0] - px, 3), round(centre[1] - py, 3)], "components": comps}
    if kids:
        out["children"] = kids
    return out


def toughened(health):
    return round(health * TOUGHNESS)


def hinge(connected, anchor, limits):
    h = {"type": "HingeJoint2D", "connectedBody": connected, "anchor": list(anchor)}
    if limits:
        h.update({"useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1]})
    return h


# Every part's health is its listed figure times this: a five-a-side sword fight then lasts long enough to
# be watched (a median over 15 s) instead of being over in ten.
TOUGHNESS = 2.0
# Damage a part deals to an enemy part it strikes: fists hit hardest, the rest of the figure shoves.
CONTACT_DAMAGE = {"hand": 10, "lowerarm": 3, "foot": 3, "lowerleg": 0}
# Where held items attach: a "Point" child of each hand and of the head.
POINTS = {"LHand": (0, -0.03), "RHand": (0, -0.03), "Head": (0, 0.12)}
# Where the figure sits on a mount, below the torso's centre.
RISE_POINT_Y = -0.42
# Base of the jump force; the design's number is scaled to these masses (the random part alone lifts a figure).
JUMP_FORCE = 300


def fighter(team):
    """The human fighter's controller, with its part references, and its animation and sound."""
    refs = {"bodyTransform": "Body", "Head": "Head", "Body": "Body", "anim": "."}
    for side in "LR":
        refs[side + "UpperHand"] = path_of(side + "UpperArm")
        refs[side + "LowerHand"] = path_of(side + "LowerArm")
        refs[side + "UpperLeg"] = path_of(side + "UpperLeg")
        refs[side + "Foot"] = path_of(side + "Foot")
    refs["LlowerLeg"] = path_of("LLowerLeg")
    refs["RLowerLeg"] = path_of("RLowerLeg")
    refs["LowerLegL"] = path_of("LLowerLeg")
    refs["LowerLegR"] = path_of("RLowerLeg")
    refs["LeftHandPoint"] = path_of("LHand") + "/Point"
    refs["RightHanPoint"] = path_of("RHand") + "/Point"
    refs["headPoint"] = "Head/Point"
    refs["risePoint"] = "Body/RisePoint"
    return [
        dict({"type": "HumanActorController", "force": JUMP_FORCE}, **refs),
        {"type": "Animator", "controller": "Human"},
        {"type": "AudioSource"},
        {"type": "HumanSoundController", "hit": "hit", "drop": "land", "walk": "footstep"},
    ]


def figure(team):
    roots = [node(p, team) for p in PARTS if p[1] is None]
    return {
        "name": "Ragdoll",
        "components": fighter(team) + [{"type": "IgnoreCollision"}],
        "children": roots,
    }


def red_override():
    """The red figure: the blue one's mirror image, in red sprites (flipped), with mirrored places."""
    patch = {}
    for part in PARTS:
        (name, parent, spr, *_rest) = part
        comps = [{"type": "SpriteRenderer", "sprite": sprite("red", spr, "full"), "flipX": True}]
        cls = part[6]
        comps.append({"type": cls, "hurt": sprite("red", spr, "hurt"), "dead": sprite("red", spr, "dead")})
        anchor = part[10]
        if anchor is not None and (parent or name == "Head"):
            # The limits stay as authored: FacingJointLimits mirrors them while the sprites are flipped.
            comps.append({"type": "HingeJoint2D", "anchor": [-anchor[0], anchor[1]]})
        patch[path_of(name)] = {"components": comps}
        # Every part stands where the blue figure's mirror image has it: the weapon arm and the leading leg
        # are on the side the figure faces, whichever team it fights for.
        centre = part[3]
        px, py = world_of(parent) if parent else (0, 0)
        if centre[0] - px != 0:
            patch[path_of(name)]["position"] = [round(-(centre[0] - px), 3), round(centre[1] - py, 3)]
    return {"extend": "Ragdoll", "name": "RagdollRed", "override": patch}


def write(name, doc):
    text = json.dumps(doc, indent=1)
    # Short lists of numbers on one line: [0.5, 1.6] reads better than four lines.
    text = re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\]", r"[\1, \2]", text)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("Ragdoll", figure("blue"))
    write("RagdollRed", red_override())
