#!/usr/bin/env python3
"""Writes the part sprites of every character (content/sprites/<folder>/<team>/<part>_<look>.svg).

Every sprite is drawn at 100 pixels per unit with the part's centre at the picture's centre, which is the
engine's default pivot, so no settings file is needed beside them. Run it again after changing a colour or
a size; the template content/templates/Ragdoll.json uses the same sizes.

A character's scheme (CHARACTERS) replaces some of the team colours and adds a feature to the head (beard,
hats) or the torso. Headgear reaching past the head is drawn on a larger picture around the same centre, so
the part keeps its size and pivot. A scheme keeps at least one colour of the team, so the two sides stay apart.

Armoured characters wear their plates as pieces of their own (content/sprites/armor/<folder>/<team>/<part>.svg),
each drawn around the centre of the part it covers, so that it lies on the part and mirrors with it; the
templates (tools/make_character_templates.py) hang each piece on its part.
"""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "sprites")
PPU = 100
OUTLINE = "#1d1d24"
SKIN = {"full": "#f2c48d", "hurt": "#e8b07a", "dead": "#b9a898"}
TEAMS = {
    "blue": {"shirt": "#3f7fdc", "pants": "#294f8c", "shoe": "#1f2a44"},
    "red": {"shirt": "#dc4b3f", "pants": "#8c2c29", "shoe": "#44201f"},
}
# character: sprite folder, colours replacing the team's (one colour for both teams, or one per team),
# head feature and its margin in pixels, torso feature
CHARACTERS = {
    "Ragdoll": {"folder": "ragdoll"},
    "Bamboo": {"folder": "bamboo", "colours": {"shirt": "#6fa83a", "shoe": "#3d5a1e"}, "head": ("conical", 16),
               "torso": "sash"},
    "Knight": {"folder": "knight", "colours": {"shirt": "#9aa3ad", "shoe": "#4a4f57"}, "torso": "tabard",
               "armor": {"head": ("helmet", 5), "torso": ("breastplate", 0), "upperarm": ("pauldron", 5),
                         "lowerleg": ("greave", 0)}},
    "Brute": {"folder": "brute", "colours": {"skin": "#d9a06b"}, "head": ("beard", 0)},
    "Farmer": {"folder": "farmer", "colours": {"shirt": "#d8c08a", "shoe": "#5a3d22"}, "head": ("strawhat", 14),
               "torso": "braces"},
    "Sentry": {"folder": "sentry", "colours": {"shirt": {"blue": "#26467a", "red": "#7a2626"}},
               "head": ("cap", 8), "torso": "belt"},
    "Archer": {"folder": "archer", "colours": {"shirt": "#5d7a3a", "shoe": "#4a3320"}, "head": ("hood", 6),
               "torso": "quiver"},
    "Ironclad": {"folder": "ironclad", "colours": {"shirt": "#6d747d", "pants": {"blue": "#3b4f73", "red": "#733b3b"},
                                                   "shoe": "#33363b"},
                 "armor": {"head": ("visor", 6), "torso": ("plate", 0), "upperarm": ("pauldron", 5),
                           "lowerarm": ("vambrace", 0), "upperleg": ("cuisse", 0), "lowerleg": ("greave", 0)}},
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


def colour(character, team, wear):
    """The base colour a part wears: the character's own where it has one, else the team's."""
    own = CHARACTERS[character].get("colours", {}).get(wear)
    if isinstance(own, dict):
        own = own[team]
    if own:
        return own
    return SKIN["full"] if wear == "skin" else TEAMS[team][wear]


def fill_for(character, team, wear, look):
    base = colour(character, team, wear)
    if wear == "skin":
        if base == SKIN["full"]:
            return SKIN[look]
        return {"full": base, "hurt": shade(base, 0.93), "dead": shade(shade(base, 0.8), -0.7)}[look]
    return {"full": base, "hurt": shade(base, 0.85), "dead": shade(shade(base, 0.75), -0.6)}[look]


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


def dim(hex_colour, look):
    """A feature's colour in the part's look: darker when hurt, washed out when dead."""
    return {"full": hex_colour, "hurt": shade(hex_colour, 0.85), "dead": shade(shade(hex_colour, 0.75), -0.6)}[look]


# Head features, drawn over a head of w x h pixels facing +x; `band` is the team colour.
def conical(w, h, band, look):
    straw = dim("#d9c27a", look)
    return ('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="3"/>'
            % (-14, h * 0.32, w / 2, -14, w + 14, h * 0.32, straw, OUTLINE, -6, h * 0.3, w + 12, band))


def helmet(w, h, band, look):
    steel = dim("#a9b1ba", look)
    return ('<path d="M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<rect x="%.1f" y="%.1f" width="5" height="%.1f" fill="%s" stroke="%s" stroke-width="1.5"/>'
            '<path d="M%.1f %.1f q%.1f %.1f %.1f %.1f" stroke="%s" stroke-width="4" fill="none"/>'
            % (-3, h * 0.46, w / 2 + 3, h * 0.5, w + 6, steel, OUTLINE, w * 0.7, h * 0.4, h * 0.3, steel, OUTLINE,
               w * 0.3, -3, w * 0.2, -4, w * 0.35, 0, band))


def beard(w, h, band, look):
    hair = dim("#6b3f1f", look)
    return ('<path d="M%.1f %.1f q%.1f %.1f %.1f 0 q%.1f %.1f %.1f %.1f z" fill="%s" stroke="%s" stroke-width="2"/>'
            '<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="3"/>'
            % (w * 0.45, h * 0.58, w * 0.22, h * 0.12, w * 0.5, -w * 0.05, h * 0.45, -w * 0.4, h * 0.4, hair,
               OUTLINE, w * 0.55, h * 0.3, w * 0.35, hair))


def strawhat(w, h, band, look):
    straw = dim("#e6cf84", look)
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="5" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<path d="M%.1f %.1f v%.1f a%.1f 6 0 0 1 %.1f 0 v%.1f z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<rect x="%.1f" y="%.1f" width="%.1f" height="4" fill="%s"/>'
            % (w / 2, h * 0.2, w / 2 + 13, straw, OUTLINE, w * 0.22, h * 0.2, -12, w * 0.28, w * 0.56, 12, straw,
               OUTLINE, w * 0.22, h * 0.2 - 5, w * 0.56, band))


