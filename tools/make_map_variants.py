#!/usr/bin/env python3
"""Writes the battlefield's other map variants from the meadow one.

Each variant recolours the meadow's sky, hills and ground pictures (content/sprites/battlefield/*.svg) into
content/sprites/battlefield/<variant>/, and writes content/templates/Battlefield<Variant>.json, which extends
Battlefield.json (same floor and kill zones) with its own pictures.
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
SPRITES = os.path.join(ROOT, "sprites", "battlefield")

# meadow colour -> variant colour
VARIANTS = {
    "desert": {
        "#3f74b8": "#6d8fc4", "#7fb2e0": "#a9c4e4", "#cfe6f3": "#f3e2c0", "#e8f1ee": "#f7ead0",
        "#9cb8c4": "#d9b98a", "#7fa27a": "#cf9f62", "#6a9160": "#b9864c", "#557d4d": "#a0703a",
        "#8fd15a": "#f0d08a", "#79c24a": "#e2bd72", "#5fae37": "#d4a85c", "#3f8a27": "#b88a44",
        "#a07048": "#c9935a", "#8a5a33": "#b07a45", "#6f4526": "#946238", "#5c3a20": "#7d5230",
        "#4a2d18": "#66421f",
    },
    "snow": {
        "#3f74b8": "#5a7ea8", "#7fb2e0": "#9fbad6", "#cfe6f3": "#e4eef6", "#e8f1ee": "#f2f6fa",
        "#9cb8c4": "#c4d3de", "#7fa27a": "#dfe8ef", "#6a9160": "#cbd9e4", "#557d4d": "#b3c6d4",
        "#8fd15a": "#ffffff", "#79c24a": "#f1f5f9", "#5fae37": "#e2e9f0", "#3f8a27": "#c9d6e2",
        "#a07048": "#8a8f99", "#8a5a33": "#767c87", "#6f4526": "#626874", "#5c3a20": "#535864",
        "#4a2d18": "#444954",
    },
}
PICTURES = ["sky", "hills", "ground"]


def recolour(text, table):
    return re.sub(r"#[0-9a-fA-F]{6}", lambda m: table.get(m.group(0).lower(), m.group(0)), text)


def template(variant):
    """The meadow's node tree with every battlefield picture swapped for the variant's."""
    with open(os.path.join(ROOT, "templates", "Battlefield.json")) as f:
        base = json.load(f)
    override = {}

    def walk(node, path):
        for c in node.get("components", []):
            sprite = c.get("sprite", "")
            if c.get("type") == "SpriteRenderer" and sprite.startswith("battlefield/"):
                override[path] = {"components": [{"type": "SpriteRenderer",
                                                  "sprite": "battlefield/%s/%s" % (variant, sprite.split("/")[-1])}]}
        for child in node.get("children", []):
            walk(child, (path + "/" if path else "") + child["name"])

    walk(base, "")
    return {"extend": "Battlefield", "name": "Battlefield" + variant.capitalize(), "override": override}


def main():
    for variant, table in VARIANTS.items():
        folder = os.path.join(SPRITES, variant)
        os.makedirs(folder, exist_ok=True)
        for name in PICTURES:
            with open(os.path.join(SPRITES, name + ".svg")) as f:
                svg = recolour(f.read(), table)
            with open(os.path.join(folder, name + ".svg"), "w") as f:
                f.write(svg)
            settings = os.path.join(SPRITES, name + ".json")
            if os.path.exists(settings):
                with open(settings) as f, open(os.path.join(folder, name + ".json"), "w") as out:
                    out.write(f.read())
        with open(os.path.join(ROOT, "templates", "Battlefield%s.json" % variant.capitalize()), "w") as f:
            json.dump(template(variant), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
