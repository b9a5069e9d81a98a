#!/usr/bin/env python3
"""Writes the six dungeon battlefields: ship, castle, bridge, submarine, train and tunnel.

Each one gets its own backdrop (sky.svg, 120 x 32 units), middle layer (hills.svg, a 40-unit tile) and floor
(ground.svg, a 10 x 22-unit tile whose walking line is 6 px below the top) in
content/sprites/battlefield/<map>/, with the meadow's pivots, and content/templates/Battlefield<Map>.json,
which extends Battlefield.json (same floor collider and kill zones) with those pictures.
"""
import json
import os
import random

from make_map_variants import template

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
SPRITES = os.path.join(ROOT, "sprites", "battlefield")

SKY_W, SKY_H = 1200, 320      # 10 px per unit
MID_W, MID_H = 800, 200       # 20 px per unit
GROUND_W, GROUND_H = 200, 440  # 20 px per unit; the floor top is at y = 6


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def vgrad(name, stops, y1=0, y2=None, h=SKY_H):
    y2 = h if y2 is None else y2
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (o, c) for o, c in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%d" x2="0" y2="%d">%s</linearGradient>'
            % (name, y1, y2, s))


def rect(x, y, w, h, fill, extra=""):
    return '  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"%s/>' % (x, y, w, h, fill, extra)


def circle(cx, cy, r, fill, extra=""):
    return '  <circle cx="%g" cy="%g" r="%g" fill="%s"%s/>' % (cx, cy, r, fill, extra)


def path(d, fill="none", extra=""):
    return '  <path d="%s" fill="%s"%s/>' % (d, fill, extra)


def stroke(colour, width):
    return ' stroke="%s" stroke-width="%g"' % (colour, width)


# ---- ship: a deck at sea ---------------------------------------------------------------------------------

def ship():
    rnd = random.Random(1)
    sky = [rect(0, 0, SKY_W, SKY_H, "url(#air)"), circle(900, 150, 46, "#ffe7a8", ' opacity="0.9"')]
    for i in range(7):
        x, y = rnd.randint(0, SKY_W), rnd.randint(30, 150)
        sky.append('  <ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#fff6ec" opacity="0.7"/>' % (x, y, rnd.randint(40, 90), rnd.randint(8, 16)))
    sky.append(rect(0, 230, SKY_W, 90, "url(#sea)"))
    for i in range(40):
        x, y = rnd.randint(0, SKY_W), rnd.randint(240, 318)
        sky.append(path("M%d %d q 10 -5 20 0" % (x, y), extra=stroke("#d8f1ff", 2) + ' opacity="0.6"'))
    sky_defs = vgrad("air", [(0, "#f29a6b"), (0.5, "#f7c59a"), (1, "#fbe3c4")], 0, 230) + \
        vgrad("sea", [(0, "#2f7fa8"), (1, "#1b4f73")], 230, 320)
    mid = [
        rect(392, 0, 16, MID_H, "#6b4226"),                                  # mast
        rect(300, 30, 200, 8, "#5a361e"), rect(320, 110, 160, 7, "#5a361e"),  # yards
        path("M310 38 Q 400 70 490 38 L 470 108 Q 400 128 330 108 Z", "#f4ecd8", stroke("#c9b994", 3)),
        path("M400 0 L 40 170 M400 0 L 760 170", extra=stroke("#3b2a1a", 3)),
        path("M400 60 L 120 170 M400 60 L 680 170", extra=stroke("#3b2a1a", 2)),
        rect(0, 170, MID_W, 10, "#7a4b2a"), rect(0, 176, MID_W, 24, "#5c3920"),
    ]
    for x in range(0, MID_W, 40):
        mid.append(rect(x + 16, 150, 8, 24, "#7a4b2a"))
    mid.append(rect(0, 146, MID_W, 8, "#8e5b34"))
    ground = [rect(0, 0, GROUND_W, GROUND_H, "url(#hull)")]
    for y in (6, 14):
        ground.append(rect(0, y, GROUND_W, 8, "#b07a47" if y == 6 else "#9a6a3c"))
        ground.append(rect(0, y + 7, GROUND_W, 1, "#5b3a1e"))
    ground += [rect(98, 6, 2, 16, "#5b3a1e"), rect(0, 22, GROUND_W, 10, "#4a2f19"),
               circle(100, 70, 16, "#2a2016"), circle(100, 70, 11, "#7fc4e8"), circle(100, 70, 16, "none", stroke("#c9a24a", 4))]
    for y in range(40, GROUND_H, 30):
        ground.append(rect(0, y, GROUND_W, 2, "#3a2412"))
    ground.append(rect(0, 300, GROUND_W, 140, "#1b4f73", ' opacity="0.85"'))
    hull = vgrad("hull", [(0, "#6e4524"), (1, "#3c2412")], 20, GROUND_H, GROUND_H)
    return sky_defs, sky, "", mid, hull, ground


