#!/usr/bin/env python3
"""Writes the pets of the pet category, the wolf, the dragon and the eagle: sprites (content/sprites/pets/),
templates for each team (content/templates/pets/), item records, icons, the pets' animations and animator
controllers, and their sound recipes.

A pet is one physics body on its root with one breakable part (PetBodyPath) and a bite area (a trigger box in
front of the head); what shows is a "Visual" child whose pieces the animations turn: hips swing for the walk,
the head lunges for a bite, the whole figure rolls over when it dies. The art faces left (-x); the pet's
controller mirrors the root to face right. Each team's pet wears a collar or band in the team's colour.
"""
from creature_art import OUTLINE, TEAM_ACCENT, icon, stroke, write_json, write_svg

S = stroke()

# ---- pieces: name -> (size in units, draw(w, h, accent) in pixels) ----------------------------------------


def wolf_body(w, h, a):
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#8a8f99" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 4, S) +
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#c9ccd2"/>' % (w * 0.45, h * 0.7, w * 0.3, h * 0.16) +
            '<rect x="8" y="%g" width="16" height="%g" rx="5" fill="%s" %s/>' % (h * 0.2, h * 0.6, a, S))


def wolf_head(w, h, a):
    return ('<path d="M%g %g L%g 2 L%g %g Z" fill="#7a7f89" %s/>' % (w * 0.5, h * 0.3, w * 0.62, w * 0.75, h * 0.3, S) +
            '<path d="M%g %g Q%g %g 4 %g L4 %g Q%g %g %g %g Z" fill="#8a8f99" %s/>'
            % (w - 4, h * 0.3, w * 0.5, h * 0.1, h * 0.5, h * 0.72, w * 0.5, h, w - 4, h * 0.85, S) +
            '<circle cx="%g" cy="%g" r="5" fill="#ffd23f" %s/>' % (w * 0.42, h * 0.42, stroke(1.5)) +
            '<circle cx="6" cy="%g" r="5" fill="%s"/>' % (h * 0.55, OUTLINE) +
            '<path d="M8 %g l10 8 l6 -8" fill="#fff" %s/>' % (h * 0.72, stroke(1.2)))


def wolf_leg(w, h, a):
    return ('<rect x="3" y="2" width="%g" height="%g" rx="7" fill="#7a7f89" %s/>' % (w - 6, h - 4, S) +
            '<rect x="1" y="%g" width="%g" height="10" rx="4" fill="#4a4f57" %s/>' % (h - 12, w - 2, S))


def wolf_tail(w, h, a):
    return '<path d="M2 %g Q%g 0 %g 2 Q%g %g 2 %g Z" fill="#8a8f99" %s/>' % (h * 0.7, w * 0.5, w - 2, w * 0.6, h, h * 0.7, S)


def dragon_body(w, h, a):
    scales = "".join('<path d="M%g %g q8 -10 16 0" stroke="#2f6b34" stroke-width="2.5" fill="none"/>' % (x, h * 0.38)
                     for x in range(30, int(w) - 40, 22))
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#4f9a55" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 4, S) +
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#e8d27a" %s/>' % (w * 0.45, h * 0.72, w * 0.34, h * 0.18, S) +
            '<rect x="%g" y="%g" width="%g" height="12" fill="%s" %s/>' % (w * 0.35, h * 0.12, w * 0.3, a, S) + scales)


def dragon_head(w, h, a):
    return ('<path d="M%g %g L%g -6 L%g %g Z" fill="#e8d27a" %s/>' % (w * 0.55, h * 0.3, w * 0.75, w * 0.82, h * 0.25, S) +
            '<path d="M%g %g Q%g 4 %g %g L4 %g Q4 %g %g %g L%g %g Z" fill="#4f9a55" %s/>'
            % (w - 4, h * 0.25, w * 0.5, w * 0.15, h * 0.3, h * 0.55, h * 0.8, w * 0.5, h * 0.95, w - 4, h * 0.8, S) +
            '<circle cx="%g" cy="%g" r="7" fill="#ff7a1a" %s/><circle cx="%g" cy="%g" r="3" fill="%s"/>'
            % (w * 0.45, h * 0.38, stroke(1.5), w * 0.42, h * 0.38, OUTLINE) +
            '<path d="M6 %g L%g %g" stroke="%s" stroke-width="3"/>' % (h * 0.62, w * 0.45, h * 0.66, OUTLINE) +
            '<circle cx="12" cy="%g" r="3" fill="%s"/>' % (h * 0.42, OUTLINE))