def cap(w, h, band, look):
    return ('<path d="M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<path d="M%.1f %.1f h%.1f l-4 5 h%.1f z" fill="%s" stroke="%s" stroke-width="2"/>'
            % (0, h * 0.3, w / 2, h * 0.32, w, dim(band, look), OUTLINE, w * 0.55, h * 0.3, w * 0.5 + 6, -w * 0.5,
               dim("#1d1d24", look), OUTLINE))


def hood(w, h, band, look):
    cloth = dim("#4e6a2f", look)
    return ('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f z" '
            'fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="3"/>'
            % (-4, h * 0.75, -6, h * 0.05, w * 0.45, -5, w * 0.95, -2, w + 4, h * 0.35, w * 0.55, h * 0.3,
               w * 0.25, h * 0.3, w * 0.15, h * 0.8, cloth, OUTLINE, w * 0.3, h * 0.28, w * 0.4, band))


def visor(w, h, band, look):
    steel = dim("#8d959f", look)
    return ('<path d="M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 v%.1f h%.1f z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<rect x="%.1f" y="%.1f" width="%.1f" height="5" fill="%s"/>'
            '<path d="M%.1f %.1f v%.1f" stroke="%s" stroke-width="4"/>'
            % (-4, h * 0.62, w / 2 + 4, h * 0.62, w + 8, h * 0.3, -(w + 8), steel, OUTLINE,
               w * 0.5, h * 0.42, w * 0.5, dim("#1d1d24", look), w * 0.5, -3, h * 0.2, band))


HEAD_FEATURES = {"conical": conical, "helmet": helmet, "beard": beard, "strawhat": strawhat, "cap": cap,
                 "hood": hood, "visor": visor}


