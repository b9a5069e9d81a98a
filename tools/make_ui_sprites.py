#!/usr/bin/env python3
"""Writes the battle screen's UI sprites (content/sprites/ui/): button faces, category icons, control icons
and one icon per item record. Run from the repository root; the SVGs are checked in."""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "ui")
INK = "#1d1d24"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))


def write(name, text):
    path = os.path.join(ROOT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def panel(fill, stroke, w=96, h=96, r=14, sw=4):
    return svg(w, h, '<rect x="%g" y="%g" width="%g" height="%g" rx="%d" fill="%s" stroke="%s" stroke-width="%d"/>'
               % (sw / 2, sw / 2, w - sw, h - sw, r, fill, stroke, sw))


def faces():
    write("slot_normal", panel("#f4efe2", "#5b4a36"))
    write("slot_selected", panel("#ffd75e", "#c26b00", sw=6))
    write("slot_empty", panel("#d9d2c3", "#a89c87"))
    write("slot_promo", panel("#e6f0ff", "#6d8fc7"))
    write("tab_normal", panel("#4b5568", "#232a36"))
    write("tab_selected", panel("#ffb53d", "#8a4b00", sw=6))
    write("button_green", panel("#3fbf57", "#1d6b2b", w=200, h=72, r=18, sw=5))
    write("button_grey", panel("#5d6778", "#2a303b", w=96, h=96, r=18, sw=5))
    write("button_blue", panel("#2f7fe0", "#174a8a", w=200, h=72, r=18, sw=5))
    write("badge_blue", panel("#2f7fe0", "#174a8a", w=160, h=64, r=16, sw=4))
    write("badge_red", panel("#e0473a", "#8a1f17", w=160, h=64, r=16, sw=4))
    write("banner_blue", panel("#2f7fe0", "#f4efe2", w=520, h=120, r=24, sw=8))
    write("banner_red", panel("#e0473a", "#f4efe2", w=520, h=120, r=24, sw=8))
    write("banner_draw", panel("#6b717a", "#f4efe2", w=520, h=120, r=24, sw=8))
    write("dim", svg(4, 4, '<rect width="4" height="4" fill="#000000" fill-opacity="0.45"/>'))
    write("toast", panel("#1d1d24", "#f4efe2", w=400, h=64, r=20, sw=3))
    write("lock", svg(48, 48, '<rect x="8" y="20" width="32" height="24" rx="4" fill="#f4c542" stroke="%s" stroke-width="3"/>'
                      '<path d="M15 20 V14 a9 9 0 0 1 18 0 V20" fill="none" stroke="%s" stroke-width="4"/>' % (INK, INK)))


def icon(body):
    return svg(64, 64, body)


def categories():
    s = 'stroke="%s" stroke-width="3"' % INK
    write("cat_characters", icon('<circle cx="32" cy="16" r="9" fill="#f2c9a0" %s/>'
                                 '<rect x="22" y="27" width="20" height="22" rx="5" fill="#2f7fe0" %s/>'
                                 '<rect x="23" y="48" width="7" height="12" fill="#3b3b46" %s/>'
                                 '<rect x="34" y="48" width="7" height="12" fill="#3b3b46" %s/>' % (s, s, s, s)))
    write("cat_melee", icon('<path d="M46 6 L58 6 L58 18 L24 52 L12 40 Z" fill="#c9d0d8" %s/>'
                            '<path d="M10 38 L26 54" stroke="#5b4a36" stroke-width="8"/>'
                            '<path d="M12 48 L4 58 L8 62 L16 54" fill="#8a5a2b" %s/>' % (s, s)))
    write("cat_ranged", icon('<path d="M14 6 Q50 32 14 58" fill="none" stroke="#8a5a2b" stroke-width="6"/>'
                             '<path d="M14 6 L14 58" stroke="%s" stroke-width="2"/>'
                             '<path d="M10 32 L56 32" stroke="%s" stroke-width="4"/>'
                             '<path d="M56 32 L46 25 L46 39 Z" fill="#c9d0d8" %s/>' % (INK, INK, s)))
    write("cat_shield", icon('<path d="M32 4 L56 12 Q56 44 32 60 Q8 44 8 12 Z" fill="#6d8fc7" %s/>'
                             '<path d="M32 12 L32 52 M18 24 L46 24" stroke="#f4efe2" stroke-width="5"/>' % s))
    write("cat_machine", icon('<rect x="8" y="24" width="40" height="20" rx="4" fill="#6f7a4a" %s/>'
                              '<rect x="30" y="16" width="30" height="8" fill="#4a5230" %s/>'
                              '<circle cx="18" cy="50" r="8" fill="#3b3b46" %s/>'
                              '<circle cx="40" cy="50" r="8" fill="#3b3b46" %s/>' % (s, s, s, s)))
    write("cat_pet", icon('<ellipse cx="32" cy="40" rx="18" ry="14" fill="#c9874a" %s/>'
                          '<circle cx="14" cy="22" r="6" fill="#c9874a" %s/><circle cx="26" cy="12" r="6" fill="#c9874a" %s/>'
                          '<circle cx="38" cy="12" r="6" fill="#c9874a" %s/><circle cx="50" cy="22" r="6" fill="#c9874a" %s/>'
                          % (s, s, s, s, s)))
    write("cat_ride", icon('<path d="M8 30 Q10 18 26 20 L44 20 L52 8 L58 12 L54 30 L52 44 L46 44 L44 32 L24 32 L20 44 L14 44 Z"'
                           ' fill="#8a5a2b" %s/>' % s))
    write("cat_titan", icon('<circle cx="32" cy="14" r="10" fill="#9aa2ad" %s/>'
                            '<rect x="12" y="26" width="40" height="24" rx="6" fill="#7d4ab8" %s/>'
                            '<rect x="4" y="28" width="10" height="20" rx="4" fill="#9aa2ad" %s/>'
                            '<rect x="50" y="28" width="10" height="20" rx="4" fill="#9aa2ad" %s/>'
                            '<rect x="18" y="50" width="10" height="12" fill="#3b3b46" %s/>'
                            '<rect x="36" y="50" width="10" height="12" fill="#3b3b46" %s/>' % (s, s, s, s, s, s)))
    # The player's own units: a figure with a star.
    write("cat_custom", icon('<circle cx="26" cy="16" r="9" fill="#f2c9a0" %s/>'
                             '<rect x="16" y="27" width="20" height="22" rx="5" fill="#3fbf57" %s/>'
                             '<rect x="17" y="48" width="7" height="12" fill="#3b3b46" %s/>'
                             '<rect x="28" y="48" width="7" height="12" fill="#3b3b46" %s/>'
                             '<path d="M50 4 L54 14 L64 14 L56 21 L59 31 L50 25 L41 31 L44 21 L36 14 L46 14 Z"'
                             ' fill="#ffd75e" %s/>' % (s, s, s, s, s)))


def controls():
    write("icon_reset", icon('<path d="M50 32 A18 18 0 1 1 40 16" fill="none" stroke="#f4efe2" stroke-width="7"/>'
                             '<path d="M34 6 L50 14 L36 26 Z" fill="#f4efe2"/>'))
    write("icon_speed", icon('<path d="M8 14 L30 32 L8 50 Z" fill="#f4efe2"/><path d="M32 14 L54 32 L32 50 Z" fill="#f4efe2"/>'))
    write("icon_fight", icon('<path d="M10 54 L48 10 M54 54 L16 10" stroke="#f4efe2" stroke-width="7"/>'))
    write("icon_play", icon('<path d="M18 10 L52 32 L18 54 Z" fill="#f4efe2"/>'))
    write("icon_undo", icon('<path d="M20 24 H40 A14 14 0 0 1 40 52 H26" fill="none" stroke="#f4efe2" stroke-width="7"/>'
                            '<path d="M6 24 L22 10 L22 38 Z" fill="#f4efe2"/>'))
    write("icon_redo", icon('<path d="M44 24 H24 A14 14 0 0 0 24 52 H38" fill="none" stroke="#f4efe2" stroke-width="7"/>'
                            '<path d="M58 24 L42 10 L42 38 Z" fill="#f4efe2"/>'))
    write("icon_save", icon('<path d="M10 10 H46 L54 18 V54 H10 Z" fill="#f4efe2"/>'
                            '<rect x="18" y="10" width="22" height="14" fill="#5d6778"/>'
                            '<rect x="18" y="34" width="28" height="20" fill="#5d6778"/>'))
    write("icon_load", icon('<path d="M6 18 H24 L30 24 H58 V54 H6 Z" fill="#f4efe2"/>'
                            '<path d="M6 30 H58" stroke="#5d6778" stroke-width="4"/>'))
    write("icon_unit", icon('<circle cx="24" cy="16" r="9" fill="#f4efe2"/>'
                            '<rect x="14" y="28" width="20" height="28" rx="5" fill="#f4efe2"/>'
                            '<path d="M50 22 V50 M36 36 H64" stroke="#ffd75e" stroke-width="7"/>'))
    # The face of a control that is switched on (double speed, a pause).
    write("button_on", panel("#ffb53d", "#8a4b00", w=96, h=96, r=18, sw=5))


def items():
    s = 'stroke="%s" stroke-width="3"' % INK
    blade = '<path d="M%s" fill="%s" %s/>'
    write("items/Ragdoll", icon('<circle cx="32" cy="14" r="9" fill="#f2c9a0" %s/>'
                                '<rect x="22" y="25" width="20" height="20" rx="4" fill="#2f7fe0" %s/>'
                                '<path d="M22 30 L10 42 M42 30 L54 42" stroke="#f2c9a0" stroke-width="6"/>'
                                '<path d="M26 45 L22 60 M38 45 L42 60" stroke="#3b3b46" stroke-width="7"/>' % (s, s)))
    write("items/FreeHand", icon('<rect x="18" y="22" width="28" height="30" rx="10" fill="#f2c9a0" %s/>'
                                 '<path d="M22 22 V12 M30 22 V8 M38 22 V10 M46 30 L54 24" stroke="#f2c9a0" stroke-width="7"'
                                 ' stroke-linecap="round"/>' % s))
    write("items/Sword", icon(blade % ("48 4 L60 4 L60 16 L24 48 L16 40 Z", "#c9d0d8", s) +
                              '<path d="M10 36 L28 54" stroke="#4a4f57" stroke-width="6"/>'
                              '<path d="M16 48 L6 58" stroke="#8a5a2b" stroke-width="7"/>'))
    write("items/Axe", icon('<path d="M18 60 L44 8" stroke="#8a5a2b" stroke-width="7"/>' +
                            blade % ("36 10 Q56 4 60 24 Q48 22 40 28 Z", "#c9d0d8", s)))
    write("items/Hammer", icon('<path d="M16 60 L40 20" stroke="#8a5a2b" stroke-width="7"/>'
                               '<rect x="28" y="4" width="30" height="20" rx="3" fill="#6b717a" %s transform="rotate(30 43 14)"/>'
                               % s))
    write("items/Spear", icon('<path d="M6 58 L46 18" stroke="#8a5a2b" stroke-width="6"/>' +
                              blade % ("44 20 L60 4 L52 28 Z", "#c9d0d8", s)))
    write("items/GoldenRiyu", icon(blade % ("50 4 L60 6 L58 14 L20 50 L14 44 Z", "#f4c542", s) +
                                   '<circle cx="16" cy="48" r="6" fill="#c26b00" %s/>'
                                   '<path d="M14 50 L4 60" stroke="#5b2a0e" stroke-width="6"/>' % s))
    write("items/Stable_Ceberus", icon('<path d="M10 60 L36 18" stroke="#3b3b46" stroke-width="6"/>' +
                                       blade % ("28 6 L36 18 L48 4 L44 22 L60 18 L40 30 Z", "#b04ad8", s)))
    write("items/IronShield", icon('<path d="M32 4 L56 12 Q56 44 32 60 Q8 44 8 12 Z" fill="#9aa2ad" %s/>'
                                   '<circle cx="32" cy="28" r="6" fill="#6b717a" %s/>' % (s, s)))
    write("items/WoodenShield", icon('<circle cx="32" cy="32" r="26" fill="#a8743f" %s/>'
                                     '<path d="M32 6 V58 M6 32 H58" stroke="#6b4423" stroke-width="3"/>'
                                     '<circle cx="32" cy="32" r="7" fill="#6b717a" %s/>' % (s, s)))
    write("items/Mace", icon('<path d="M14 58 L40 22" stroke="#3c4048" stroke-width="7"/>'
                             '<circle cx="44" cy="18" r="13" fill="#9aa3ad" %s/>'
                             '<path d="M44 2 V34 M28 18 H60" stroke="#6b717a" stroke-width="4"/>' % s))
    write("items/Halberd", icon('<path d="M8 60 L50 10" stroke="#8a5a2b" stroke-width="6"/>'
                                '<path d="M34 14 L50 10 L52 30 L40 40 Z" fill="#c9d0d8" %s/>'
                                '<path d="M50 10 L60 2" stroke="#c9d0d8" stroke-width="5"/>' % s))
    write("items/TowerShield", icon('<rect x="14" y="4" width="36" height="56" rx="6" fill="#4a4f57" %s/>'
                                    '<rect x="20" y="10" width="24" height="44" rx="4" fill="none" stroke="#e2b53c" '
                                    'stroke-width="4"/>' % s))


def thumb(sky, far, near, ground):
    # Every layer ends in the card's rounded bottom corners (the rasteriser has no clipping).
    bottom = "L220 118 Q220 130 208 130 L12 130 Q0 130 0 118 Z"
    return svg(220, 130, '<rect width="220" height="130" rx="12" fill="%s"/>'
               '<path d="M0 80 C 40 50, 90 50, 130 70 S 190 55, 220 70 %s" fill="%s"/>'
               '<path d="M0 95 C 50 80, 120 85, 220 92 %s" fill="%s"/>'
               '<path d="M0 104 L220 104 %s" fill="%s"/>'
               '<rect x="2" y="2" width="216" height="126" rx="12" fill="none" stroke="%s" stroke-width="4"/>'
               % (sky, bottom, far, bottom, near, bottom, ground, INK))


def menu():
    """Main menu, settings, prompts and the advertisement card."""
    write("map_meadow", thumb("#7fb2e0", "#9cb8c4", "#7fa27a", "#5d8a3a"))
    write("map_desert", thumb("#f2c879", "#e0b070", "#d49a52", "#c98b45"))
    write("map_snow", thumb("#b9d3ea", "#dfe9f2", "#c8d8e6", "#f4f8fb"))
    write("panel_card", panel("#f4efe2", "#5b4a36", w=520, h=360, r=28, sw=6))
    write("panel_dark", panel("#2a303b", "#f4efe2", w=520, h=360, r=28, sw=4))
    write("level_face", panel("#ffffff", "#5b4a36", w=96, h=96, r=18, sw=5))
    teeth = "".join('<rect x="28" y="4" width="8" height="14" rx="2" fill="#f4efe2" transform="rotate(%d 32 32)"/>' % a
                    for a in range(0, 360, 45))
    write("icon_settings", icon(teeth + '<circle cx="32" cy="32" r="16" fill="#f4efe2"/>'
                                '<circle cx="32" cy="32" r="7" fill="#5d6778"/>'))
    speaker = '<path d="M10 24 H20 L34 12 V52 L20 40 H10 Z" fill="#f4efe2"/>'
    write("icon_sound_on", icon(speaker + '<path d="M40 22 Q48 32 40 42 M46 16 Q58 32 46 48" fill="none" '
                                          'stroke="#f4efe2" stroke-width="5"/>'))
    write("icon_sound_off", icon(speaker + '<path d="M40 22 L56 42 M56 22 L40 42" stroke="#e0473a" stroke-width="6"/>'))
    write("icon_pause", icon('<rect x="16" y="12" width="11" height="40" fill="#f4efe2"/>'
                             '<rect x="37" y="12" width="11" height="40" fill="#f4efe2"/>'))
    write("icon_close", icon('<path d="M16 16 L48 48 M48 16 L16 48" stroke="#f4efe2" stroke-width="8"/>'))
    write("icon_coin", icon('<circle cx="32" cy="32" r="24" fill="#f4c542" stroke="%s" stroke-width="3"/>'
                            '<path d="M32 18 V46" stroke="#c26b00" stroke-width="6"/>' % INK))
    write("pointer", icon('<path d="M24 6 L24 44 L32 36 L40 56 L47 53 L39 33 L50 33 Z" fill="#ffffff" '
                          'stroke="%s" stroke-width="3"/>' % INK))
    write("ad_card", panel("#ffffff", "#8a8f99", w=640, h=420, r=20, sw=4))
    # The desktop icon (installed by the package): two crossed swords on a shield.
    with open(os.path.join(ROOT, "..", "..", "..", "packaging", "battle-sandbox.svg"), "w") as f:
        f.write(svg(256, 256, '<rect x="8" y="8" width="240" height="240" rx="48" fill="#2f7fe0" stroke="#174a8a" '
                    'stroke-width="10"/><path d="M128 40 L200 64 Q200 168 128 216 Q56 168 56 64 Z" fill="#e0473a" '
                    'stroke="%s" stroke-width="8"/><path d="M84 176 L172 72 M172 176 L84 72" stroke="#f4efe2" '
                    'stroke-width="16" stroke-linecap="round"/>' % INK))
    write("star", icon('<path d="M32 4 L40 24 L62 24 L44 38 L51 60 L32 46 L13 60 L20 38 L2 24 L24 24 Z" '
                       'fill="#f4c542" stroke="%s" stroke-width="3"/>' % INK))


if __name__ == "__main__":
    faces()
    categories()
    controls()
    items()
    menu()
