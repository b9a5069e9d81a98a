#!/usr/bin/env python3
"""Plays every fighting item for its price against Ragdoll + Sword units, and draws the win rates.

    tools/balance.py [--binary build/release/battle-sandbox] [--seeds 40] [--budget 150] [--only Bow,Knight]
                     [--units DIR] [--jobs 6] [--band 25-75] [--hard 10-90] [--share 80] [--out build/balance]
                     [--no-matrix | --matrix-only] [--keep DIR]

For each item of `--list-items` that fights (a character with a Sword, a weapon on a Ragdoll, a shield or ride
with a Ragdoll and a Sword, a machine, pet or titan alone) it fields about `--budget` coins of the item against
as many coins of the reference unit, a Ragdoll with a Sword, prices from `--list-items`. Each pairing is played
with the item's army on blue and again on red, `--seeds` seeds each, through `--battle FILE --runs N`. The win
rate is the item's share of the decisive battles; draws are counted beside it. `--only custom:NAME` measures a
player's own unit (from `--units DIR`, or the game's data folder), priced as the sum of its parts. A character x character matrix
(each with a Sword, 1 v 1, both sides) follows. The pictures are SVG files written into `--out`.

Exit status: 0 when at least `--share` % of the items lie within `--band` and none outside `--hard`; 1 when not;
2 when the game could not be run.
"""
import argparse
import json
import math
import os
import statistics
import sys
from xml.sax.saxutils import escape

from battle_runs import (FIGHT_AT, SECONDS, add_run_options, battle_folder, check_run_options, cpus_for,
                         fighter_of, fighting_items, play_runs, units_options, wilson)

REFERENCE = "Sword"   # the reference unit is what a Sword makes: a Ragdoll holding it
MAX_UNITS = 20        # a sandbox team holds at most 20 fighters
FIRST_X = 4.0         # the front fighter of each side stands this far from the middle
FIELD_HALF_WIDTH = 40.0  # placements beyond this are off the battlefield
# Gap between neighbours by kind: machines and titans are wider than a person.
SPACING = {"machine": 4.0, "Tian": 5.0}
HUMAN_SPACING = 1.5

INSIDE, OUTSIDE_BAND, OUTSIDE_HARD = "inside", "outside band", "outside hard band"
COLOURS = {INSIDE: "#4c78a8", OUTSIDE_BAND: "#f58518", OUTSIDE_HARD: "#d62728"}


# ---- armies and battle files -------------------------------------------------------------------------------

def unit_price(item, prices):
    """Coins one fighter of the item's army costs: the item with whatever it is fielded with."""
    return sum(prices[name] for name, _, _ in fighter_of(item))


def most_units(kind):
    """A team's cap, or fewer where a line of that many would run off the battlefield."""
    spacing = SPACING.get(kind, HUMAN_SPACING)
    return min(MAX_UNITS, math.floor((FIELD_HALF_WIDTH - FIRST_X - 1) / spacing) + 1)


def units_for(coins, price, most=MAX_UNITS):
    """How many units of `price` come nearest to `coins`: at least one, at most `most`; halves round up."""
    return max(1, min(most, math.floor(coins / price + 0.5)))


def army_sizes(budget, item_unit, reference_unit, most=MAX_UNITS):
    """Units of the item nearest the budget (at most `most`), then reference units nearest what those cost."""
    units = units_for(budget, item_unit, most)
    return units, units_for(units * item_unit, reference_unit)


def army(item, count, side):
    """Placements of `count` fighters of the item on a side (-1 blue, +1 red), front line first."""
    spacing = SPACING.get(item["kind"], HUMAN_SPACING)
    place = []
    for i in range(count):
        x = side * (FIRST_X + spacing * i)
        for name, ahead, y in fighter_of(item):
            place.append({"item": name, "x": round(x - side * ahead, 3), "y": y})
    return place