# Torso features over a torso of w x h pixels; `band` is the team colour.
def torso_feature(kind, w, h, band, look):
    c = dim(band, look)
    if kind == "sash":
        return '<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="9"/>' % (5, 8, w - 5, h * 0.7, c)
    if kind == "tabard":
        return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (w * 0.3, 6, w * 0.4, h * 0.72, c)
    if kind == "braces":
        return ''.join('<path d="M%.1f 3 V%.1f" stroke="%s" stroke-width="5"/>' % (x, h * 0.8, c)
                       for x in (w * 0.3, w * 0.7))
    if kind == "belt":
        return ('<rect x="4" y="%.1f" width="%.1f" height="7" fill="%s"/>'
                '<rect x="%.1f" y="%.1f" width="8" height="9" fill="%s"/>'
                % (h * 0.62, w - 8, dim("#2b2118", look), w * 0.6, h * 0.62 - 1, dim("#c8a23c", look)))
    if kind == "quiver":
        return ('<path d="M%.1f 4 L%.1f %.1f" stroke="%s" stroke-width="6"/>'
                '<rect x="%.1f" y="2" width="9" height="%.1f" rx="3" fill="%s" stroke="%s" stroke-width="1.5"/>'
                % (w * 0.8, w * 0.2, h * 0.75, dim("#6b4423", look), 3, h * 0.45, dim("#8a5a2b", look), OUTLINE))
    if kind == "plate":
        return ('<rect x="5" y="5" width="%.1f" height="%.1f" rx="8" fill="%s" stroke="%s" stroke-width="2"/>'
                '<rect x="%.1f" y="%.1f" width="%.1f" height="6" fill="%s"/>'
                % (w - 10, h * 0.55, dim("#a3abb5", look), OUTLINE, w * 0.2, h * 0.66, w * 0.6, c))
    raise ValueError("unknown torso feature " + kind)


# Armour pieces over a part of w x h pixels, in one look: plates do not show wounds.
def breastplate(w, h, band):
    return ('<path d="M12 4 H%.1f A8 8 0 0 1 %.1f 12 V%.1f Q%.1f %.1f 4 %.1f V12 A8 8 0 0 1 12 4 z" fill="%s" '
            'stroke="%s" stroke-width="2"/>'
            '<path d="M%.1f 10 V%.1f M%.1f %.1f H%.1f" stroke="%s" stroke-width="5"/>'
            % (w - 12, w - 4, h * 0.55, w / 2, h * 0.7, h * 0.55, "#b3bbc4", OUTLINE,
               w / 2, h * 0.55, w * 0.3, h * 0.22, w * 0.7, band))


def plate(w, h, band):
    return torso_feature("plate", w, h, band, "full")


def pauldron(w, h, band):
    return ('<path d="M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 v%.1f h%.1f z" fill="%s" stroke="%s" stroke-width="2"/>'
            '<path d="M%.1f %.1f h%.1f" stroke="%s" stroke-width="3"/>'
            % (-3, h * 0.3, w / 2 + 3, h * 0.26, w + 6, h * 0.06, -(w + 6), "#a9b1ba", OUTLINE,
               0, h * 0.27, w, band))


def vambrace(w, h, band):
    return ('<rect x="1" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="%s" stroke="%s" stroke-width="2"/>'
            % (h * 0.45, w - 2, h * 0.4, "#a3abb5", OUTLINE))


def cuisse(w, h, band):
    return ('<rect x="1" y="3" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="2"/>'
            '<path d="M4 %.1f h%.1f" stroke="%s" stroke-width="4"/>'
            % (w - 2, h * 0.5, "#a3abb5", OUTLINE, h * 0.45, w - 8, band))


def greave(w, h, band):
    return ('<rect x="0" y="%.1f" width="%.1f" height="%.1f" rx="7" fill="%s" stroke="%s" stroke-width="2"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="1.5"/>'
            % (h * 0.12, w, h * 0.7, "#a9b1ba", OUTLINE, w / 2, h * 0.14, w * 0.32, "#c3cad2", OUTLINE))


