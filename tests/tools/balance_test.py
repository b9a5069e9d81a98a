#!/usr/bin/env python3
"""The balance lab's own arithmetic and pictures, without the game."""
import os
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import balance  # noqa: E402
from battle_runs import wilson  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
BOW = {"name": "Bow", "kind": "ranged", "category": "ranged", "price": 30}
HORSE = {"name": "Horse", "kind": "riseAnimal", "category": "riseAnimal", "price": 40}
PANZER = {"name": "Panzer", "kind": "machine", "category": "machine", "price": 180}


class ArmySizes(unittest.TestCase):
    def test_units_come_nearest_the_coins_and_the_reference_matches_what_they_cost(self):
        # (budget, item unit, reference unit) -> (item units, reference units)
        cases = [((150, 30, 30), (5, 5)),    # the reference against itself
                 ((150, 20, 30), (8, 5)),    # 7.5 rounds up: 160 coins against 150
                 ((150, 60, 30), (3, 6)),    # 2.5 rounds up: 180 against 180
                 ((150, 70, 30), (2, 5)),    # 140 against 150
                 ((150, 220, 30), (1, 7)),   # dearer than the budget: one, against 210
                 ((10, 30, 30), (1, 1)),     # never an empty side
                 ((1000, 20, 30), (20, 13))]  # a team holds 20 at most: 400 against 390
        for (budget, unit, reference), expected in cases:
            with self.subTest(budget=budget, unit=unit):
                self.assertEqual(balance.army_sizes(budget, unit, reference), expected)

    def test_a_line_of_machines_stays_on_the_battlefield(self):
        most = balance.most_units("machine")
        self.assertEqual(balance.army_sizes(5000, 180, 30, most)[0], most)
        self.assertLessEqual(max(abs(p["x"]) for p in balance.army(PANZER, most, 1)), balance.FIELD_HALF_WIDTH)
        self.assertEqual(balance.most_units("character"), balance.MAX_UNITS)

    def test_a_unit_costs_the_item_and_what_it_is_fielded_with(self):
        prices = {"Ragdoll": 10, "Sword": 20, "Bow": 30, "Horse": 40, "Panzer": 180}
        self.assertEqual(balance.unit_price(BOW, prices), 40)
        self.assertEqual(balance.unit_price(HORSE, prices), 70)
        self.assertEqual(balance.unit_price(PANZER, prices), 180)

    def test_the_two_sides_stand_as_mirror_images_with_pick_ups_towards_the_enemy(self):
        for item in (BOW, HORSE, PANZER):
            blue, red = balance.army(item, 3, -1), balance.army(item, 3, 1)
            self.assertEqual([(p["item"], -p["x"], p["y"]) for p in blue], [(p["item"], p["x"], p["y"]) for p in red])
            self.assertTrue(all(p["x"] < 0 for p in blue))
        ragdoll, bow = balance.army(BOW, 1, -1)
        self.assertGreater(bow["x"], ragdoll["x"])
        machines = [p["x"] for p in balance.army(PANZER, 2, 1)]
        self.assertGreaterEqual(machines[1] - machines[0], 3.5)


