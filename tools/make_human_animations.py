#!/usr/bin/env python3
"""Writes the human fighter's animation content: content/animators/Human.json and content/animations/human_*.json.

Every pose is written for a figure facing +x and mirrored for one facing -x (angles and pushes change sign), so
each motion has a left and a right clip and the controller blends them by "Direction". Angles are world angles of
the parts' balances (0 upright, counter-clockwise positive): a leg turned +30 reaches forward for a figure
walking right. The walk moves the figure by its strides and a push on the torso (the Body's ConstantForce2D).
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

BODY = "Body"
L_LEG, R_LEG = "Body/LUpperLeg", "Body/RUpperLeg"
L_SHIN, R_SHIN = "Body/LUpperLeg/LLowerLeg", "Body/RUpperLeg/RLowerLeg"
L_ARM, R_ARM = "Body/LUpperArm", "Body/RUpperArm"
L_FOREARM, R_FOREARM = "Body/LUpperArm/LLowerArm", "Body/RUpperArm/RLowerArm"
TURN = "Balance.targetRotation"
PIVOT = "Balance.aboutJoint"  # 1: the part turns about its shoulder or elbow and holds the angle
PUSH = "ConstantForce2D.force.x"
LIFT = "ConstantForce2D.force.y"

# The walk: one stride of each leg per cycle; a footfall at the start and at the middle.
WALK_LENGTH = 0.8
STRIDE_FORWARD, STRIDE_BACK = 22, -18  # thigh angles at the ends of a stride
KNEE_LIFT = -50                         # shin angle while the leg swings through
TORSO_LEAN = -3                          # leaning into the walk
PUSH_FORCE = 70                          # newtons on the torso, the figure weighs about 10.6 kg
LIFT_FORCE = 55                          # newtons up on the torso while walking: the legs carry the rest, so the feet
                                         # step instead of dragging and the hips stay high


def thigh(phase):
    """Thigh keys of one leg over a cycle; `phase` 0 plants it forward at the start, 0.5 half a cycle later."""
    pose = [(0.0, STRIDE_FORWARD), (0.5, STRIDE_BACK), (1.0, STRIDE_FORWARD)]
    return shifted(pose, phase)


def shin(phase):
    # Straight under the body while planted, bent back while it swings forward again.
    pose = [(0.0, STRIDE_FORWARD - 8), (0.25, 0), (0.5, STRIDE_BACK - 6), (0.75, KNEE_LIFT), (1.0, STRIDE_FORWARD - 8)]
    return shifted(pose, phase)


def shifted(pose, phase):
    """The looping pose `pose` (times 0..1) started `phase` of a cycle later, as keys over 0..1."""
    def value_at(t):
        t %= 1.0
        for (t0, v0), (t1, v1) in zip(pose, pose[1:]):
            if t0 <= t <= t1:
                return v0 + (v1 - v0) * (t - t0) / (t1 - t0)
        return pose[-1][1]
    times = sorted({round((t + phase) % 1.0, 4) for t, _ in pose} | {0.0, 1.0})
    return [(t, value_at(t - phase)) for t in times]


def track(path, target, keys, length, sign=1):
    return {"path": path, "target": target,
            "keys": [[round(t * length, 4), round(v * sign, 3)] for t, v in keys]}


# The bow arm holds its aim only while aiming; every other clip leaves it loose, as it always was.
AIM_ARM = (R_ARM, R_FOREARM)


def loose_arm(length):
    return [track(p, PIVOT, [(0, 0)], length) for p in AIM_ARM]


def walk(sign):
    n = WALK_LENGTH
    return {
        "length": n, "loop": True,
        "tracks": loose_arm(n) + [
            track(L_LEG, TURN, thigh(0.0), n, sign),
            track(R_LEG, TURN, thigh(0.5), n, sign),
            track(L_SHIN, TURN, shin(0.0), n, sign),
            track(R_SHIN, TURN, shin(0.5), n, sign),
            track(BODY, TURN, [(0, TORSO_LEAN)], n, sign),
            track(BODY, PUSH, [(0, PUSH_FORCE)], n, sign),
            track(BODY, LIFT, [(0, LIFT_FORCE)], n),
        ],
        "events": [{"time": 0, "method": "PlayWalk"}, {"time": round(n / 2, 4), "method": "PlayWalk"}],
    }


def standing(length):
    """Both legs straight under the body and no push."""
    still = [(0, 0)]
    return ([track(p, TURN, still, length) for p in (L_LEG, R_LEG, L_SHIN, R_SHIN, BODY)] +
            [track(BODY, PUSH, still, length), track(BODY, LIFT, still, length)])


def stand():
    """The standing idle and the walk's centre."""
    return {"length": WALK_LENGTH, "loop": True, "tracks": standing(WALK_LENGTH) + loose_arm(WALK_LENGTH)}