ARMOR_PIECES = {"helmet": lambda w, h, band: helmet(w, h, band, "full"),
                "visor": lambda w, h, band: visor(w, h, band, "full"),
                "breastplate": breastplate, "plate": plate, "pauldron": pauldron, "vambrace": vambrace,
                "cuisse": cuisse, "greave": greave}


def armor_svg(character, team, part):
    (uw, uh), _wear = PARTS[part]
    w, h = uw * PPU, uh * PPU
    kind, margin = CHARACTERS[character]["armor"][part]
    body = ARMOR_PIECES[kind](w, h, TEAMS[team]["pants"])
    W, H = round(w) + 2 * margin, round(h) + 2 * margin
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<g transform="translate(%d %d)">%s</g></svg>\n' % (W, H, W, H, margin, margin, body))


def armor_sprite(character, team, part):
    """The sprite name of a character's armour piece on a part, or None where it wears none."""
    if part not in CHARACTERS[character].get("armor", {}):
        return None
    return "armor/%s/%s/%s" % (CHARACTERS[character]["folder"], team, part)


def part_svg(character, team, part, look, helmeted=False):
    """A part's picture; `helmeted` draws a head with its armour on (the item bar's icon)."""
    (uw, uh), wear = PARTS[part]
    w, h = uw * PPU, uh * PPU
    fill = fill_for(character, team, wear, look)
    scheme = CHARACTERS[character]
    band = TEAMS[team]["pants"]
    margin = 0
    pad = 2
    if part == "head":
        shape = '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (
            w / 2, h / 2, min(w, h) / 2 - pad, fill, OUTLINE)
        hair = '<path d="M%.1f %.1f a%.1f %.1f 0 0 1 %.1f 0 z" fill="%s"/>' % (
            pad + 3, h * 0.3, w / 2 - pad - 3, h * 0.25, w - 2 * pad - 6, band)
        extra = hair + head_face(w, h, look)
        if "head" in scheme:
            kind, margin = scheme["head"]
            extra += HEAD_FEATURES[kind](w, h, band, look)
        if helmeted and "head" in scheme.get("armor", {}):
            kind, margin = scheme["armor"]["head"]
            extra += HEAD_FEATURES[kind](w, h, band, look)
    else:
        radius = min(w, h) * 0.45
        shape = '<rect x="%d" y="%d" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (
            pad, pad, w - 2 * pad, h - 2 * pad, radius, fill, OUTLINE)
        extra = ""
        if part == "torso":
            if "torso" in scheme:
                extra = torso_feature(scheme["torso"], w, h, band, look)
            extra += '<rect x="%d" y="%.1f" width="%.1f" height="8" fill="%s"/>' % (
                pad + 2, h * 0.78, w - 2 * pad - 4, TEAMS[team]["pants"])
    body = shape + extra + wounds(w, h, look)
    if margin:
        body = '<g transform="translate(%d %d)">%s</g>' % (margin, margin, body)
    W, H = round(w) + 2 * margin, round(h) + 2 * margin
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (W, H, W, H, body))


def write_character(character):
    for team in TEAMS:
        folder = os.path.join(ROOT, CHARACTERS[character]["folder"], team)
        os.makedirs(folder, exist_ok=True)
        for part in PARTS:
            for look in ("full", "hurt", "dead"):
                with open(os.path.join(folder, "%s_%s.svg" % (part, look)), "w") as f:
                    f.write(part_svg(character, team, part, look))
            if part == "head" and armor_sprite(character, team, part):
                with open(os.path.join(folder, "icon.svg"), "w") as f:
                    f.write(part_svg(character, team, part, "full", helmeted=True))
            if armor_sprite(character, team, part):
                path = os.path.join(ROOT, armor_sprite(character, team, part) + ".svg")
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(armor_svg(character, team, part))


def main():
    for character in CHARACTERS:
        write_character(character)


if __name__ == "__main__":
    main()
