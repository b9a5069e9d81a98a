"""Shared drawing and writing helpers of the creature generators (tools/make_*_content.py).

Sprites are drawn at 100 pixels per unit with the part's centre at the picture's centre (the engine's default
pivot), in three looks: full, hurt (darker, scratched) and dead (washed out towards grey).
"""
import json
import os
import re

CONTENT = os.path.join(os.path.dirname(__file__), "..", "content")
PPU = 100
OUTLINE = "#1d1d24"
LOOKS = ("full", "hurt", "dead")
TEAM_ACCENT = {"blue": "#3f7fdc", "red": "#dc4b3f"}


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    grey = (r + g + b) / 3
    if factor < 0:  # washed out towards grey
        k = -factor
        r, g, b = (int(c + (grey - c) * k) for c in (r, g, b))
    else:
        r, g, b = (int(c * factor) for c in (r, g, b))
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def tone(hex_colour, look):
    """A colour in a look: darker when hurt, washed out when dead."""
    return {"full": hex_colour, "hurt": shade(hex_colour, 0.82), "dead": shade(shade(hex_colour, 0.75), -0.65)}[look]


def scratches(w, h, look, colour="#2a1a12"):
    """Marks over a hurt or dead part of w x h pixels."""
    if look == "full":
        return ""
    lines = [(0.25, 0.3, 0.2, 0.15), (0.55, 0.6, 0.2, -0.12)]
    if look == "dead":
        lines += [(0.3, 0.75, 0.3, 0.05), (0.6, 0.2, -0.15, 0.2)]
    return "".join('<path d="M%.1f %.1f l%.1f %.1f" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
                   % (x * w, y * h, dx * w, dy * h, colour) for (x, y, dx, dy) in lines)


def write_text(relative, text):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(relative, doc):
    text = json.dumps(doc, indent=1)
    # Short lists of numbers on one line: [0.5, 1.6] reads better than four lines.
    text = re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\]", r"[\1, \2]", text)
    write_text(relative, text + "\n")


def write_svg(sprite, size, body, margin=0):
    """A part's picture of `size` world units (plus `margin` pixels around it for features that reach out)."""
    w, h = round(size[0] * PPU), round(size[1] * PPU)
    W, H = w + 2 * margin, h + 2 * margin
    write_text("sprites/%s.svg" % sprite,
               '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>\n'
               % (W, H, -margin, -margin, W, H, body))


def icon(relative, body):
    """An item-bar icon on a 64 x 64 canvas."""
    write_text("sprites/ui/items/%s.svg" % relative,
               '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">%s</svg>\n' % body)


def stroke(width=2.5):
    return 'stroke="%s" stroke-width="%g"' % (OUTLINE, width)