# Attacks: (name, length, release time, keys per arm part as (time, angle) for a figure facing +x).
# An arm turned +90 points forward, +180 straight up.
ATTACKS = [
    ("punch", 0.45, 0.18, {
        R_ARM: [(0, 0), (0.08, -20), (0.18, 95), (0.32, 80), (0.45, 0)],
        R_FOREARM: [(0, 0), (0.08, -70), (0.18, 95), (0.32, 80), (0.45, 0)],
    }),
    ("swing", 0.6, 0.3, {
        R_ARM: [(0, 0), (0.18, 160), (0.3, 60), (0.42, 10), (0.6, 0)],
        R_FOREARM: [(0, 0), (0.18, 170), (0.3, 40), (0.42, 0), (0.6, 0)],
    }),
    ("thrust", 0.5, 0.22, {
        R_ARM: [(0, 0), (0.12, 40), (0.22, 92), (0.36, 85), (0.5, 0)],
        R_FOREARM: [(0, 0), (0.12, 10), (0.22, 92), (0.36, 85), (0.5, 0)],
    }),
    ("smash", 0.8, 0.42, {
        R_ARM: [(0, 0), (0.3, 175), (0.42, 70), (0.55, 20), (0.8, 0)],
        R_FOREARM: [(0, 0), (0.3, 185), (0.42, 60), (0.55, 10), (0.8, 0)],
        L_ARM: [(0, 0), (0.3, 165), (0.42, 65), (0.55, 20), (0.8, 0)],
        L_FOREARM: [(0, 0), (0.3, 175), (0.42, 55), (0.55, 10), (0.8, 0)],
    }),
    # Aiming a bow, a pistol or the hat: its clips follow the target up and down (aim_clip below).
    ("aim", 1.4, 1.0, None),
    # A throw: a short wind-up, then the arm held forward and a little down, released late in the hold. The
    # arm follows its balance about a fifth of a second behind, and a quick thrower's next throw starts while
    # the arm is still coming back from the last one: released earlier, the throw left along a hanging hand.
    ("throw", 0.6, 0.46, {
        R_ARM: [(0, 0), (0.08, -35), (0.2, 75), (0.52, 65), (0.6, 0)],
        R_FOREARM: [(0, 0), (0.08, -20), (0.2, 72), (0.52, 62), (0.6, 0)],
    }),
    # Two-handed firearms pose the arms themselves.
    ("hold", 0.3, 0.15, {}),
    # A long gun raised to the shoulder: the right hand at the grip just in front of the shoulder, the left
    # farther out under the barrel, both at shoulder height, above the line an enemy's shot takes to the torso
    # (an armed hand takes no damage, so hands in that line shield the body). Held while attacking (HELD).
    ("shoulder", 0.8, 0.4, {
        R_ARM: [(0, 20), (0.8, 20)], R_FOREARM: [(0, 150), (0.8, 150)],
        L_ARM: [(0, 55), (0.8, 55)], L_FOREARM: [(0, 125), (0.8, 125)],
    }),
]
# Poses held while the fighter is in its attack state rather than played once per trigger: a gun stays at the
# shoulder and a bow arm stays up between shots, from the first moment of the attack on.
HELD = ("shoulder", "aim")


def attack(length, release, arms, sign, pivot=0, loop=False):
    tracks = [track(path, TURN, [(t / length, v) for t, v in keys], length, sign) for path, keys in arms.items()]
    if pivot:
        # A held pose is entered straight from the walk: it stands the figure still, or the walk's push (which
        # a state keeps until another writes it) would carry the shooter on towards its enemy.
        tracks += standing(length)
    return {
        "length": length, "loop": loop,
        "tracks": tracks + [track(p, PIVOT, [(0, pivot)], length) for p in AIM_ARM],
        "events": [{"time": 0, "method": "PlayAttackSound"}, {"time": release, "method": "AttackFromAnim"}],
    }