def battle(blue, red, seed=1):
    """A battle file of two armies given as (item, count), blue on the left."""
    return {"seed": seed, "seconds": SECONDS, "fight_at": FIGHT_AT,
            "place": army(blue[0], blue[1], -1) + army(red[0], red[1], 1)}


# ---- results -----------------------------------------------------------------------------------------------

class Tally:
    """One side's record over battles on both sides of the field."""

    def __init__(self):
        self.wins = self.losses = self.draws = 0
        self.durations = []

    def add(self, runs, team):
        for run in runs:
            if run["draw"] or run["winner"] is None:
                self.draws += 1
            elif run["winner"] == team:
                self.wins += 1
            else:
                self.losses += 1
            if run.get("duration") is not None:
                self.durations.append(run["duration"])

    def rate(self):
        n = self.wins + self.losses
        return self.wins / n if n else None

    def interval(self):
        return wilson(self.wins, self.wins + self.losses)

    def median_duration(self):
        return statistics.median(self.durations) if self.durations else None


def standing(rate, band, hard):
    if rate is None or not hard[0] <= rate <= hard[1]:
        return OUTSIDE_HARD
    return INSIDE if band[0] <= rate <= band[1] else OUTSIDE_BAND


def verdict(statuses, share):
    """True when no item lies outside the hard band and at least `share` of them inside the band."""
    if not statuses:
        return True
    inside = sum(s == INSIDE for s in statuses)
    return OUTSIDE_HARD not in statuses and inside >= share * len(statuses) - 1e-9


def parse_band(text):
    """"25-75" as (0.25, 0.75)."""
    try:
        lo, hi = (float(v) for v in text.split("-"))
    except ValueError:
        raise argparse.ArgumentTypeError("expects LOW-HIGH in per cent, e.g. 25-75, not %r" % text)
    if not 0 <= lo < hi <= 100:
        raise argparse.ArgumentTypeError("expects 0 <= LOW < HIGH <= 100, not %r" % text)
    return (lo / 100, hi / 100)


def percent(v):
    return "n/a" if v is None else "%.0f %%" % (100 * v)


# ---- SVG ---------------------------------------------------------------------------------------------------

