#!/usr/bin/env python3
"""Writes the ragdoll's part sprites (content/sprites/ragdoll/<team>/<part>_<look>.svg).

Every sprite is drawn at 100 pixels per unit with the part's centre at the picture's centre, which is the
engine's default pivot, so no settings file is needed beside them. Run it again after changing a colour or
a size; the template content/templates/Ragdoll.json uses the same sizes.
"""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "sprites", "ragdoll")
PPU = 100
OUTLINE = "#1d1d24"
SKIN = {"full": "#f2c48d", "hurt": "#e8b07a", "dead": "#b9a898"}
TEAMS = {
    "blue": {"shirt": "#3f7fdc", "pants": "#294f8c", "shoe": "#1f2a44"},
    "red": {"shirt": "#dc4b3f", "pants": "#8c2c29", "shoe": "#44201f"},
}
# name: (width, height) in world units, and which colour the part wears
PARTS = {
    "torso": ((0.5, 0.9), "shirt"),
    "head": ((0.5, 0.5), "skin"),
    "upperarm": ((0.18, 0.5), "shirt"),
    "lowerarm": ((0.16, 0.45), "skin"),
    "hand": ((0.18, 0.18), "skin"),
    "upperleg": ((0.22, 0.6), "pants"),
    "lowerleg": ((0.2, 0.55), "pants"),
    "foot": ((0.34, 0.14), "shoe"),
}


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    grey = (r + g + b) / 3
    if factor < 0:  # washed out towards grey, for the dead look
        k = -factor
        r, g, b = (int(c + (grey - c) * k) for c in (r, g, b))
    else:
        r, g, b = (int(c * factor) for c in (r, g, b))
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def fill_for(team, wear, look):
    base = SKIN[look] if wear == "skin" else TEAMS[team][wear]
    if wear != "skin":
        base = {"full": base, "hurt": shade(base, 0.85), "dead": shade(shade(base, 0.75), -0.6)}[look]
    return base


def wounds(w, h, look):
    if look == "full":
        return ""
    spots = [(0.35, 0.35, 0.09), (0.6, 0.66, 0.07)] if look == "hurt" else \
            [(0.3, 0.3, 0.11), (0.62, 0.58, 0.1), (0.42, 0.82, 0.08)]
    out = []
    for fx, fy, fr in spots:
        r = fr * min(w, h)
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#8e1010" opacity="0.85"/>' % (fx * w, fy * h, r))
    return "".join(out)


def head_face(w, h, look):
    eye_y = h * 0.42
    if look == "dead":
        def cross(cx):
            d = w * 0.06
            return ('<path d="M%.1f %.1f l%.1f %.1f M%.1f %.1f l%.1f %.1f" stroke="%s" stroke-width="3"/>'
                    % (cx - d, eye_y - d, 2 * d, 2 * d, cx - d, eye_y + d, 2 * d, -2 * d, OUTLINE))
        eyes = cross(w * 0.62) + cross(w * 0.82)
        mouth = '<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="3"/>' % (w * 0.6, h * 0.7, w * 0.2, OUTLINE)
    else:
        eyes = ('<circle cx="%.1f" cy="%.1f" r="3.5" fill="%s"/><circle cx="%.1f" cy="%.1f" r="3.5" fill="%s"/>'
                % (w * 0.62, eye_y, OUTLINE, w * 0.82, eye_y, OUTLINE))
        brow = "" if look == "full" else \
            '<path d="M%.1f %.1f l%.1f 4" stroke="%s" stroke-width="3"/>' % (w * 0.55, h * 0.3, w * 0.15, OUTLINE)
        mouth = ('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" stroke="%s" stroke-width="3" fill="none"/>'
                 % (w * 0.6, h * 0.68, w * 0.1, 5 if look == "full" else -5, w * 0.2, OUTLINE)) + brow
    return eyes + mouth


def part_svg(team, part, look):
    (uw, uh), wear = PARTS[part]
    w, h = uw * PPU, uh * PPU
    fill = fill_for(team, wear, look)
    pad = 2
    if part == "head":
        shape = '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (
            w / 2, h / 2, min(w, h) / 2 - pad, fill, OUTLINE)
        band = '<path d="M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 z" fill="%s"/>' % (
            pad + 3, h * 0.3, w / 2 - pad - 3, h * 0.25, w - 2 * pad - 6, TEAMS[team]["pants"])
        extra = band + head_face(w, h, look)
    else:
        radius = min(w, h) * 0.45
        shape = '<rect x="%d" y="%d" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (
            pad, pad, w - 2 * pad, h - 2 * pad, radius, fill, OUTLINE)
        extra = ""
        if part == "torso":
            extra = '<rect x="%d" y="%.1f" width="%.1f" height="8" fill="%s"/>' % (
                pad + 2, h * 0.78, w - 2 * pad - 4, TEAMS[team]["pants"])
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s%s</svg>\n'
            % (round(w), round(h), round(w), round(h), shape, extra, wounds(w, h, look)))


def main():
    for team in TEAMS:
        folder = os.path.join(ROOT, team)
        os.makedirs(folder, exist_ok=True)
        for part in PARTS:
            for look in ("full", "hurt", "dead"):
                with open(os.path.join(folder, "%s_%s.svg" % (part, look)), "w") as f:
                    f.write(part_svg(team, part, look))


if __name__ == "__main__":
    main()