def dragon_leg(w, h, a):
    return ('<rect x="3" y="2" width="%g" height="%g" rx="10" fill="#3f8446" %s/>' % (w - 6, h - 4, S) +
            '<path d="M0 %g l8 8 l8 -8 l8 8 l8 -8" stroke="#e8d27a" stroke-width="4" fill="none"/>' % (h - 8))


def dragon_tail(w, h, a):
    return ('<path d="M2 %g Q%g %g %g %g L%g %g L%g %g Q%g %g 2 %g Z" fill="#4f9a55" %s/>'
            % (h * 0.2, w * 0.5, h * 0.2, w * 0.85, h * 0.45, w - 2, h * 0.2, w * 0.9, h * 0.7, w * 0.5, h * 0.95,
               h * 0.85, S))


def dragon_wing(w, h, a):
    return ('<path d="M%g %g L%g 2 L%g %g L%g %g L%g %g Z" fill="#6fb36f" %s/>'
            % (w * 0.15, h - 4, w * 0.4, w - 2, h * 0.35, w * 0.75, h * 0.7, w * 0.5, h * 0.8, S) +
            '<path d="M%g %g L%g %g M%g %g L%g %g" stroke="#2f6b34" stroke-width="3"/>'
            % (w * 0.4, 4, w * 0.5, h * 0.8, w * 0.4, 4, w * 0.75, h * 0.7))


def eagle_body(w, h, a):
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#7a4a24" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 4, S) +
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#a8703e"/>' % (w * 0.4, h * 0.62, w * 0.26, h * 0.2))


def eagle_head(w, h, a):
    return ('<circle cx="%g" cy="%g" r="%g" fill="#f4f1e8" %s/>' % (w * 0.55, h * 0.5, w * 0.42, S) +
            '<path d="M%g %g Q0 %g 2 %g L%g %g Z" fill="#ffc21a" %s/>' % (w * 0.25, h * 0.38, h * 0.4, h * 0.8, w * 0.3, h * 0.62, S) +
            '<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (w * 0.42, h * 0.4, OUTLINE) +
            '<rect x="%g" y="%g" width="%g" height="8" fill="%s" %s/>' % (w * 0.55, h * 0.8, w * 0.4, a, stroke(1.5)))


def eagle_wing(w, h, a):
    feathers = "".join('<path d="M%g %g l-6 16" stroke="#3e2512" stroke-width="3"/>' % (w * f, h * 0.55) for f in (0.3, 0.5, 0.7, 0.9))
    return ('<path d="M%g 4 Q%g 0 4 %g Q%g %g %g %g Z" fill="#5a3518" %s/>'
            % (w - 4, w * 0.4, h * 0.6, w * 0.5, h, w - 4, h * 0.6, S) + feathers)


def eagle_tail(w, h, a):
    return '<path d="M2 %g L%g 2 L%g %g Z" fill="#f4f1e8" %s/>' % (h / 2, w - 2, w - 2, h - 2, S)


def eagle_talons(w, h, a):
    return '<path d="M%g 2 L%g %g M%g 2 L%g %g" stroke="#ffc21a" stroke-width="6" stroke-linecap="round"/>' % (
        w * 0.35, w * 0.25, h - 4, w * 0.65, w * 0.75, h - 4)


