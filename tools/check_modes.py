#!/usr/bin/env python3
"""Plays both game modes through the command line and checks what they must show.

  tools/check_modes.py [path/to/battle-sandbox] [--only dungeon|endless]   (default build/release/battle-sandbox)

Dungeon: for every level, a strong blue team bought within the level's coins and categories (knights with
the best weapon and shield the purse allows; or else more knights with swords; or else ten random armies
within the coins, drawn as tools/dungeon_climb.py draws them) must win at least once in 10 battles. Endless war: 300 s with the
player idle must end with the red side felling the blue tower and a bounded number of live objects; a scripted
player that upgrades its tower once and keeps buying war machines must win at least once in seeds 1 to 3. Settings go to a scratch folder, so the
player's own progress is never touched. Exits non-zero on the first failed check.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

import battle_runs
import dungeon_climb

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ITEMS = os.path.join(ROOT, "content", "items")


def item(name):
    with open(os.path.join(ITEMS, name + ".json")) as f:
        return json.load(f)


def levels():
    folder = os.path.join(ROOT, "content", "templates", "levels")
    out = []
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name)) as f:
            doc = json.load(f)
        level = next(c for c in doc["components"] if c["type"] == "DungeonLevel")
        out.append((name[:-5], level["levelCoin"], level["unlockCategories"], len(level["actors"])))
    return out


def strong_team(coins, categories, dear_kit=True):
    """A war machine at the back when the level sells them (the dearest within a third of the coins), two
    archers for what flies when ranged weapons are sold, then knights, each with the dearest weapon and shield
    that still leave room (or, without `dear_kit`, a sword and no shield: more knights); then cheaper
    fighters."""
    place = []
    if "ranged" in categories:
        for x in (-10.0, -11.0):
            if item("Archer")["weaponCost"] <= coins:
                coins -= item("Archer")["weaponCost"]
                place.append({"item": "Archer", "x": x, "y": 0})
    if "machine" in categories:
        machine = next((m for m in ("Panzer", "TeslaRobo", "Hwacha", "MedievelCannon", "Balista")
                        if item(m)["weaponCost"] <= coins // 3), None)
        if machine:
            coins -= item(machine)["weaponCost"]
            place.append({"item": machine, "x": -12.0, "y": 0})
    weapons = sorted((n for n in ("GoldenRiyu", "Stable_Ceberus", "Hammer", "Axe", "Sword")),
                     key=lambda n: -item(n)["weaponCost"]) if "stabling" in categories else []
    shields = ["IronShield", "WoodenShield"] if "shield" in categories else []
    if not dear_kit:
        weapons, shields = [w for w in weapons if w == "Sword"], []
    x = -3.0
    while True:
        fighter = next((c for c in ("Knight", "Brute", "Sentry", "Farmer", "Ragdoll") if item(c)["weaponCost"] <= coins), None)
        if not fighter:
            break
        coins -= item(fighter)["weaponCost"]
        place.append({"item": fighter, "x": x, "y": 0})
        for kit in (weapons, shields):
            pick = next((k for k in kit if item(k)["weaponCost"] <= coins), None)
            if pick:
                coins -= item(pick)["weaponCost"]
                place.append({"item": pick, "x": x, "y": 0})
        x -= 1.6
    return place


def run(binary, battle, env):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(battle, f)
    try:
        out = subprocess.run([binary, "--headless", "--battle", f.name], capture_output=True, text=True, env=env)
    finally:
        os.unlink(f.name)
    if out.returncode != 0:
        sys.exit("battle failed (%d): %s\n%s" % (out.returncode, json.dumps(battle), out.stderr.strip()[-2000:]))
    return json.loads(out.stdout.strip().splitlines()[-1])


def random_armies(binary, index, coins, categories):
    """Ten armies drawn as tools/dungeon_climb.py draws them (seeded, so the same ten every run)."""
    rng = random.Random("check_modes/%d" % index)
    items = dungeon_climb.shop(battle_runs.list_items(binary), categories)
    return [dungeon_climb.random_army(rng, items, coins)[0] for _ in range(10)]


def dungeon_win(binary, env, index, name, actors, team, seed):
    summary = run(binary, {"scene": 2, "level": index, "seed": seed, "seconds": 90,
                           "fight_at": 0.5 + 0.2 * actors + dungeon_climb.WALK_TO_KIT, "place": team}, env)
    if summary["mode"] != "dungeon" or summary["level"] != index:
        sys.exit("%s: the summary names %s level %s" % (name, summary["mode"], summary["level"]))
    return summary["winner"] == "BlueTeam"


def check_dungeon(binary, env):
    # Ways to spend the coins, each tried only when the ones before never won: knights in the dearest kit, more
    # knights with swords, then ten random affordable armies. One win in ten shows the level can be won.
    for index, (name, coins, categories, actors) in enumerate(levels()):
        for recipe in ("dearest kit", "swords", "random armies"):
            if recipe == "random armies":
                teams = random_armies(binary, index, coins, categories)
                wins = [dungeon_win(binary, env, index, name, actors, team, 1 + k) for k, team in enumerate(teams)]
                size = "%d-%d" % (min(map(len, teams)), max(map(len, teams)))
            else:
                team = strong_team(coins, categories, recipe == "dearest kit")
                wins = [dungeon_win(binary, env, index, name, actors, team, seed) for seed in range(1, 11)]
                size = str(len(team))
            print("%s: %d coins, %d red, blue team of %s (%s) -> %d/10 wins" % (
                name, coins, actors, size, recipe, sum(wins)))
            if any(wins):
                break
        if not any(wins):
            sys.exit("%s: no blue team within %d coins won in 10 seeds" % (name, coins))


def check_endless(binary, env):
    idle = run(binary, {"scene": 3, "seed": 1, "seconds": 300}, env)
    print("endless, idle player: winner %s at %.1f s, red coins %s, objects peak %s end %s" %
          (idle["winner"], idle["ended_at"], idle.get("red_coins"), idle["objects_peak"], idle["objects_end"]))
    if idle["winner"] != "RedTeam" or idle["towers"]["BlueTeam"] is not None:
        sys.exit("endless war with an idle player: the red side should fell the blue tower")
    if idle["objects_peak"] > 600:
        sys.exit("endless war: %d live objects; something builds up" % idle["objects_peak"])
    # The opponent answers every machine with one of its own and buys more while it is not ahead, so the
    # player wins by spending as fast as the purse allows on one machine that is good for its price (a cannon
    # a second, whenever the coins are there), after one upgrade of the tower.
    buys = [{"at": 1.0, "item": "MedievelCannon", "every": 1}]
    taps = [{"at": 0.5, "ui": "UpgradeButton"}]
    # The war is a tug of war that one seed can tip either way (the opponent buys at random): the player must
    # win at least one of three, as a dungeon level must be won in one of ten.
    for seed in (1, 2, 3):
        scripted = run(binary, {"scene": 3, "seed": seed, "seconds": 300, "buys": buys, "taps": taps}, env)
        print("endless, scripted player, seed %d: winner %s at %.1f s, blue tower %s, objects peak %s" %
              (seed, scripted["winner"], scripted["ended_at"], scripted["towers"]["BlueTeam"], scripted["objects_peak"]))
        if scripted["winner"] == "BlueTeam":
            break
    if scripted["winner"] != "BlueTeam":
        sys.exit("endless war: a player who buys machines and upgrades should be able to win (seeds 1 to 3)")
    if scripted["towers"]["BlueTeam"]["level"] < 2:
        sys.exit("endless war: the upgrade button did not upgrade the blue tower")


def main():
    parser = argparse.ArgumentParser(description="Plays both game modes and checks what they must show.")
    parser.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build", "release", "battle-sandbox"))
    parser.add_argument("--only", choices=("dungeon", "endless"), help="run one mode's checks")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, XDG_DATA_HOME=data)
        if args.only in (None, "dungeon"):
            check_dungeon(args.binary, env)
        if args.only in (None, "endless"):
            check_endless(args.binary, env)
    print("modes: every check passed")


if __name__ == "__main__":
    main()