class Svg:
    """A picture built of rectangles, lines and texts, written as a standalone SVG document."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.parts = ['<rect width="%d" height="%d" fill="white"/>' % (width, height)]

    @staticmethod
    def _attrs(attrs):
        return "".join(' %s="%s"' % (k.rstrip("_").replace("_", "-"), escape(str(v), {'"': "&quot;"}))
                       for k, v in attrs.items())

    def rect(self, x, y, w, h, **attrs):
        self.parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f"%s/>'
                          % (x, y, max(0.0, w), max(0.0, h), self._attrs(attrs)))

    def line(self, x1, y1, x2, y2, **attrs):
        attrs.setdefault("stroke", "black")
        self.parts.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f"%s/>' % (x1, y1, x2, y2, self._attrs(attrs)))

    def text(self, x, y, content, size=12, rotate=None, **attrs):
        if rotate is not None:
            attrs["transform"] = "rotate(%g %.1f %.1f)" % (rotate, x, y)
        self.parts.append('<text x="%.1f" y="%.1f" font-size="%d"%s>%s</text>'
                          % (x, y, size, self._attrs(attrs), escape(str(content))))

    def document(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
                'font-family="DejaVu Sans, Verdana, sans-serif">\n%s\n</svg>\n'
                % (self.width, self.height, self.width, self.height, "\n".join(self.parts)))

    def save(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.document())


def bar_chart(rows, band, hard, title):
    """Win rate by item, grouped by category, with the band shaded and the hard band dashed.

    `rows` are dicts with name, category, rate, interval and status, in catalogue order."""
    bar, gap, group_gap = 16, 6, 18
    left, top, plot_h, bottom = 60, 96, 320, 120
    groups = []
    for r in rows:
        if not groups or groups[-1][0] != r["category"]:
            groups.append((r["category"], []))
        groups[-1][1].append(r)
    # A group is as wide as its bars, or its name where that is wider.
    widths = [max(len(g) * (bar + gap) - gap, text_width(c, 11)) for c, g in groups]
    plot_w = sum(widths) + group_gap * (len(groups) - 1) + 2 * gap
    width = round(max(left + plot_w + 20, text_width(title, 15) + left + 20))
    svg = Svg(width, top + plot_h + bottom)

    def y_of(v):
        return top + plot_h * (1 - v)

    svg.text(left, 22, title, size=15, font_weight="bold")
    legend_x = left
    for status in (INSIDE, OUTSIDE_BAND, OUTSIDE_HARD):
        svg.rect(legend_x, 34, 12, 12, fill=COLOURS[status])
        svg.text(legend_x + 16, 45, status, size=11)
        legend_x += 26 + text_width(status, 11)
    svg.text(left, 64, "shaded: %s, dashed: %s, whiskers: 95 %% Wilson interval, draws left out"
             % (band_text(band), band_text(hard)), size=11)
    svg.rect(left, y_of(band[1]), plot_w, y_of(band[0]) - y_of(band[1]), fill="#dff0d8")
    for v in (0, 0.25, 0.5, 0.75, 1):
        svg.line(left - 4, y_of(v), left + plot_w, y_of(v), stroke="#bbbbbb" if 0 < v < 1 else "#444444",
                 stroke_width=0.6)
        svg.text(left - 8, y_of(v) + 4, "%d %%" % (100 * v), size=10, text_anchor="end")
    for v in hard:
        svg.line(left, y_of(v), left + plot_w, y_of(v), stroke="#d62728", stroke_width=1, stroke_dasharray="5,4")
    svg.text(18, top + plot_h / 2, "win rate for its price", size=11, rotate=-90, text_anchor="middle")
    x = left + gap
    for index, ((category, members), group_w) in enumerate(zip(groups, widths)):
        svg.text(x + group_w / 2, top - 8, category, size=11, text_anchor="middle", font_weight="bold")
        if index:
            svg.line(x - group_gap / 2, top, x - group_gap / 2, top + plot_h, stroke="#888888",
                     stroke_width=0.8, stroke_dasharray="2,3")
        bar_x = x + (group_w - (len(members) * (bar + gap) - gap)) / 2
        for r in members:
            centre = bar_x + bar / 2
            if r["rate"] is None:
                svg.text(centre + 4, y_of(0) - 4, "n/a", size=10, rotate=-90, fill=COLOURS[OUTSIDE_HARD])
            else:
                # A 0 % bar still shows as a sliver in its colour.
                height = max(2.0, y_of(0) - y_of(r["rate"]))
                svg.rect(bar_x, y_of(0) - height, bar, height, fill=COLOURS[r["status"]], class_="bar")
                lo, hi = r["interval"]
                svg.line(centre, y_of(hi), centre, y_of(lo), stroke_width=1)
                svg.line(centre - 3, y_of(hi), centre + 3, y_of(hi), stroke_width=1)
                svg.line(centre - 3, y_of(lo), centre + 3, y_of(lo), stroke_width=1)
            svg.text(centre + 4, y_of(0) + 8, r["name"], size=10, rotate=-60, text_anchor="end")
            bar_x += bar + gap
        x += group_w + group_gap
    return svg


def text_width(text, size):
    """A generous guess at how wide a text is drawn, for laying out around it."""
    return len(text) * size * 0.62


def shade(rate):
    """Purple for 0, white for a half, green for 1."""
    low, mid, high = (118, 42, 131), (247, 247, 247), (27, 120, 55)
    a, b, t = (low, mid, rate * 2) if rate < 0.5 else (mid, high, rate * 2 - 1)
    return "#%02x%02x%02x" % tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def heat_map(names, cells, title):
    """A row x column grid of the row's win rate against the column; `cells[(row, col)]` is a rate or None."""
    cell, left, top = 58, 90, 90
    width = max(left + cell * len(names) + 30, 520)
    svg = Svg(width, top + cell * len(names) + 70)
    svg.text(10, 22, title, size=15, font_weight="bold")
    svg.text(10, 42, "row's win rate against the column (decisive battles)", size=11)
    for i, name in enumerate(names):
        svg.text(left + cell * i + cell / 2, top - 8, name, size=11, text_anchor="middle")
        svg.text(left - 8, top + cell * i + cell / 2 + 4, name, size=11, text_anchor="end")
    for i, row in enumerate(names):
        for j, col in enumerate(names):
            rate = cells.get((row, col))
            x, y = left + cell * j, top + cell * i
            svg.rect(x, y, cell, cell, fill="#d9d9d9" if rate is None else shade(rate), stroke="white",
                     class_="cell")
            label = "" if row == col else percent(rate)
            dark = rate is not None and abs(rate - 0.5) > 0.3
            svg.text(x + cell / 2, y + cell / 2 + 4, label, size=11, text_anchor="middle",
                     fill="white" if dark else "black")
    scale_y = top + cell * len(names) + 20
    steps = 20
    for k in range(steps):
        svg.rect(left + k * 10, scale_y, 10, 12, fill=shade((k + 0.5) / steps))
    for v in (0, 0.5, 1):
        svg.text(left + v * steps * 10, scale_y + 26, "%d %%" % (100 * v), size=10, text_anchor="middle")
    return svg


