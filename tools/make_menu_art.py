#!/usr/bin/env python3
"""Writes the main menu's art (content/sprites/ui/menu/ and content/sprites/menu/): the title banner, one
picture per mode for the mode cards, the highlight frame of a chosen map or level, and the two drawn armies
that stand on the battlefield behind the menu. Run from the repository root; the SVGs are checked in."""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites")
INK = "#1d1d24"
BLUE, BLUE_DARK = "#2f7fe0", "#174a8a"
RED, RED_DARK = "#e0473a", "#8a1f17"
GOLD, GOLD_DARK = "#ffd75e", "#c26b00"
SKIN = "#f2c9a0"
STEEL = "#d9dee6"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))


def write(rel, text, sprite=None):
    path = os.path.join(CONTENT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    if sprite:  # world sprites say where their pivot is and how many pixels make a unit
        with open(os.path.join(CONTENT, rel + ".json"), "w") as f:
            json.dump(sprite, f)
            f.write("\n")


def fighter(x, y, colour, dark, facing=1, weapon="sword", scale=1.0):
    """A standing fighter whose feet are at (x, y), facing right (1) or left (-1), in SVG units."""
    s = scale
    f = facing
    legs = ('<path d="M%g %g L%g %g M%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
            % (x - 5 * s, y, x - 2 * s, y - 18 * s, x + 5 * s, y, x + 2 * s, y - 18 * s, dark, 5 * s))
    body = ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
            % (x - 7 * s, y - 40 * s, 14 * s, 24 * s, 5 * s, colour, dark, 2 * s))
    head = ('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
            % (x, y - 49 * s, 8 * s, SKIN, INK, 1.5 * s))
    helm = ('<path d="M%g %g A%g %g 0 0 1 %g %g Z" fill="%s"/>'
            % (x - 8.5 * s, y - 50 * s, 8.5 * s, 8.5 * s, x + 8.5 * s, y - 50 * s, dark))
    hand = (x + f * 13 * s, y - 30 * s)
    arm = ('<path d="M%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
           % (x + f * 3 * s, y - 36 * s, hand[0], hand[1], colour, 5 * s))
    if weapon == "sword":
        tip = (hand[0] + f * 16 * s, hand[1] - 22 * s)
        held = ('<path d="M%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                '<path d="M%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                % (hand[0], hand[1], tip[0], tip[1], STEEL, 3.5 * s,
                   hand[0] - 5 * s, hand[1] + f * 4 * s - 4 * s, hand[0] + 5 * s, hand[1] - f * 4 * s + 4 * s,
                   "#8a6a3a", 3 * s))
    elif weapon == "spear":
        held = ('<path d="M%g %g L%g %g" stroke="#8a6a3a" stroke-width="%g" stroke-linecap="round"/>'
                '<path d="M%g %g L%g %g L%g %g Z" fill="%s"/>'
                % (hand[0] - f * 10 * s, hand[1] + 14 * s, hand[0] + f * 18 * s, hand[1] - 26 * s, 2.5 * s,
                   hand[0] + f * 16 * s, hand[1] - 22 * s, hand[0] + f * 24 * s, hand[1] - 34 * s,
                   hand[0] + f * 21 * s, hand[1] - 20 * s, STEEL))
    else:  # shield
        held = ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
                % (hand[0], hand[1] - 2 * s, 7 * s, 11 * s, dark, GOLD, 2 * s))
    return legs + body + arm + held + head + helm


def tower(x, y, colour, dark, flag_dir=1, s=1.0):
    """A small stone tower standing at (x, y) with its team's flag."""
    stones = "#a8a8a8"
    parts = ['<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
             % (x - 22 * s, y - 70 * s, 44 * s, 70 * s, stones, INK, 2 * s)]
    for i in range(3):  # battlements
        parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
                     % (x - 24 * s + i * 18 * s, y - 82 * s, 12 * s, 12 * s, stones, INK, 2 * s))
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x - 22 * s, y - 56 * s, 44 * s, 6 * s, colour))
    parts.append('<path d="M%g %g L%g %g A%g %g 0 0 1 %g %g L%g %g Z" fill="#3a2a1a"/>'
                 % (x - 8 * s, y, x - 8 * s, y - 22 * s, 8 * s, 8 * s, x + 8 * s, y - 22 * s, x + 8 * s, y))
    parts.append('<path d="M%g %g L%g %g" stroke="%s" stroke-width="%g"/>' % (x, y - 82 * s, x, y - 110 * s, INK, 2.5 * s))
    parts.append('<path d="M%g %g L%g %g L%g %g Z" fill="%s" stroke="%s" stroke-width="%g"/>'
                 % (x, y - 110 * s, x + flag_dir * 24 * s, y - 103 * s, x, y - 96 * s, colour, dark, 1.5 * s))
    return "".join(parts)