# The aim blends by "AimAngle", the world angle the bow arm aims along (-180..180, 0 is straight right; the
# ranged behaviour sets it from the line to the target): the arm stands at AimAngle + 90. The two ends both point left, one
# reached from below and one from above, so a target passing behind the figure's back turns the arm the short
# way. The arm stays out for longer than any shooter's delay, so a shot a second after its trigger always
# leaves a raised arm, however often the clip restarts.
AIM_CLIPS = [("aim_left_from_below", -180), ("aim_right", 0), ("aim_left_from_above", 180)]


def aim_clip(angle):
    _, length, release, _ = next(a for a in ATTACKS if a[0] == "aim")
    arm = [(0, angle + 90), (length, angle + 90)]
    return attack(length, release, {R_ARM: arm, R_FOREARM: arm}, 1, pivot=1)


def aim_state():
    return {"name": "aim", "blendTree": {"parameter": "AimAngle", "children": [
        {"threshold": angle, "clip": "human_" + name} for name, angle in AIM_CLIPS]}}


def by_direction(name, parameter="Direction"):
    return {"name": name, "blendTree": {"parameter": parameter, "children": [
        {"threshold": -1, "clip": "human_%s_left" % name}, {"threshold": 1, "clip": "human_%s_right" % name}]}}


def controller():
    attacks = [a[0] for a in ATTACKS]
    states = [{"name": "idle", "clip": "human_idle"},
              {"name": "walk", "blendTree": {"parameter": "Direction", "children": [
                  {"threshold": -1, "clip": "human_walk_left"}, {"threshold": 0, "clip": "human_idle"},
                  {"threshold": 1, "clip": "human_walk_right"}]}}]
    states += [aim_state() if a == "aim" else by_direction(a) for a in attacks]
    moving = [{"parameter": "isMoving", "mode": "If"}]
    transitions = [
        {"anyState": True, "to": a, "duration": 0.05,
         "conditions": [{"parameter": "attack", "mode": "If"},
                        {"parameter": "weaponIndex", "mode": "Equals", "threshold": i}]}
        for i, a in enumerate(attacks)]
    transitions += [
        {"from": "idle", "to": "walk", "duration": 0.15, "conditions": moving},
        {"from": "walk", "to": "idle", "duration": 0.15, "conditions": [{"parameter": "isMoving", "mode": "IfNot"}]},
    ]
    attacking = {"parameter": "isAttack", "mode": "If"}
    transitions += [
        {"anyState": True, "to": a, "duration": 0.1,
         "conditions": [attacking, {"parameter": "weaponIndex", "mode": "Equals", "threshold": attacks.index(a)}]}
        for a in HELD]
    for a in attacks:
        if a == "shoulder":  # lowered when the attack ends, not when a loop does
            done = {"parameter": "isAttack", "mode": "IfNot"}
            transitions += [{"from": a, "to": "walk", "duration": 0.15, "conditions": [done] + moving},
                            {"from": a, "to": "idle", "duration": 0.15, "conditions": [done]}]
            continue
        transitions += [{"from": a, "to": "walk", "exitTime": 1, "duration": 0.1, "conditions": moving},
                        {"from": a, "to": "idle", "exitTime": 1, "duration": 0.1}]
    return {
        "parameters": [{"name": "isMoving", "type": "bool"}, {"name": "isAttack", "type": "bool"},
                       {"name": "Direction", "type": "float"}, {"name": "attack", "type": "trigger"},
                       {"name": "weaponIndex", "type": "int"}, {"name": "AimAngle", "type": "float"}],
        "states": states, "defaultState": "idle", "transitions": transitions,
    }


def write(folder, name, doc):
    text = json.dumps(doc, indent=1)
    text = re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\]", r"[\1, \2]", text)
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    with open(os.path.join(ROOT, folder, name + ".json"), "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    write("animations", "human_idle", stand())
    for side, sign in (("left", -1), ("right", 1)):
        write("animations", "human_walk_" + side, walk(sign))
        for name, length, release, arms in ATTACKS:
            if arms is not None:
                held = name in HELD
                write("animations", "human_%s_%s" % (name, side),
                      attack(length, release, arms, sign, pivot=int(held), loop=held))
    for name, angle in AIM_CLIPS:
        write("animations", "human_" + name, aim_clip(angle))
    write("animators", "Human", controller())