# ---- castle: a courtyard between stone walls -------------------------------------------------------------

def castle():
    rnd = random.Random(2)
    sky = [rect(0, 0, SKY_W, SKY_H, "url(#air)"), circle(200, 70, 30, "#f3f0e0")]
    for i in range(60):
        sky.append(circle(rnd.randint(0, SKY_W), rnd.randint(0, 150), 1.5, "#ffffff", ' opacity="0.7"'))
    for x0 in (80, 520, 960):  # distant keeps
        sky.append(rect(x0, 170, 160, 150, "#4d5470"))
        sky.append(rect(x0 + 50, 110, 60, 60, "#4d5470"))
        sky.append(path("M%d 110 L %d 70 L %d 110 Z" % (x0 + 45, x0 + 80, x0 + 115), "#6b3c4a"))
        for k in range(0, 160, 32):
            sky.append(rect(x0 + k, 158, 16, 12, "#4d5470"))
        sky.append(rect(x0 + 72, 130, 14, 22, "#f2c66d", ' opacity="0.8"'))
    sky_defs = vgrad("air", [(0, "#1f2747"), (0.6, "#46507a"), (1, "#8a86a8")])
    mid = [rect(0, 60, MID_W, 140, "url(#wall)")]
    for x in range(0, MID_W, 50):
        mid.append(rect(x, 40, 30, 24, "#8b8b95"))
    for y in range(70, 200, 24):
        off = 0 if (y // 24) % 2 else 30
        for x in range(-off, MID_W, 60):
            mid.append(rect(x, y, 60, 24, "none", stroke("#5d5d68", 2)))
    for x in (150, 550):
        mid += [rect(x, 90, 40, 60, "#2b2233"), path("M%d 90 a 20 20 0 0 1 40 0 Z" % x, "#2b2233"),
                rect(x + 60, 70, 50, 110, "#8c2f39"), path("M%d 180 l 25 -20 l 25 20 Z" % (x + 60), "#8c2f39"),
                circle(x + 85, 110, 12, "#e6c35a")]
    mid_defs = vgrad("wall", [(0, "#9a9aa4"), (1, "#6a6a76")], 60, 200, MID_H)
    ground = [rect(0, 0, GROUND_W, GROUND_H, "url(#rock)"), rect(0, 6, GROUND_W, 14, "#a9a396")]
    for x in range(0, GROUND_W, 50):
        ground.append(rect(x, 6, 50, 14, "none", stroke("#6f6a60", 2)))
    for y in range(20, GROUND_H, 36):
        off = 0 if (y // 36) % 2 else 50
        for x in range(-off, GROUND_W, 100):
            ground.append(rect(x, y, 100, 36, "none", stroke("#4f4a42", 3)))
    rock = vgrad("rock", [(0, "#8a8478"), (1, "#4a453d")], 20, GROUND_H, GROUND_H)
    return sky_defs, sky, mid_defs, mid, rock, ground


# ---- bridge: a span high over a river valley -------------------------------------------------------------

def bridge():
    sky = [rect(0, 0, SKY_W, SKY_H, "url(#air)"),
           path("M0 220 L 150 120 L 260 190 L 420 90 L 600 200 L 760 110 L 930 180 L 1080 100 L 1200 170 L 1200 320 L 0 320 Z", "#7c93a8"),
           path("M420 90 l 40 30 l -30 -5 l -25 10 Z M760 110 l 35 28 l -25 -4 l -30 8 Z", "#eef3f7"),
           path("M0 260 L 200 210 L 380 250 L 560 215 L 780 255 L 980 220 L 1200 250 L 1200 320 L 0 320 Z", "#5f7d5a"),
           rect(0, 290, SKY_W, 30, "#3f86b0")]
    sky_defs = vgrad("air", [(0, "#5aa0e0"), (0.7, "#a8d3f2"), (1, "#e2f1fb")])
    mid = [rect(60, 0, 26, MID_H, "#7d3b2a"), rect(460, 0, 26, MID_H, "#7d3b2a"),
           path("M73 0 Q 273 150 473 0 M473 0 Q 636 150 800 0 M0 0 Q -90 150 73 0", extra=stroke("#4a2a20", 6))]
    for x in list(range(100, 460, 30)) + list(range(500, 800, 30)):
        centre, half = (273, 200) if x < 473 else (636, 163)
        t = (x - centre) / float(half)
        mid.append(path("M%d %d L %d 178" % (x, 75 - 75 * t * t, x), extra=stroke("#4a2a20", 2)))
    mid += [rect(0, 172, MID_W, 8, "#8a5a3a"), rect(0, 190, MID_W, 10, "#6a3f28")]
    for x in range(0, MID_W, 32):
        mid.append(rect(x + 12, 172, 6, 22, "#6a3f28"))
    ground = [rect(0, 0, GROUND_W, GROUND_H, "#3f86b0"), rect(0, 6, GROUND_W, 10, "#9c6b42"), rect(0, 16, GROUND_W, 8, "#5d3a22")]
    for x in range(0, GROUND_W, 25):
        ground.append(rect(x, 6, 1.5, 10, "#6a4428"))
    ground += [path("M0 24 L 100 100 L 200 24 M0 100 L 100 24 L 200 100", extra=stroke("#6b6f78", 7)),
               rect(0, 96, GROUND_W, 8, "#6b6f78"), rect(90, 104, 20, 336, "#7a7f88"),
               rect(0, 360, GROUND_W, 80, "#2f6d93")]
    return sky_defs, sky, "", mid, "", ground


# ---- submarine: inside the hull ------------------------------------------------------------------------------

def submarine():
    rnd = random.Random(4)
    sky = [rect(0, 0, SKY_W, SKY_H, "url(#air)")]
    for x in range(0, SKY_W, 100):
        sky.append(rect(x, 0, 100, SKY_H, "none", stroke("#2a3a44", 3)))
        for y in (12, 300):
            sky.append(circle(x + 10, y, 3, "#5a707c"))
            sky.append(circle(x + 90, y, 3, "#5a707c"))
    for x in (150, 450, 750, 1050):
        sky += [circle(x, 140, 48, "#8a9aa2"), circle(x, 140, 38, "url(#sea)"),
                circle(x - 12, 128, 8, "#ffffff", ' opacity="0.25"')]
        fx = x + rnd.randint(-18, 10)
        sky.append(path("M%d 150 q 8 -6 16 0 q -8 6 -16 0 Z m16 0 l 6 -5 l 0 10 Z" % fx, "#f0a040"))
    sky += [rect(0, 40, SKY_W, 14, "#8a4a2a"), rect(0, 58, SKY_W, 8, "#3c6a5a"), rect(0, 250, SKY_W, 18, "#6d7b83")]
    for x in range(60, SKY_W, 220):
        sky.append(circle(x, 47, 10, "#b5652f"))
    sky_defs = vgrad("air", [(0, "#2c3e48"), (1, "#45606e")]) + \
        '<radialGradient id="sea" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#2f8fb8"/><stop offset="1" stop-color="#0d3550"/></radialGradient>'
    mid = [rect(40, 60, 160, 140, "#5c6b73"), rect(55, 75, 130, 50, "#123a2a"),
           path("M60 100 L 90 90 L 110 110 L 140 85 L 180 100", extra=stroke("#4cff9a", 3)),
           circle(80, 150, 12, "#d94a3a"), circle(120, 150, 12, "#e8c84a"), circle(160, 150, 12, "#4ab86a"),
           rect(260, 0, 24, MID_H, "#7a858c"), rect(320, 0, 16, MID_H, "#9a6a3a"),
           rect(420, 90, 180, 110, "#4e5b63"), circle(510, 140, 34, "#2a3238"), circle(510, 140, 26, "#c9d2d6"),
           path("M510 140 L 528 124", extra=stroke("#d94a3a", 4)),
           rect(640, 20, 14, MID_H, "#7a858c"), circle(647, 70, 20, "#b04030"), rect(600, 66, 94, 8, "#b04030")]
    ground = [rect(0, 0, GROUND_W, GROUND_H, "url(#deck)"), rect(0, 6, GROUND_W, 12, "#8c989e")]
    for x in range(0, GROUND_W, 14):
        ground.append(rect(x + 4, 8, 6, 8, "#4c585e"))
    ground.append(rect(0, 18, GROUND_W, 4, "#3a454b"))
    for x in (20, 180):
        for y in range(40, GROUND_H, 50):
            ground.append(circle(x, y, 4, "#6a767c"))
    ground += [rect(0, 60, GROUND_W, 18, "#8a4a2a"), rect(0, 120, GROUND_W, 10, "#3c6a5a")]
    deck = vgrad("deck", [(0, "#56646b"), (1, "#263036")], 20, GROUND_H, GROUND_H)
    return sky_defs, sky, "", mid, deck, ground


# ---- train: on the roofs of a moving train ---------------------------------------------------------------

def train():
    rnd = random.Random(5)
    sky = [rect(0, 0, SKY_W, SKY_H, "url(#air)"),
           path("M0 230 C 200 160, 380 170, 600 220 S 1000 170, 1200 215 L 1200 320 L 0 320 Z", "#8fb56a"),
           path("M0 270 C 250 240, 500 250, 700 275 S 1050 245, 1200 265 L 1200 320 L 0 320 Z", "#6f9a4c")]
    for i in range(14):
        x = rnd.randint(0, SKY_W)
        sky += [rect(x - 3, 240, 6, 30, "#5a3b22"), circle(x, 232, 18, "#3f7a3a")]
    for i in range(26):
        y = rnd.randint(40, 300)
        x = rnd.randint(0, SKY_W - 160)
        sky.append(path("M%d %d h %d" % (x, y, rnd.randint(60, 160)), extra=stroke("#ffffff", 2) + ' opacity="0.45"'))
    sky_defs = vgrad("air", [(0, "#ffb347"), (0.6, "#ffd98a"), (1, "#fff0c8")])
    mid = [rect(0, 150, MID_W, 50, "#6a6a6a")]
    for x in range(0, MID_W, 100):
        mid += [rect(x + 40, 60, 12, 140, "#4a3a2a"), path("M%d 64 h 60" % (x + 16), extra=stroke("#4a3a2a", 5))]
    mid.append(path("M0 66 " + " ".join("Q %d 90 %d 66" % (x + 50, x + 100) for x in range(0, MID_W, 100)), extra=stroke("#2a2a2a", 2)))
    ground = [rect(0, 0, GROUND_W, GROUND_H, "#fff0c8"), rect(0, 6, GROUND_W, 8, "#5a5f66"), rect(0, 14, GROUND_W, 6, "#3a3e44"),
              rect(0, 20, GROUND_W, 110, "#b23a2e"), rect(0, 20, GROUND_W, 10, "#8a2a22"), rect(0, 120, GROUND_W, 10, "#e0c060")]
    for x in (20, 110):
        ground += [rect(x, 44, 70, 50, "#2a3a4a"), rect(x + 4, 48, 62, 42, "#8ab8d8"), rect(x + 4, 48, 62, 12, "#b8d8ee")]
    ground += [rect(0, 130, GROUND_W, 30, "#2a2a2a"), circle(50, 165, 22, "#1a1a1a"), circle(150, 165, 22, "#1a1a1a"),
               circle(50, 165, 8, "#7a7a7a"), circle(150, 165, 8, "#7a7a7a"), rect(0, 186, GROUND_W, 10, "#8a8f96"),
               rect(0, 196, GROUND_W, 244, "#7a6a55")]
    for x in range(0, GROUND_W, 40):
        ground.append(rect(x + 10, 196, 22, 10, "#5a4630"))
    return sky_defs, sky, "", mid, "", ground


# ---- tunnel: under the mountain --------------------------------------------------------------------------

def tunnel():
    rnd = random.Random(6)
    sky = [rect(0, 0, SKY_W, SKY_H, "url(#air)")]
    for i in range(90):
        x, y = rnd.randint(0, SKY_W), rnd.randint(0, SKY_H)
        sky.append('  <ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#1e1a18" opacity="0.6"/>' % (x, y, rnd.randint(10, 40), rnd.randint(6, 20)))
    for x in range(100, SKY_W, 250):
        sky += [circle(x, 120, 60, "url(#glow)"), circle(x, 120, 8, "#ffe6a0"), rect(x - 1, 40, 2, 72, "#2a2a2a")]
    sky.append(path("M200 320 Q 200 200 300 200 Q 400 200 400 320 Z", "#050505"))
    sky_defs = vgrad("air", [(0, "#2a2420"), (1, "#4a403a")]) + \
        '<radialGradient id="glow"><stop offset="0" stop-color="#ffd070" stop-opacity="0.7"/><stop offset="1" stop-color="#ffd070" stop-opacity="0"/></radialGradient>'
    mid = []
    for x in (0, 400):
        mid += [rect(x + 20, 20, 24, 180, "#6a4a2a"), rect(x + 356, 20, 24, 180, "#6a4a2a"),
                rect(x + 10, 10, 380, 24, "#5a3d22"), path("M%d 34 L %d 80 M%d 34 L %d 80" % (x + 44, x + 90, x + 356, x + 310), extra=stroke("#5a3d22", 8))]
    mid += [path("M0 198 L 800 198", extra=stroke("#8a8a8a", 3)), rect(600, 150, 70, 44, "#8a6a2a"), rect(605, 140, 60, 12, "#4a3a2a"),
            circle(615, 194, 8, "#2a2a2a"), circle(655, 194, 8, "#2a2a2a")]
    ground = [rect(0, 0, GROUND_W, GROUND_H, "url(#rock)"), rect(0, 6, GROUND_W, 14, "#6a5a4a")]
    for x in range(0, GROUND_W, 40):
        ground.append(rect(x + 6, 10, 28, 8, "#4a3a2a"))
    ground += [rect(0, 8, GROUND_W, 3, "#9a9aa0")]
    for i in range(20):
        x, y = rnd.randint(0, GROUND_W), rnd.randint(30, GROUND_H)
        ground.append('  <ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#2a221c"/>' % (x, y, rnd.randint(6, 16), rnd.randint(4, 9)))
    rock = vgrad("rock", [(0, "#5a4a3c"), (1, "#241c16")], 20, GROUND_H, GROUND_H)
    return sky_defs, sky, "", mid, rock, ground


MAPS = {"ship": ship, "castle": castle, "bridge": bridge, "submarine": submarine, "train": train, "tunnel": tunnel}


def main():
    for name, draw in MAPS.items():
        sky_defs, sky, mid_defs, mid, ground_defs, ground = draw()
        folder = os.path.join(SPRITES, name)
        os.makedirs(folder, exist_ok=True)
        for picture, text in (("sky", svg(SKY_W, SKY_H, "\n".join(sky), sky_defs)),
                              ("hills", svg(MID_W, MID_H, "\n".join(mid), mid_defs)),
                              ("ground", svg(GROUND_W, GROUND_H, "\n".join(ground), ground_defs))):
            with open(os.path.join(folder, picture + ".svg"), "w") as f:
                f.write(text)
            with open(os.path.join(SPRITES, picture + ".json")) as f, open(os.path.join(folder, picture + ".json"), "w") as out:
                out.write(f.read())
        with open(os.path.join(ROOT, "templates", "Battlefield%s.json" % name.capitalize()), "w") as f:
            json.dump(template(name), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