def framed(w, h, body, r=5):
    # The rasteriser has no clipping: the picture is square and the frame's corners stay tight.
    return svg(w, h, '%s<rect x="2.5" y="2.5" width="%d" height="%d" rx="%d" fill="none" stroke="%s" stroke-width="5"/>'
               % (body, w - 5, h - 5, r, INK))


def sky_and_ground(w, h, sky_top, sky_bottom, hill, ground, ground_y):
    # Gradients in the picture's own units: the rasteriser handles those reliably.
    return ('<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect width="%d" height="%d" fill="url(#sky)"/>'
            '<path d="M0 %g C %g %g, %g %g, %g %g S %g %g, %d %g L%d %d L0 %d Z" fill="%s"/>'
            '<rect y="%g" width="%d" height="%d" fill="%s"/>'
            % (ground_y, sky_top, sky_bottom, w, h, ground_y - 22, w * 0.25, ground_y - 50, w * 0.45, ground_y - 48,
               w * 0.6, ground_y - 28, w * 0.85, ground_y - 46, w, ground_y - 26, w, h, h, hill,
               ground_y, w, h - ground_y, ground))


def mode_sandbox():
    w, h, g = 240, 130, 104
    body = sky_and_ground(w, h, "#6fb3f2", "#cfe8ff", "#8cc084", "#5fa341", g)
    body += '<rect y="%d" width="%d" height="5" fill="#7fcf52"/>' % (g, w)
    body += fighter(62, g + 4, BLUE, BLUE_DARK, 1, "sword", 1.15) + fighter(30, g + 4, BLUE, BLUE_DARK, 1, "spear", 0.9)
    body += fighter(178, g + 4, RED, RED_DARK, -1, "sword", 1.15) + fighter(210, g + 4, RED, RED_DARK, -1, "shield", 0.9)
    # the clash between the front fighters
    star = " ".join("%g,%g" % p for p in [(120, 34), (126, 48), (140, 50), (129, 58), (133, 72), (120, 63), (107, 72),
                                             (111, 58), (100, 50), (114, 48)])
    body += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (star, GOLD, GOLD_DARK)
    write("ui/menu/mode_sandbox", framed(w, h, body))


def mode_dungeon():
    w, h = 240, 130
    bricks = ['<rect width="%d" height="%d" fill="#4a4f5c"/>' % (w, h)]
    for row in range(7):
        for col in range(-1, 9):
            x = col * 32 + (16 if row % 2 else 0)
            bricks.append('<rect x="%d" y="%d" width="30" height="17" rx="2" fill="#626876"/>' % (x, row * 19))
    door = ('<path d="M84 130 L84 62 A36 36 0 0 1 156 62 L156 130 Z" fill="#15161b" stroke="#2b2e36" stroke-width="5"/>')
    bars = "".join('<path d="M%d 40 L%d 130" stroke="#8d93a0" stroke-width="4"/>' % (x, x) for x in (96, 110, 124, 138))
    bars += '<path d="M86 78 L154 78 M86 104 L154 104" stroke="#8d93a0" stroke-width="4"/>'
    eyes = '<circle cx="112" cy="96" r="3" fill="%s"/><circle cx="126" cy="96" r="3" fill="%s"/>' % (RED, RED)

    def torch(x):
        return ('<rect x="%d" y="60" width="8" height="28" rx="2" fill="#7a5230"/>'
                '<path d="M%d 60 C %d 48, %d 44, %d 30 C %d 42, %d 48, %d 60 Z" fill="#ff9d2e"/>'
                '<path d="M%d 60 C %d 52, %d 48, %d 40 C %d 50, %d 54, %d 60 Z" fill="%s"/>'
                % (x - 4, x - 8, x - 10, x - 4, x, x + 6, x + 10, x + 8,
                   x - 4, x - 5, x - 2, x, x + 2, x + 4, x + 4, GOLD))

    body = "".join(bricks) + door + eyes + bars + torch(46) + torch(194)
    # the level number badge
    body += ('<circle cx="206" cy="24" r="16" fill="%s" stroke="%s" stroke-width="3"/>'
             '<path d="M200 18 L206 14 L206 34 M200 34 L212 34" stroke="%s" stroke-width="3" fill="none"/>'
             % (GOLD, GOLD_DARK, INK))
    write("ui/menu/mode_dungeon", framed(w, h, body))