# name: pieces (piece: (size, draw, parent, local position, sorting order)), body, item and controller settings
PETS = {
    "Wolf": dict(
        controller="WolfController", name="Wolf", price=25, health=1500, mass=5,
        pieces={"Body": ((1.4, 0.6), wolf_body, "Visual", (0, 0), 5),
                "Head": ((0.65, 0.55), wolf_head, "Visual", (-0.8, 0.25), 6),
                "Tail": ((0.6, 0.22), wolf_tail, "Visual", (0.85, 0.15), 4),
                "FrontLeg": ((0.2, 0.55), wolf_leg, "Visual/FrontHip", (0, -0.25), 4),
                "BackLeg": ((0.2, 0.55), wolf_leg, "Visual/BackHip", (0, -0.25), 4)},
        hips={"FrontHip": (-0.5, -0.2), "BackHip": (0.5, -0.2)}, visual=(0, 0.75),
        collider=((0, 0.6), (1.5, 1.2)), hitbox=((-1.3, 1.1), (2.0, 2.2)),
        stats={"moveSpeed": 240, "attackRange": 1.8, "attackDuration": 0.8, "damage": 150},
        sounds={"attack": "bite", "dead": "whimper", "walk": "footstep", "drop": "land"}, animator="Pet"),
    "Dragon": dict(
        controller="DragonController", name="Dragon", price=70, health=1500, mass=12,
        pieces={"Body": ((2.0, 1.0), dragon_body, "Visual", (0, 0), 5),
                "Wing": ((1.1, 0.9), dragon_wing, "Visual", (0.15, 0.65), 3),
                "Head": ((0.95, 0.75), dragon_head, "Visual", (-1.25, 0.45), 6),
                "Tail": ((1.3, 0.4), dragon_tail, "Visual", (1.45, -0.05), 4),
                "FrontLeg": ((0.32, 0.7), dragon_leg, "Visual/FrontHip", (0, -0.35), 4),
                "BackLeg": ((0.32, 0.7), dragon_leg, "Visual/BackHip", (0, -0.35), 4)},
        hips={"FrontHip": (-0.6, -0.35), "BackHip": (0.6, -0.35)}, visual=(0, 1.1),
        collider=((0, 0.8), (2.4, 1.6)), hitbox=((-2.7, 1.2), (3.2, 2.4)),
        stats={"moveSpeed": 51, "attackRange": 3, "attackDuration": 1.2, "damage": 36, "fireTime": 2,
               "fireEffect": "Visual/Head/Flame"},
        sounds={"attack": "roar", "dead": "whimper", "walk": "footstep", "drop": "land"}, animator="Pet"),
    "Eagle": dict(
        controller="EagleController", name="Eagle", price=60, health=50, mass=1.5,
        pieces={"Body": ((0.9, 0.45), eagle_body, "Visual", (0, 0), 5),
                "Tail": ((0.45, 0.28), eagle_tail, "Visual", (0.55, -0.02), 4),
                "Head": ((0.4, 0.38), eagle_head, "Visual", (-0.5, 0.14), 6),
                "Talons": ((0.3, 0.2), eagle_talons, "Visual", (-0.05, -0.28), 4),
                "Wing": ((1.0, 0.55), eagle_wing, "Visual/WingRoot", (0.1, 0.25), 7)},
        hips={"WingRoot": (0.05, 0.05)}, visual=(0, 0),
        collider=((0, 0), (1.3, 0.55)), hitbox=((-0.5, 0), (0.6, 0.5)),
        stats={"moveSpeed": 200, "attackRange": 6, "attackDuration": 2, "damage": 90},
        sounds={"attack": "screech", "dead": "whimper", "walk": "footstep", "drop": "land"}, animator="Eagle"),
}


def sprite_name(pet, piece, team):
    return "pets/%s/%s/%s" % (pet.lower(), team, piece.lower())


def sprites(pet, look):
    for team, accent in TEAM_ACCENT.items():
        for piece, (size, draw, *_rest) in look["pieces"].items():
            write_svg(sprite_name(pet, piece, team), size, draw(size[0] * 100, size[1] * 100, accent), margin=8)


def visual(pet, look, team):
    kids = {"Visual": {"name": "Visual", "position": list(look["visual"]), "children": []}}
    for hip, at in look["hips"].items():
        node = {"name": hip, "position": list(at), "children": []}
        kids["Visual"]["children"].append(node)
        kids["Visual/" + hip] = node
    for piece, (size, _draw, parent, at, order) in look["pieces"].items():
        node = {"name": piece, "position": list(at), "components": [
            {"type": "SpriteRenderer", "sprite": sprite_name(pet, piece, team), "sortingOrder": order}]}
        kids[parent].setdefault("children", []).append(node)
        if piece == "Head" and pet == "Dragon":
            node["children"] = [{"name": "Flame", "position": [-0.45, -0.1], "template": "effects/DragonFlame"}]
    return kids["Visual"]


def template(pet, look, team):
    (ox, oy), (w, h) = look["collider"]
    body = {"type": "Rigidbody2D", "mass": look["mass"], "freezeRotation": True, "angularDrag": 0.5}
    if pet == "Eagle":
        body["gravityScale"] = 0  # it flies; death gives it its weight back
        shape = {"type": "CapsuleCollider2D", "offset": [ox, oy], "size": [w, h], "direction": "Horizontal",
                 "friction": 0.3}
    else:
        # Rounded and without grip, so a fighter that walks into it slides off rather than climbing on.
        shape = {"type": "CapsuleCollider2D", "offset": [ox, oy], "size": [w, h], "direction": "Horizontal",
                 "friction": 0.0}
    (hx, hy), (hw, hh) = look["hitbox"]
    controller = dict({"type": look["controller"], "bodyTransform": ".", "soundController": ".", "bodyPath": ".",
                       "hitBox": "HitBox"}, **look["stats"])
    return {
        "name": pet if team == "blue" else pet + "Red",
        # Blue faces right from the start: the art faces left.
        "scale": [-1 if team == "blue" else 1, 1],
        "components": [
            body, shape,
            {"type": "PetBodyPath", "totalHealth": look["health"], "hurtHealth": look["health"] // 2,
             "baseDamage": 1, "hurtEffect": "Hurt"},
            {"type": "Animator", "controller": look["animator"]},
            {"type": "AudioSource"},
            dict({"type": "AnimalSoundController"}, **look["sounds"]),
            controller,
        ],
        "children": [
            visual(pet, look, team),
            {"name": "HitBox", "components": [
                {"type": "BoxCollider2D", "offset": [hx, hy], "size": [hw, hh], "isTrigger": True, "density": 0.001}]},
            {"name": "Hurt", "position": [0, look["visual"][1]], "template": "effects/Blood", "active": False},
        ],
    }


