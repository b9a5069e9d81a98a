#!/usr/bin/env python3
"""Writes the endless-war scene (content/scenes/EndlessWar.json) and the towers' pictures.

The scene extends the sandbox battle scene: both towers stand at the ends of the field, the tug-of-war bar,
both purses and both towers' health sit on the battle screen, and the upgrade button works the blue tower.
The towers are written into the scene itself (not as templates) because their health bars, labels and
price tag are objects of the scene's canvas. Tower pictures go to content/sprites/towers/<team>/.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
TOWER_X = 30
LEVELS = 6
HEALTH = 3000
UPGRADE_COST = [0, 300, 500, 800, 1200, 1800]  # [L]: from level L to L + 1
# Income comes every INCOME_PERIOD seconds (50 to 200 coins a side); the opponent decides every
# OPPONENT_PERIOD seconds. With an income tick a second both purses filled far faster than a team cap of
# units could spend them: 13 000 to 30 000 coins lay unspent at the end of a war.
INCOME_PERIOD = 12.0
OPPONENT_PERIOD = 5.0
COLOURS = {"blue": ("#2f6fd6", "#1d4a99"), "red": ("#d63a2f", "#99241d")}

# Units the computer may buy; lists stay empty for kinds this build has no items of.
# The archer is left out: the equipment it would be handed (a shield and a melee weapon) takes its bow.
OPPONENT = {
    # The cheapest fighters are left out: the opponent answers each unit with one, so its purse would fill
    # while its roster does (tools/endless_coins.py measures what it leaves unspent).
    "avaiableCharacters": ["Bamboo", "Brute", "Sentry", "Knight", "Ironclad"],
    "avaiableStables": ["Sword", "Axe", "Hammer", "Spear", "Mace", "Halberd", "GoldenRiyu", "Stable_Ceberus"],
    "avaiableRangeds": ["Bow", "Stones", "Javelins", "NinjaDarts", "Grenades", "Pistol", "Revolver", "BurstGun",
                        "Rifle", "RocketLauncher", "MagicStaff", "LaserHat"],
    "avaiableShield": ["WoodenShield", "IronShield", "TowerShield"],
    "avaiableMachines": ["LazerTurret", "RocketTurret", "TeslaRobo", "Panzer", "Destroyer", "MedievelCannon", "Balista",
                         "Trebuchet", "Hwacha"],
    "avaiableAnimals": ["Wolf", "Dragon", "Eagle"],
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def sprites():
    for team, (main, dark) in COLOURS.items():
        folder = os.path.join(ROOT, "sprites", "towers", team)
        base = ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="100" viewBox="0 0 120 100">\n'
                '  <rect x="4" y="10" width="112" height="90" fill="#8d8a84"/>\n'
                '  <rect x="0" y="0" width="120" height="14" fill="#a9a59e"/>\n'
                + "".join('  <rect x="%d" y="%d" width="28" height="14" fill="none" stroke="#5f5c57" stroke-width="2"/>\n'
                          % (x + (14 if (y // 14) % 2 else 0), y) for y in range(14, 100, 14) for x in range(-14, 120, 28))
                + '  <path d="M44 100 V 62 a 16 16 0 0 1 32 0 V 100 Z" fill="#3a2a1c"/>\n'
                '  <rect x="4" y="30" width="112" height="8" fill="%s"/>\n</svg>\n' % main)
        floor = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="34" viewBox="0 0 100 34">\n'
                 '  <rect x="2" y="8" width="96" height="26" fill="#9a968f"/>\n'
                 + "".join('  <rect x="%d" y="0" width="14" height="10" fill="#a9a59e"/>\n' % x for x in range(2, 98, 24))
                 + '  <rect x="40" y="14" width="20" height="14" rx="6" fill="#2a2018"/>\n'
                 '  <rect x="2" y="30" width="96" height="4" fill="%s"/>\n</svg>\n' % dark)
        flag = ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">\n'
                '  <rect x="28" y="0" width="4" height="60" fill="#4a3a2a"/>\n'
                '  <path d="M32 4 L 58 12 L 32 22 Z" fill="%s"/>\n</svg>\n' % main)
        for name, text, size in (("base", base, None), ("floor", floor, None), ("flag", flag, None)):
            write(os.path.join(folder, name + ".svg"), text)
            write(os.path.join(folder, name + ".json"), json.dumps({"pivot": [0.5, 0], "pixelsPerUnit": 20}) + "\n")
    ui = os.path.join(ROOT, "sprites", "ui")
    write(os.path.join(ui, "war_bar.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" width="800" height="24" viewBox="0 0 800 24">\n'
          '  <rect x="1" y="1" width="798" height="22" rx="11" fill="#2a2e36" stroke="#e8e2d0" stroke-width="2"/>\n'
          '  <rect x="12" y="10" width="388" height="4" fill="#2f6fd6"/>\n'
          '  <rect x="400" y="10" width="388" height="4" fill="#d63a2f"/>\n'
          '  <rect x="398" y="3" width="4" height="18" fill="#e8e2d0"/>\n</svg>\n')
    for team, (main, dark) in COLOURS.items():
        write(os.path.join(ui, "health_%s.svg" % team),
              '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="16" viewBox="0 0 40 16">\n'
              '  <rect width="40" height="16" fill="%s"/>\n  <rect width="40" height="5" fill="%s" opacity="0.5"/>\n</svg>\n'
              % (main, "#ffffff"))
    write(os.path.join(ui, "health_track.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="16" viewBox="0 0 40 16">\n'
          '  <rect width="40" height="16" fill="#1a1a1a" opacity="0.75"/>\n</svg>\n')


def rect(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot or anchor,
            "anchoredPosition": pos, "sizeDelta": size}


def text(name, value, size, anchor_min=(0, 0), anchor_max=(1, 1)):
    return {"name": name, "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "sizeDelta": [0, 0]},
        {"type": "Text", "text": value, "fontSize": size}]}


def tower(team):
    blue = team == "blue"
    name = "BlueTower" if blue else "RedTower"
    x = -TOWER_X if blue else TOWER_X
    # Each piece carries the flag above it, hidden under the next piece once that one shows.
    floors = [{"name": "Floor%d" % i, "position": [0, 5 + 1.7 * i], "active": i == 0,
               "components": [{"type": "SpriteRenderer", "sprite": "towers/%s/floor" % team, "sortingOrder": -4 + i}],
               "children": [{"name": "Flag", "position": [0, 1.6],
                             "components": [{"type": "SpriteRenderer", "sprite": "towers/%s/flag" % team,
                                             "sortingOrder": -6}]}]}
              for i in range(LEVELS)]
    fields = {"type": "Tower", "currentTeam": "BlueTeam" if blue else "RedTeam", "bodyTransform": name,
              "upgradeCost": UPGRADE_COST, "maxLevel": LEVELS,
              "currentHealth": "Canvas/%sHealth/Value" % name, "TowerSliderHealth": "Canvas/%sHealth" % name,
              "exploisionEffect": name + "/Explosion", "objectLevels": ["%s/Floor%d" % (name, i) for i in range(LEVELS)]}
    if blue:
        fields["upgradeCostText"] = "Canvas/UpgradeButton/Cost"
    return {"name": name, "layer": "BlueBody" if blue else "RedBody", "position": [x, 0],
            "components": [
                {"type": "SpriteRenderer", "sprite": "towers/%s/base" % team, "sortingOrder": -5},
                {"type": "BoxCollider2D", "size": [6, 9], "offset": [0, 4.5]},
                {"type": "TowerBodyPath", "totalHealth": HEALTH, "hurtHealth": HEALTH // 3, "hurtEffect": name + "/Smoke"},
                fields],
            "children": floors + [
                {"name": "Smoke", "template": "effects/Smoke", "position": [0, 8], "active": False},
                {"name": "Explosion", "template": "effects/Flame", "position": [0, 4], "active": False}]}


def health_bar(name, right):
    anchor = [1, 0] if right else [0, 0]
    return {"name": name + "Health", "layer": "UI",
            "components": [rect(anchor, [-20 if right else 20, 88], [354, 22]),
                           {"type": "Image", "sprite": "ui/health_track", "raycastTarget": False},
                           {"type": "Slider", "minValue": 0, "maxValue": HEALTH, "value": HEALTH, "interactable": False,
                            "fillRect": "Canvas/%sHealth/Fill" % name}],
            "children": [
                {"name": "Fill", "layer": "UI", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "sprite": "ui/health_%s" % ("red" if right else "blue"), "raycastTarget": False}]},
                text("Value", str(HEALTH), 18)]}


def coin_counter(name, right):
    anchor = [1, 0] if right else [0, 0]
    return {"name": name, "template": "ui/TeamCounter",
            # Wide enough for a five-digit purse: a long war piles up well over 10000 coins.
            "components": [rect(anchor, [-20 if right else 20, 118], [200, 60]),
                           {"type": "Image", "sprite": "ui/badge_%s" % ("red" if right else "blue"), "raycastTarget": False}],
            "children": [{"name": "Label", "components": [
                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.45, 1], "sizeDelta": [0, 0]},
                             {"type": "Text", "text": "COINS"}]},
                         {"name": "Count", "components": [
                             {"type": "RectTransform", "anchorMin": [0.45, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                             {"type": "Text", "text": "0", "fontSize": 26}]}]}


def add_coin_button():
    """Right of the player's purse: the reward prompt offers coins for an advertisement. No interstitial on
    its press (a ButtonClick would offer one): the player is asking for an advertisement already."""
    return {"name": "AddCoinButton", "layer": "UI",
            "components": [rect([0, 0], [226, 118], [64, 60]),
                           {"type": "Image", "sprite": "ui/button_green"},
                           {"type": "Button", "onClick": [
                               {"target": "EndlessWarController", "type": "EndlessWarController", "method": "AddCoinClick"},
                               {"target": "SoundManager", "type": "SoundManager", "method": "KeyButtonClick"}]}],
            "children": [
                {"name": "Icon", "layer": "UI", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.72, 1], "sizeDelta": [-10, -12]},
                    {"type": "Image", "sprite": "ui/icon_coin", "raycastTarget": False}]},
                text("Plus", "+", 34, (0.5, 0), (1, 1))]}


def scene():
    marker = lambda name, sprite: {"name": name, "layer": "UI", "components": [
        rect([0.5, 0.5], [0, 0], [34, 34], [0.5, 0.5]), {"type": "Image", "sprite": sprite, "raycastTarget": False}]}
    canvas = [
        {"name": "ItemBar", "components": [{"type": "ItemBarManager", "leftCoin": "Canvas/BlueCoins/Count",
                                            "rightCoin": "Canvas/RedCoins/Count"}]},
        {"name": "FightButton", "active": False},
        {"name": "WarBar", "layer": "UI",
         "components": [rect([0.5, 0], [0, 240], [800, 24]),
                        {"type": "Image", "sprite": "ui/war_bar", "raycastTarget": False},
                        {"type": "EndLessWarSlidebar", "leftPosition": [-TOWER_X, 0, 0], "rightPosition": [TOWER_X, 0, 0],
                         "blueIconTransform": "Canvas/WarBar/BlueFront", "redIconTransform": "Canvas/WarBar/RedFront"}],
         "children": [marker("BlueFront", "ui/badge_blue"), marker("RedFront", "ui/badge_red")]},
        health_bar("BlueTower", False), health_bar("RedTower", True),
        coin_counter("BlueCoins", False), coin_counter("RedCoins", True), add_coin_button(),
        {"name": "UpgradeButton", "layer": "UI",
         "components": [rect([1, 1], [-20, -104], [200, 64]),
                        {"type": "Image", "sprite": "ui/button_green"}, {"type": "Button"},
                        {"type": "ButtonClick", "onClick": [{"target": "BlueTower", "type": "Tower", "method": "Upgrade"}]}],
         "children": [text("Label", "UPGRADE", 22, (0, 0), (1, 0.55)), text("Cost", "", 20, (0, 0.5), (1, 1))]},
    ]
    opponent = dict({"type": "RedTeamController", "redTower": "RedTower", "blueTower": "BlueTower",
                     "spawnDuration": OPPONENT_PERIOD}, **OPPONENT)
    return {
        "name": "EndlessWar",
        "extend": "Sandbox",
        "objects": [
            # Units are bought here: placements cannot be taken back, and there is no rematch; a war has no
            # next level (the end screen keeps the next button as the scene has it, so it starts hidden).
            {"name": "PlacementHistory", "remove": True},
            # The sandbox's coin button goes too: the war has its own (AddCoinButton).
            {"name": "Canvas", "children": [{"name": "UndoButton", "remove": True}, {"name": "RedoButton", "remove": True},
                                            {"name": "AddGoldButton", "remove": True},
                                            # Replays are the sandbox's: a war is not one battle to save.
                                            {"name": "EndScreen", "children": [{"name": "RematchButton", "remove": True},
                                                                               {"name": "SaveReplayButton", "remove": True},
                                                                               {"name": "NextButton", "active": False}]}]},
            # Endless war has no level to report: the sandbox's battle tracker goes.
            {"name": "Analytics", "remove": True},
            # The whole field in view, both towers included, with the ground line above the item bar.
            {"name": "Main Camera", "position": [0, 9.5, -10], "components": [{"type": "Camera", "orthographicSize": 18}]},
            {"name": "CameraController", "components": [{"type": "CameraController", "maxZoom": 18}]},
            {"name": "BattleController", "components": [{"type": "BattleController", "endlessMode": True}]},
            # Only a fallen tower ends the war: a quiet spell is no draw here.
            {"name": "StalemateWatchdog", "remove": True},
            {"name": "SpawnItemController", "components": [{"type": "SpawnItemController", "lockRed": True,
                                                            "redTeamController": "RedTeamController"}]},
            {"name": "RedTeamController", "components": [opponent]},
            {"name": "EndlessWarController", "components": [{
                "type": "EndlessWarController", "addGoldDuration": INCOME_PERIOD, "sliBar": "Canvas/WarBar", "blueTower": "BlueTower",
                "redTower": "RedTower", "redTeamController": "RedTeamController"}]},
            tower("blue"), tower("red"),
            {"name": "Canvas", "children": canvas},
            # The first-game tutorial teaches placing by a tap on the field; here units are bought at the base.
            {"name": "OverlayCanvas", "children": [{"name": "Tutorial", "remove": True}]},
        ],
    }


def main():
    sprites()
    write(os.path.join(ROOT, "scenes", "EndlessWar.json"), json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