def mode_endless():
    w, h, g = 240, 130, 108
    body = sky_and_ground(w, h, "#f3a65a", "#ffe2a8", "#c9a56a", "#8a6a3a", g)
    body += tower(34, g, BLUE, BLUE_DARK, 1, 0.85) + tower(206, g, RED, RED_DARK, -1, 0.85)
    body += fighter(84, g + 2, BLUE, BLUE_DARK, 1, "sword", 0.8) + fighter(104, g + 2, BLUE, BLUE_DARK, 1, "spear", 0.8)
    body += fighter(136, g + 2, RED, RED_DARK, -1, "sword", 0.8) + fighter(156, g + 2, RED, RED_DARK, -1, "shield", 0.8)
    for i, (cx, cy) in enumerate([(108, 26), (122, 20), (136, 26)]):  # coins flowing in
        body += ('<circle cx="%d" cy="%d" r="8" fill="%s" stroke="%s" stroke-width="2.5"/>'
                 '<path d="M%d %d L%d %d" stroke="%s" stroke-width="2"/>'
                 % (cx, cy, GOLD, GOLD_DARK, cx, cy - 4, cx, cy + 4, GOLD_DARK))
    write("ui/menu/mode_endless", framed(w, h, body))


def title_banner():
    """A ribbon with folded ends and two crossed swords behind it; the title's letters are drawn on it as text."""
    w, h = 820, 150
    sword = ('<g transform="rotate(%d %d %d)"><rect x="%d" y="8" width="14" height="112" rx="4" fill="%s" stroke="%s" '
             'stroke-width="3"/><rect x="%d" y="112" width="44" height="12" rx="4" fill="%s" stroke="%s" stroke-width="3"/>'
             '<rect x="%d" y="124" width="12" height="22" rx="3" fill="#7a5230"/></g>')
    swords = (sword % (-38, 410, 80, 403, STEEL, INK, 388, GOLD, GOLD_DARK, 404)
              + sword % (38, 410, 80, 403, STEEL, INK, 388, GOLD, GOLD_DARK, 404))
    ends = ('<path d="M10 52 L120 52 L120 124 L10 124 L44 88 Z" fill="%s" stroke="%s" stroke-width="4"/>'
            '<path d="M810 52 L700 52 L700 124 L810 124 L776 88 Z" fill="%s" stroke="%s" stroke-width="4"/>'
            '<path d="M120 124 L96 108 L120 108 Z M700 124 L724 108 L700 108 Z" fill="%s"/>'
            % (RED_DARK, INK, BLUE_DARK, INK, INK))
    band = ('<defs><linearGradient id="band" gradientUnits="userSpaceOnUse" x1="96" y1="0" x2="724" y2="0">'
            '<stop offset="0" stop-color="%s"/>'
            '<stop offset="0.5" stop-color="#3b2a5c"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect x="96" y="30" width="628" height="78" rx="10" fill="url(#band)" stroke="%s" stroke-width="5"/>'
            '<rect x="106" y="38" width="608" height="62" rx="6" fill="none" stroke="%s" stroke-width="2.5"/>'
            % (RED, BLUE, INK, GOLD))
    write("ui/menu/title_banner", svg(w, h, swords + ends + band))


def highlight():
    """The frame around the chosen map or level: a thick gold ring that reads on any picture."""
    write("ui/menu/chosen", svg(120, 120, '<rect x="4" y="4" width="112" height="112" rx="16" fill="none" stroke="%s" '
                                          'stroke-width="8"/><rect x="9" y="9" width="102" height="102" rx="12" '
                                          'fill="none" stroke="#ffffff" stroke-width="2.5"/>' % GOLD))


def panel():
    """The card under the chosen mode's choices: opaque, so they read over the battlefield."""
    write("ui/menu/panel", svg(300, 120, '<rect x="3" y="3" width="294" height="114" rx="18" fill="#1f2636" '
                                         'stroke="%s" stroke-width="4"/>' % "#f4efe2"))


def army(rel, colour, dark, facing):
    """A drawn line of fighters, feet on the ground line, for the battlefield behind the menu."""
    w, h = 360, 90
    kinds = ["shield", "sword", "spear", "sword", "shield", "spear"]
    body = ""
    for i, kind in enumerate(kinds):
        x = 30 + i * 58 if facing > 0 else w - 30 - i * 58
        body += fighter(x, h - 2, colour, dark, facing, kind, 1.35 - 0.04 * i)
    write(rel, svg(w, h, body), {"pivot": [0.5, 0], "pixelsPerUnit": 30})


def backdrop_tower(rel, colour, dark, flag_dir):
    write(rel, svg(90, 150, tower(45, 148, colour, dark, flag_dir, 1.25)), {"pivot": [0.5, 0], "pixelsPerUnit": 26})


if __name__ == "__main__":
    mode_sandbox()
    mode_dungeon()
    mode_endless()
    title_banner()
    highlight()
    panel()
    army("menu/army_blue", BLUE, BLUE_DARK, 1)
    army("menu/army_red", RED, RED_DARK, -1)
    backdrop_tower("menu/tower_blue", BLUE, BLUE_DARK, 1)
    backdrop_tower("menu/tower_red", RED, RED_DARK, -1)