# ---- running -----------------------------------------------------------------------------------------------

class Lab:
    def __init__(self, binary, seeds, cpus, folder, units=""):
        self.binary, self.seeds, self.cpus, self.folder, self.units = binary, seeds, cpus, folder, units

    def pairing(self, mine, theirs, label):
        """`mine` against `theirs`, each (item, count), on blue and then on red: the Tally of `mine`."""
        tally = Tally()
        for order, (blue, red, team) in enumerate(((mine, theirs, "BlueTeam"), (theirs, mine, "RedTeam"))):
            path = os.path.join(self.folder, "%s_%s.json" % (label, ("blue", "red")[order]))
            with open(path, "w") as f:
                json.dump(battle(blue, red), f)
            runs, _ = play_runs(self.binary, path, self.seeds, self.cpus, units_options(self.units))
            tally.add(runs, team)
        return tally


def catalogue_rows(lab, items, prices, reference, budget, band, hard):
    ref_unit = unit_price(reference, prices)
    header = ("item", "category", "price", "unit", "units", "coins", "win rate", "95 % interval", "draws",
              "median s")
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|", flush=True)
    rows = []
    for item in items:
        unit = unit_price(item, prices)
        units, ref_units = army_sizes(budget, unit, ref_unit, most_units(item["kind"]))
        tally = lab.pairing((item, units), (reference, ref_units), item["name"])
        rate, (lo, hi) = tally.rate(), tally.interval()
        status = standing(rate, band, hard)
        median = tally.median_duration()
        mark = {INSIDE: "", OUTSIDE_BAND: " !", OUTSIDE_HARD: " !!"}[status]
        print("| %s | %s | %d | %d | %d v %d | %d v %d | %s%s | %.0f-%.0f %% | %d | %s |"
              % (item["name"], item["category"], item["price"], unit, units, ref_units, units * unit,
                 ref_units * ref_unit, percent(rate), mark, 100 * lo, 100 * hi, tally.draws,
                 "n/a" if median is None else "%.1f" % median), flush=True)
        rows.append({"name": item["name"], "category": item["category"], "rate": rate, "interval": (lo, hi),
                     "status": status})
    return rows


