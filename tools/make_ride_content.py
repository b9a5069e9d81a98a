#!/usr/bin/env python3
"""Writes the mounts of the ride category (the horse): sprites (content/sprites/rides/), a template for each team
(content/templates/rides/), the item record, its icon, and the horse's animations and animator controller.

The horse is one body kept upright by a balance: a torso box and a low box under the hooves that slides on the
ground. The body's origin is the seat, where a rider's rise point is put and its torso pinned. The pieces that
show hang under a "Visual" child, which the horse mirrors to face its rider's way (the art faces left); the walk
clips swing the legs and push the body through a constant force, one clip for each direction. A pick-up on the
default layer, riding on the body, is what a fighter touches to mount.
"""
from creature_art import OUTLINE, TEAM_ACCENT, icon, stroke, write_json, write_svg

S = stroke()
COAT, DARK_COAT, MANE, HOOF = "#9a6232", "#7a4a22", "#3b2414", "#2e2a26"
SEAT = (0, 1.55)
WALK_FORCE = 250
# Contact damage of the horse's body to the enemy parts it runs into.
TRAMPLE = 20
PRICE = 25


def torso(w, h, a):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 4, COAT, S)


def head(w, h, a):
    return ('<path d="M%g %g L%g %g Q%g %g %g %g L%g %g Q8 %g 8 %g L%g %g Z" fill="%s" %s/>'
            % (w * 0.95, h * 0.95, w * 0.55, h * 0.3, w * 0.5, h * 0.05, w * 0.3, h * 0.08, w * 0.08, h * 0.3,
               h * 0.42, h * 0.5, w * 0.4, h * 0.5, COAT, S) +
            '<path d="M%g %g Q%g %g %g %g" stroke="%s" stroke-width="9" fill="none" stroke-linecap="round"/>'
            % (w * 0.45, h * 0.1, w * 0.7, h * 0.4, w * 0.92, h * 0.85, MANE) +
            '<path d="M%g %g l6 -16 l8 14" fill="%s" %s/>' % (w * 0.4, h * 0.12, COAT, stroke(2)) +
            '<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (w * 0.3, h * 0.22, OUTLINE) +
            '<circle cx="14" cy="%g" r="3" fill="%s"/>' % (h * 0.4, OUTLINE))


def tail(w, h, a):
    return '<path d="M4 4 Q%g %g %g %g Q%g %g 10 8 Z" fill="%s" %s/>' % (w, h * 0.4, w * 0.6, h - 2, w * 0.2, h * 0.6, MANE, S)


def saddle(w, h, a):
    return ('<path d="M4 %g Q%g -4 %g %g Z" fill="%s" %s/>' % (h - 4, w / 2, w - 4, h - 4, a, S) +
            '<rect x="%g" y="%g" width="%g" height="6" fill="#5a3518"/>' % (w * 0.2, h - 10, w * 0.6))


def leg(colour):
    def draw(w, h, a):
        return '<rect x="3" y="2" width="%g" height="%g" rx="8" fill="%s" %s/>' % (w - 6, h - 4, colour, S)
    return draw


def hoof(marked):
    def draw(w, h, a):
        nails = "".join('<circle cx="%g" cy="%g" r="2" fill="#c9ccd2"/>' % (x, h * 0.6) for x in (w * 0.3, w * 0.55, w * 0.8)) \
            if marked else ""
        return '<path d="M2 %g L6 2 L%g 2 L%g %g Z" fill="%s" %s/>' % (h - 2, w - 4, w - 2, h - 2, HOOF, stroke(2)) + nails
    return draw


# piece: (size, draw, parent under Visual, local position, sorting order)
PIECES = {
    "Torso": ((2.3, 0.95), torso, "", (0, -0.3), 3),
    "Head": ((1.1, 1.25), head, "", (-1.2, 0.3), 4),
    "Tail": ((0.55, 1.0), tail, "", (1.3, -0.4), 2),
    "Saddle": ((0.9, 0.32), saddle, "", (0.05, 0.08), 4),
    "FarFrontLeg": ((0.26, 0.95), leg(DARK_COAT), "FarFrontHip", (0, -0.45), 1),
    "FarBackLeg": ((0.26, 0.95), leg(DARK_COAT), "FarBackHip", (0, -0.45), 1),
    "FrontLeg": ((0.28, 0.95), leg(COAT), "FrontHip", (0, -0.45), 4),
    "BackLeg": ((0.28, 0.95), leg(COAT), "BackHip", (0, -0.45), 4),
}
HIPS = {"FarFrontHip": (-0.6, -0.55), "FarBackHip": (0.85, -0.55), "FrontHip": (-0.8, -0.55), "BackHip": (0.65, -0.55)}
HOOF_SIZE = (0.34, 0.2)


def sprite(piece, team):
    return "rides/horse/%s/%s" % (team, piece.lower())


def sprites():
    for team, accent in TEAM_ACCENT.items():
        for piece, (size, draw, *_rest) in PIECES.items():
            write_svg(sprite(piece, team), size, draw(size[0] * 100, size[1] * 100, accent), margin=8)
        for name, marked in (("hoof_l", True), ("hoof_r", False)):
            write_svg(sprite(name, team), HOOF_SIZE, hoof(marked)(HOOF_SIZE[0] * 100, HOOF_SIZE[1] * 100, accent), margin=4)


