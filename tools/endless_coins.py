#!/usr/bin/env python3
"""Does the endless war's computer opponent spend what it earns? Plays wars over many seeds and prints, per
kind of player, what the opponent earned (its starting coins and every income tick), what it still held at
the end, and the unspent share.

  tools/endless_coins.py [--seeds 20] [--seconds 300] [--players machines,turrets,infantry,idle] [--max-share 0.2]
                         [--binary PATH] [--content DIR] [--jobs N]

The players: `machines` upgrades its tower once and buys a cannon a second whenever its coins allow (as
tools/check_modes.py's scripted player); `turrets` buys a laser turret and a Tesla robot every 5 s and
upgrades five times; `infantry` buys a knight, a sword and a shield every 4 s; `idle` buys nothing. The
opponent buys only while its roster is no larger than the player's, so against an idle player it holds one
unit at a time and cannot spend: that player is shown but not judged. Exits 1 when, against a judged player,
the median war ends with more than `--max-share` of the opponent's earnings unspent (the worst war is
printed beside it), 2 when the game cannot run.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

PLAYERS = {
    "machines": {"buys": [{"at": 1.0, "item": "MedievelCannon", "every": 1}], "taps": [{"at": 0.5, "ui": "UpgradeButton"}]},
    "turrets": {"buys": [{"at": 2.5, "item": "LazerTurret", "every": 5}, {"at": 3.5, "item": "TeslaRobo", "every": 5}],
                "taps": [{"at": 10 + 10 * k, "ui": "UpgradeButton"} for k in range(5)]},
    "infantry": {"buys": [{"at": 2.0, "item": "Knight", "every": 4}, {"at": 2.5, "item": "Sword", "every": 4},
                          {"at": 3.0, "item": "IronShield", "every": 4}]},
    "idle": {},
}
JUDGED = ("machines", "turrets", "infantry")


def war(binary, content, player, seed, seconds):
    """The summary of one war on a scratch data folder."""
    battle = dict({"scene": 3, "seed": seed, "seconds": seconds}, **PLAYERS[player])
    with tempfile.TemporaryDirectory(prefix="endless_coins-") as data:
        path = os.path.join(data, "war.json")
        with open(path, "w") as f:
            json.dump(battle, f)
        command = [binary, "--headless", "--battle", path] + (["--content", content] if content else [])
        out = subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, XDG_DATA_HOME=data))
    lines = [l for l in out.stdout.splitlines() if l.startswith("{")]
    if out.returncode != 0 or not lines:
        raise RuntimeError("%s seed %d: %s" % (player, seed, (out.stdout + out.stderr).strip()[-300:]))
    summary = json.loads(lines[-1])
    if "red_earned" not in summary:
        raise RuntimeError("%s seed %d: the summary has no red_earned (not an endless war?)" % (player, seed))
    return summary


def main():
    parser = argparse.ArgumentParser(description="The endless-war opponent's earned and unspent coins.")
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "release", "battle-sandbox"))
    parser.add_argument("--content", default="", help="play on this content folder (default the game's own)")
    parser.add_argument("--seeds", type=int, default=20, help="wars per player, seeds 1..N (default 20)")
    parser.add_argument("--seconds", type=float, default=300, help="longest war in game seconds (default 300)")
    parser.add_argument("--players", default=",".join(PLAYERS), help="comma-separated: " + ", ".join(PLAYERS))
    parser.add_argument("--max-share", type=float, default=0.2, help="unspent share allowed (default 0.2)")
    parser.add_argument("--jobs", type=int, default=3, help="wars at once (default 3)")
    args = parser.parse_args()
    players = [p for p in args.players.split(",") if p]
    unknown = [p for p in players if p not in PLAYERS]
    if unknown:
        parser.error("--players: unknown %s (known: %s)" % (", ".join(unknown), ", ".join(PLAYERS)))
    if args.seeds < 1 or args.jobs < 1 or args.seconds <= 0:
        parser.error("--seeds and --jobs must be at least 1, --seconds above 0")
    jobs = [(p, s) for p in players for s in range(1, args.seeds + 1)]
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda j: war(args.binary, args.content, j[0], j[1], args.seconds), jobs))
    except (OSError, RuntimeError) as e:
        print("endless_coins: %s" % e, file=sys.stderr)
        sys.exit(2)
    print("player    wars  blue wins  median end s  earned (median)  unspent (median)  unspent share: median  worst")
    failed = []
    for player in players:
        rows = [r for (p, _), r in zip(jobs, results) if p == player]
        shares = [r["red_coins"] / r["red_earned"] if r["red_earned"] else 0.0 for r in rows]
        print("%-8s  %4d  %9d  %12.0f  %15.0f  %16.0f  %20.0f %%  %4.0f %%" % (
            player, len(rows), sum(r["winner"] == "BlueTeam" for r in rows),
            statistics.median(r["ended_at"] for r in rows), statistics.median(r["red_earned"] for r in rows),
            statistics.median(r["red_coins"] for r in rows), 100 * statistics.median(shares), 100 * max(shares)))
        if player in JUDGED and statistics.median(shares) > args.max_share:
            failed.append(player)
    if failed:
        print("in the median war the opponent left more than %.0f %% of its earnings unspent against: %s"
              % (100 * args.max_share, ", ".join(failed)))
        sys.exit(1)
    print("endless: the opponent spends (at most %.0f %% unspent in the median war against an active player)"
          % (100 * args.max_share))


if __name__ == "__main__":
    main()