def item(pet, look):
    return {"class": "WeaponData", "type": "Pet", "weaponName": look["name"], "weaponCost": look["price"],
            "attackRange": look["stats"]["attackRange"], "left": "pets/%sRed" % pet, "right": "pets/" + pet,
            "weaponSprite": "ui/items/" + pet}


# ---- animation ----------------------------------------------------------------------------------------------

def clip(name, length, loop, tracks):
    write_json("animations/%s.json" % name, {"length": length, "loop": loop, "tracks": [
        {"path": path, "target": target, "keys": [[t, v] for t, v in keys]} for path, target, keys in tracks]})


def animators():
    walk = [("Visual/FrontHip", "localRotation", [(0, 28), (0.2, -28), (0.4, 28)]),
            ("Visual/BackHip", "localRotation", [(0, -28), (0.2, 28), (0.4, -28)]),
            ("Visual/Tail", "localRotation", [(0, 10), (0.2, -10), (0.4, 10)])]
    clip("pet_walk", 0.4, True, walk)
    clip("pet_idle", 1.2, True, [("Visual/Tail", "localRotation", [(0, 0), (0.6, 14), (1.2, 0)]),
                                 ("Visual/FrontHip", "localRotation", [(0, 0), (1.2, 0)]),
                                 ("Visual/BackHip", "localRotation", [(0, 0), (1.2, 0)])])
    clip("pet_attack", 0.35, False, [("Visual/Head", "localRotation", [(0, 0), (0.12, 18), (0.35, 0)])])
    clip("pet_dead", 0.5, False, [("Visual", "localRotation", [(0, 0), (0.5, 180)])])
    clip("eagle_fly", 0.36, True, [("Visual/WingRoot", "localRotation", [(0, 35), (0.18, -30), (0.36, 35)])])
    clip("eagle_dead", 0.5, False, [("Visual", "localRotation", [(0, 0), (0.5, 180)]),
                                    ("Visual/WingRoot", "localRotation", [(0, 0), (0.5, -10)])])
    for name, idle, move, attack, dead in (("Pet", "pet_idle", "pet_walk", "pet_attack", "pet_dead"),
                                           ("Eagle", "eagle_fly", "eagle_fly", "eagle_fly", "eagle_dead")):
        write_json("animators/%s.json" % name, {
            "parameters": [{"name": "isMoving", "type": "bool"}, {"name": "attack", "type": "trigger"},
                           {"name": "dead", "type": "trigger"}],
            "states": [{"name": "idle", "clip": idle}, {"name": "walk", "clip": move},
                       {"name": "attack", "clip": attack}, {"name": "dead", "clip": dead}],
            "defaultState": "idle",
            "transitions": [
                {"anyState": True, "to": "dead", "duration": 0.05, "conditions": [{"parameter": "dead", "mode": "If"}]},
                {"from": "idle", "to": "attack", "duration": 0.05, "conditions": [{"parameter": "attack", "mode": "If"}]},
                {"from": "walk", "to": "attack", "duration": 0.05, "conditions": [{"parameter": "attack", "mode": "If"}]},
                {"from": "idle", "to": "walk", "duration": 0.1, "conditions": [{"parameter": "isMoving", "mode": "If"}]},
                {"from": "walk", "to": "idle", "duration": 0.1, "conditions": [{"parameter": "isMoving", "mode": "IfNot"}]},
                {"from": "attack", "to": "walk", "exitTime": 1, "duration": 0.1,
                 "conditions": [{"parameter": "isMoving", "mode": "If"}]},
                {"from": "attack", "to": "idle", "exitTime": 1, "duration": 0.1}]})