def visual(team):
    node = {"name": "Visual", "children": []}
    hips = {}
    for hip, at in HIPS.items():
        hips[hip] = {"name": hip, "position": list(at), "children": []}
        node["children"].append(hips[hip])
    for piece, (size, _draw, parent, at, order) in PIECES.items():
        child = {"name": piece, "position": list(at),
                 "components": [{"type": "SpriteRenderer", "sprite": sprite(piece, team), "sortingOrder": order}]}
        if parent:
            child["children"] = [{"name": "Hoof", "position": [0, -0.52], "components": [
                {"type": "SpriteRenderer", "sprite": sprite("hoof_l", team), "sortingOrder": order},
                {"type": "FootPath", "rendererr": "Body/Visual/%s/%s/Hoof" % (parent, piece), "Lsprt": sprite("hoof_l", team), "Rsprt": sprite("hoof_r", team)}]}]
            hips[parent]["children"].append(child)
        else:
            node["children"].append(child)
    return node


def template(team):
    hoof_paths = ["Body/Visual/%s/%s/Hoof" % (parent, piece) for piece, (_s, _d, parent, *_r) in PIECES.items() if parent]
    return {
        "name": "Horse" if team == "blue" else "HorseRed",
        # On its team's body layer: its rider's legs pass through it, enemies bump into it.
        "layer": 7 if team == "blue" else 6,
        "components": [
            {"type": "HorseController", "currentAnims": ".", "pickUp": "Body/PickUp", "bodyTransforms": ["Body/Visual"],
             "LeftBody": "Body", "RightBody": "Body", "foots": hoof_paths},
            {"type": "Animator", "controller": "Horse"},
        ],
        "children": [{
            "name": "Body", "position": list(SEAT), "layer": 7 if team == "blue" else 6,
            "components": [
                {"type": "Rigidbody2D", "mass": 10, "drag": 1, "angularDrag": 0.5},
                {"type": "BoxCollider2D", "offset": [0, -0.3], "size": [2.0, 0.7], "friction": 0.3},
                {"type": "Balance", "targetRotation": 0, "force": 40},
                {"type": "ConstantForce2D"},
                # Hooves and chest trample: an enemy the horse runs into is hurt on each new touch. It has no fighter
                # of its own, so the blows aimed at it take nothing from it.
                {"type": "BodyPath", "totalHealth": 1, "hurtHealth": 0, "deadHealth": 0, "baseDamage": TRAMPLE},
            ],
            "children": [
                visual(team),
                # The hooves' footing: low friction, so the horse slides where its walk pushes it.
                {"name": "Hooves", "position": [0, -1.45], "components": [
                    {"type": "BoxCollider2D", "size": [1.7, 0.2], "friction": 0.15}]},
                {"name": "PickUp", "layer": 0, "position": [0, -0.4], "components": [
                    {"type": "PickUpItem", "dat": "Horse", "keepObject": True},
                    {"type": "CircleCollider2D", "radius": 1.3, "isTrigger": True}]},
            ],
        }],
    }


def layers(node, layer):
    """Every object of the figure on its team's layer, except the pick-up (default layer)."""
    node.setdefault("layer", layer)
    for child in node.get("children", []):
        layers(child, layer)


def animations():
    swing = [("FrontHip", 1), ("BackHip", -1), ("FarFrontHip", -1), ("FarBackHip", 1)]
    for side, sign in (("left", -1), ("right", 1)):
        tracks = [{"path": "Body/Visual/" + hip, "target": "localRotation",
                   "keys": [[0, 25 * phase], [0.25, -25 * phase], [0.5, 25 * phase]]} for hip, phase in swing]
        tracks.append({"path": "Body", "target": "ConstantForce2D.force.x", "keys": [[0, sign * WALK_FORCE]]})
        write_json("animations/horse_walk_%s.json" % side, {"length": 0.5, "loop": True, "tracks": tracks})
    write_json("animations/horse_idle.json", {"length": 1, "loop": True, "tracks": [
        {"path": "Body/Visual/" + hip, "target": "localRotation", "keys": [[0, 0], [1, 0]]} for hip, _ in swing] + [
        {"path": "Body", "target": "ConstantForce2D.force.x", "keys": [[0, 0]]},
        {"path": "Body/Visual/Tail", "target": "localRotation", "keys": [[0, 0], [0.5, 8], [1, 0]]}]})
    write_json("animators/Horse.json", {
        "parameters": [{"name": "isMoving", "type": "bool"}, {"name": "direction", "type": "float"}],
        "states": [{"name": "idle", "clip": "horse_idle"},
                   {"name": "walk", "blendTree": {"parameter": "direction", "children": [
                       {"threshold": -1, "clip": "horse_walk_left"}, {"threshold": 1, "clip": "horse_walk_right"}]}}],
        "defaultState": "idle",
        "transitions": [
            {"from": "idle", "to": "walk", "duration": 0.1, "conditions": [{"parameter": "isMoving", "mode": "If"}]},
            {"from": "walk", "to": "idle", "duration": 0.1, "conditions": [{"parameter": "isMoving", "mode": "IfNot"}]}]})


if __name__ == "__main__":
    sprites()
    for team in ("blue", "red"):
        doc = template(team)
        layers(doc, doc["layer"])
        write_json("templates/rides/%s.json" % doc["name"], doc)
    write_json("items/Horse.json", {"class": "WeaponData", "type": "riseAnimal", "weaponName": "Horse", "weaponCost": PRICE,
                                    "left": "rides/Horse", "right": "rides/HorseRed", "weaponSprite": "ui/items/Horse"})
    animations()
    s = stroke(3)
    icon("Horse", '<path d="M10 30 Q12 20 24 20 L44 20 L52 6 L60 10 L58 22 L54 26 L54 40 L48 40 L46 30 L24 30 L20 44'
                  ' L14 44 Z" fill="%s" %s/><path d="M50 8 Q46 14 46 22" stroke="%s" stroke-width="4" fill="none"/>'
                  '<path d="M26 18 Q34 12 42 18 Z" fill="%s" %s/>' % (COAT, s, MANE, TEAM_ACCENT["blue"], s))