def matrix(lab, characters):
    """Every character against every other, 1 v 1, each with a Sword: the row's rate against the column."""
    cells = {}
    for i, a in enumerate(characters):
        for b in characters[i + 1:]:
            tally = lab.pairing((a, 1), (b, 1), "%s_v_%s" % (a["name"], b["name"]))
            rate = tally.rate()
            cells[(a["name"], b["name"])] = rate
            cells[(b["name"], a["name"])] = None if rate is None else 1 - rate
    names = [c["name"] for c in characters]
    print("\n| row v column | " + " | ".join(names) + " |")
    print("|" + "|".join("---" for _ in range(len(names) + 1)) + "|")
    for row in names:
        print("| %s | %s |" % (row, " | ".join("-" if row == col else percent(cells[(row, col)]) for col in names)))
    return names, cells


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_run_options(parser, 40, "seeds per item and side")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--budget", type=int, default=150, help="coins of the item's army (default 150)")
    parser.add_argument("--band", type=parse_band, default=(0.25, 0.75), help="the aim, in per cent (25-75)")
    parser.add_argument("--hard", type=parse_band, default=(0.10, 0.90), help="no item outside (10-90)")
    parser.add_argument("--share", type=float, default=80, help="per cent of items that must lie in --band (80)")
    parser.add_argument("--out", default=os.path.join(here, "..", "build", "balance"),
                        help="folder for balance.svg and balance_matrix.svg (default build/balance)")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--no-matrix", action="store_true", help="leave out the character matrix")
    which.add_argument("--matrix-only", action="store_true", help="only the character matrix")
    args = parser.parse_args()
    check_run_options(parser, args)
    if args.budget < 1:
        parser.error("--budget must be at least 1 coin")
    if not 0 <= args.share <= 100:
        parser.error("--share must lie within 0-100")

    catalogue, fighting = fighting_items("balance", args.binary, args.only, in_catalogue_order=True, units=args.units)
    prices = {i["name"]: i["price"] for i in catalogue}
    reference = next((i for i in catalogue if i["name"] == REFERENCE), None)
    if reference is None or "Ragdoll" not in prices:
        print("balance: the item list has no Ragdoll or no %s for the reference unit" % REFERENCE, file=sys.stderr)
        sys.exit(2)

    passed = True
    with battle_folder("balance", args.keep) as folder:
        os.makedirs(args.out, exist_ok=True)
        lab = Lab(args.binary, args.seeds, cpus_for(args.jobs), folder, args.units)
        if not args.matrix_only:
            passed = catalogue_picture(lab, fighting, prices, reference, args)
        if not args.no_matrix:
            matrix_picture(lab, [i for i in fighting if i["kind"] == "character"], args)
    sys.exit(0 if passed else 1)


def catalogue_picture(lab, items, prices, reference, args):
    """Plays and prints the catalogue table, draws balance.svg; True when the items meet the aim."""
    print("about %d coins of each item against Ragdoll + Sword units, %d seeds a side; win rate over decisive "
          "battles; ! outside %s, !! outside %s" % (args.budget, args.seeds, band_text(args.band),
                                                    band_text(args.hard)), flush=True)
    rows = catalogue_rows(lab, items, prices, reference, args.budget, args.band, args.hard)
    path = os.path.join(args.out, "balance.svg")
    bar_chart(rows, args.band, args.hard, "Win rate for its price: about %d coins against Ragdoll + Sword, %d seeds "
              "a side" % (args.budget, args.seeds)).save(path)
    statuses = [r["status"] for r in rows]
    print("\n%d of %d items inside %s, %d outside %s (aim: %g %% inside, none outside); %s"
          % (statuses.count(INSIDE), len(rows), band_text(args.band), statuses.count(OUTSIDE_HARD),
             band_text(args.hard), args.share, path))
    return verdict(statuses, args.share / 100)


def matrix_picture(lab, characters, args):
    if len(characters) < 2:
        print("\nthe matrix needs two characters or more; left out")
        return
    names, cells = matrix(lab, characters)
    path = os.path.join(args.out, "balance_matrix.svg")
    heat_map(names, cells, "Characters 1 v 1, each with a Sword, %d seeds a side" % args.seeds).save(path)
    print(path)


def band_text(band):
    return "%g-%g %%" % (100 * band[0], 100 * band[1])


if __name__ == "__main__":
    main()