def sounds():
    write_json("sounds/bite.json", {"notes": "a snapping bite: a short growl under a click of teeth", "volume": 0.8,
               "voices": [{"wave": "saw", "duration": 0.22, "frequency": [140, 90], "attack": 0.01, "decay": 0.12,
                           "volume": 0.5, "lowpass": 900},
                          {"wave": "noise", "duration": 0.05, "start": 0.12, "attack": 0.001, "decay": 0.02,
                           "volume": 0.6, "lowpass": [5000, 2000]}]})
    write_json("sounds/roar.json", {"notes": "a roar of fire: a rumbling growl over a long hiss", "volume": 0.8,
               "voices": [{"wave": "saw", "duration": 0.9, "frequency": [110, 70], "attack": 0.05, "decay": 0.5,
                           "volume": 0.5, "lowpass": 700},
                          {"wave": "noise", "duration": 1.2, "attack": 0.1, "decay": 0.6, "volume": 0.4,
                           "lowpass": [3000, 900]}]})
    write_json("sounds/screech.json", {"notes": "a bird of prey's cry: a high falling screech", "volume": 0.6,
               "voices": [{"wave": "triangle", "duration": 0.5, "frequency": [2600, 1500], "attack": 0.02,
                           "decay": 0.3, "volume": 0.6},
                          {"wave": "noise", "duration": 0.4, "attack": 0.02, "decay": 0.2, "volume": 0.15,
                           "lowpass": 6000}]})
    write_json("sounds/whimper.json", {"notes": "an animal's last cry: a soft whine that falls away", "volume": 0.6,
               "voices": [{"wave": "sine", "duration": 0.6, "frequency": [900, 320], "attack": 0.02, "decay": 0.4,
                           "volume": 0.6}]})


def icons():
    s = stroke(3)
    icon("Wolf", '<ellipse cx="36" cy="34" rx="20" ry="11" fill="#8a8f99" %s/>'
                 '<path d="M20 30 L8 34 L12 22 L16 14 L22 22 Z" fill="#8a8f99" %s/>'
                 '<path d="M22 42 L20 58 M30 44 L30 58 M42 44 L42 58 M50 42 L52 58" stroke="#7a7f89" stroke-width="5"/>'
                 '<path d="M56 30 Q62 20 60 14" stroke="#8a8f99" stroke-width="5" fill="none"/>'
                 '<circle cx="14" cy="25" r="2" fill="%s"/>' % (s, s, OUTLINE))
    icon("Dragon", '<path d="M28 26 L40 6 L50 24 Z" fill="#6fb36f" %s/>'
                   '<ellipse cx="34" cy="36" rx="18" ry="11" fill="#4f9a55" %s/>'
                   '<path d="M18 32 L4 30 L6 40 L18 40 Z" fill="#4f9a55" %s/>'
                   '<path d="M2 34 L-2 34" stroke="#ff7a1a" stroke-width="4"/>'
                   '<path d="M50 38 Q62 40 60 52" stroke="#4f9a55" stroke-width="6" fill="none"/>'
                   '<path d="M26 46 L24 58 M42 46 L44 58" stroke="#3f8446" stroke-width="6"/>' % (s, s, s))
    icon("Eagle", '<path d="M8 30 Q30 0 58 18 Q40 22 34 34 Z" fill="#5a3518" %s/>'
                  '<ellipse cx="32" cy="38" rx="16" ry="8" fill="#7a4a24" %s/>'
                  '<circle cx="16" cy="34" r="7" fill="#f4f1e8" %s/>'
                  '<path d="M10 34 L4 38 L10 40 Z" fill="#ffc21a" %s/>'
                  '<path d="M46 38 L60 34 L60 44 Z" fill="#f4f1e8" %s/>' % (s, s, s, s, s))


if __name__ == "__main__":
    write_json("templates/effects/DragonFlame.json", {"name": "DragonFlame", "components": [{
        "type": "ParticleSystem", "sortingOrder": 26, "playOnAwake": False, "looping": True, "burstCount": 0,
        "rateOverTime": 90, "lifetimeMin": 0.35, "lifetimeMax": 0.6, "speedMin": 5, "speedMax": 7.5,
        "direction": 180, "spread": 22, "gravity": [0, 1.5], "startColor": "#fff0a0", "endColor": "#d0200000",
        "startSize": 0.35, "endSize": 0.9, "maxParticles": 200}]})
    for pet, look in PETS.items():
        sprites(pet, look)
        for team in ("blue", "red"):
            doc = template(pet, look, team)
            write_json("templates/pets/%s.json" % doc["name"], doc)
        write_json("items/%s.json" % pet, item(pet, look))
    animators()
    sounds()
    icons()