class Judging(unittest.TestCase):
    def test_wilson_interval(self):
        self.assertEqual(wilson(0, 0), (0.0, 1.0))
        for (wins, n), (lo, hi) in {(5, 10): (0.2366, 0.7634), (0, 10): (0.0, 0.2775),
                                    (10, 10): (0.7225, 1.0), (30, 40): (0.5981, 0.8581)}.items():
            got = wilson(wins, n)
            self.assertAlmostEqual(got[0], lo, places=3)
            self.assertAlmostEqual(got[1], hi, places=3)

    def test_draws_count_for_neither_side_and_the_team_decides_a_win(self):
        tally = balance.Tally()
        tally.add([{"winner": "BlueTeam", "draw": False, "duration": 10},
                   {"winner": "RedTeam", "draw": False, "duration": 20},
                   {"winner": None, "draw": True, "duration": 90},
                   {"winner": None, "draw": False, "duration": None}], "RedTeam")
        self.assertEqual((tally.wins, tally.losses, tally.draws), (1, 1, 2))
        self.assertEqual(tally.rate(), 0.5)
        self.assertEqual(tally.median_duration(), 20)
        self.assertIsNone(balance.Tally().rate())

    def test_bands_and_the_verdict(self):
        band, hard = (0.25, 0.75), (0.10, 0.90)
        cases = [(0.25, balance.INSIDE), (0.75, balance.INSIDE), (0.24, balance.OUTSIDE_BAND),
                 (0.10, balance.OUTSIDE_BAND), (0.91, balance.OUTSIDE_HARD), (None, balance.OUTSIDE_HARD)]
        for rate, expected in cases:
            self.assertEqual(balance.standing(rate, band, hard), expected, rate)
        four_of_five = [balance.INSIDE] * 4 + [balance.OUTSIDE_BAND]
        self.assertTrue(balance.verdict(four_of_five, 0.8))
        self.assertFalse(balance.verdict([balance.INSIDE] * 3 + [balance.OUTSIDE_BAND] * 2, 0.8))
        self.assertFalse(balance.verdict([balance.INSIDE] * 9 + [balance.OUTSIDE_HARD], 0.8))

    def test_band_option(self):
        self.assertEqual(balance.parse_band("25-75"), (0.25, 0.75))
        for bad in ("75-25", "25", "a-b", "-5-50", "10-120"):
            with self.assertRaises(Exception, msg=bad):
                balance.parse_band(bad)


class Pictures(unittest.TestCase):
    def test_bar_chart_is_an_svg_document_with_a_bar_per_decided_item(self):
        rows = [{"name": "Bow", "category": "ranged", "rate": 0.0, "interval": (0, 0.1), "status": balance.OUTSIDE_HARD},
                {"name": "A<&>\"B", "category": "ranged", "rate": 0.5, "interval": (0.3, 0.7), "status": balance.INSIDE},
                {"name": "Turret", "category": "machine", "rate": None, "interval": (0, 1), "status": balance.OUTSIDE_HARD}]
        root = ET.fromstring(balance.bar_chart(rows, (0.25, 0.75), (0.1, 0.9), "t").document())
        self.assertEqual(root.tag, SVG + "svg")
        bars = [r for r in root.iter(SVG + "rect") if r.get("class") == "bar"]
        self.assertEqual(len(bars), 2)
        self.assertGreater(float(bars[0].get("height")), 0)  # a 0 % bar still shows
        self.assertAlmostEqual(float(bars[1].get("height")), 160, places=0)  # half of the plot
        texts = [t.text for t in root.iter(SVG + "text")]
        self.assertIn("A<&>\"B", texts)
        self.assertIn("n/a", texts)
        self.assertIn("machine", texts)

    def test_heat_map_has_a_cell_per_pair(self):
        names = ["Ragdoll", "Knight", "Archer"]
        cells = {("Ragdoll", "Knight"): 0.25, ("Knight", "Ragdoll"): 0.75, ("Ragdoll", "Archer"): None,
                 ("Archer", "Ragdoll"): None, ("Knight", "Archer"): 1.0, ("Archer", "Knight"): 0.0}
        root = ET.fromstring(balance.heat_map(names, cells, "m").document())
        self.assertEqual(len([r for r in root.iter(SVG + "rect") if r.get("class") == "cell"]), 9)
        texts = [t.text for t in root.iter(SVG + "text")]
        self.assertIn("75 %", texts)
        self.assertIn("n/a", texts)
        self.assertEqual(balance.shade(0.5), "#f7f7f7")
        self.assertNotEqual(balance.shade(0.0), balance.shade(1.0))


if __name__ == "__main__":
    unittest.main()
