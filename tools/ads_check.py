#!/usr/bin/env python3
"""Advertisements come at natural breaks only, checked on scripted runs of the real game.

From the main menu through three sandbox battles (tests/data/battles/ads_two_battles.json) with the local
advertising service filling every request:
  - no interstitial before the first battle has ended, and none while a fight runs (a fight pressed while
    one covers the screen waits for it to close);
  - at most one interstitial-format ad (the app-open one included) every 30 s;
  - the presses the script makes where the rules allow one do raise one (three).
The same run offline shows no advertisement at all (no banner either), and so does a failing service.
A rewarded offer (tests/data/battles/ads_rewarded_offer.json) pays when watched, and says on screen why not
when offline or when no video could load, granting nothing.

The game reports what it showed in its summary (ads.shown: kind, at and closed_at on the run's clock,
game_at and closed_game_at on the game's clock, as the battles count) and every banner message (toasts).

  ads_check.py BINARY [--battles DIR] [--window]   (--window plays in a window under xvfb-run)
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

PACING = 30.0
SLACK = 1e-3  # times are rounded to milliseconds in the summary


def run(binary, battle, modes, window):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, XDG_DATA_HOME=data)
        cmd = [binary, "--battle", battle] + modes
        if window:
            cmd = ["xvfb-run", "-a"] + cmd
        else:
            cmd.append("--headless")
        out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=900)
    if out.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({out.returncode}):\n{out.stderr[-2000:]}")
    return json.loads(out.stdout.strip().splitlines()[-1])


def fights(summary):
    """Each battle's [start, end] on the game's clock."""
    spans = []
    for b in summary.get("battles", []):
        if b["duration"] is None:
            sys.exit(f"a battle never ended: {b}")
        spans.append((b["started_at"], b["started_at"] + b["duration"]))
    return spans


def check_breaks(summary, label, errors):
    shown = summary["ads"]["shown"]
    spans = fights(summary)
    if not spans:
        errors.append(f"{label}: no battle was fought")
        return
    first_end = spans[0][1]
    paced = [a for a in shown if a["kind"] in ("app_open", "interstitial")]
    for a in shown:
        if a["closed_game_at"] is None:
            errors.append(f"{label}: the ad opened at {a['at']} never closed")
            continue
        for start, end in spans:
            if a["game_at"] < end - SLACK and a["closed_game_at"] > start + SLACK:
                errors.append(f"{label}: {a['kind']} ad {a['game_at']}..{a['closed_game_at']} over the fight {start}..{end}")
        if a["kind"] == "interstitial" and a["game_at"] < first_end - SLACK:
            errors.append(f"{label}: interstitial at {a['game_at']} before the first battle ended ({first_end})")
    for before, after in zip(paced, paced[1:]):
        if after["at"] - before["at"] < PACING - SLACK:
            errors.append(f"{label}: interstitials at {before['at']} and {after['at']}, less than {PACING} s apart")
    counted = summary["ads"]["interstitial"] + summary["ads"]["rewarded"]
    if counted != len(shown):
        errors.append(f"{label}: the service showed {counted} full-screen ads, the game lists {len(shown)}")


def check_sandbox(binary, battles, window, errors):
    battle = os.path.join(battles, "ads_two_battles.json")
    fill = run(binary, battle, ["--ads", "fill"], window)
    check_breaks(fill, "fill", errors)
    kinds = [a["kind"] for a in fill["ads"]["shown"]]
    if kinds != ["app_open", "interstitial", "interstitial", "interstitial"]:
        errors.append(f"fill: expected the app-open ad and three interstitials at the breaks, got {kinds}")
    if len(fights(fill)) != 3:
        errors.append(f"fill: expected three battles, got {len(fights(fill))}")
    # The third Fight (the script's fight_at) came while the third interstitial covered the screen: the battle
    # waited for it to close.
    with open(battle) as f:
        pressed = json.load(f)["fight_at"]
    if len(fill["ads"]["shown"]) == 4 and len(fights(fill)) == 3:
        held, third = fill["ads"]["shown"][3], fights(fill)[2]
        if not (held["game_at"] < pressed < held["closed_game_at"] <= third[0] + SLACK):
            errors.append(f"fill: the Fight at {pressed} s during the ad {held} should start the battle at its close, not {third[0]}")
    if fill["ads"]["banner"] < 1:
        errors.append("fill: the banner never loaded")
    for modes, label in ((["--ads", "fill", "--offline"], "offline"), (["--ads", "fail"], "fail")):
        s = run(binary, battle, modes, window)
        shown = s["ads"]
        if shown["shown"] or shown["interstitial"] or shown["banner"] or shown["rewarded"]:
            errors.append(f"{label}: expected no advertisement at all, got {shown}")
        if len(fights(s)) != 3:
            errors.append(f"{label}: expected three battles, got {len(fights(s))}")
    return fill


def check_rewarded(binary, battles, window, errors):
    battle = os.path.join(battles, "ads_rewarded_offer.json")
    cases = ((["--ads", "fill"], None, 1060), (["--ads", "fill", "--offline"], "No video while offline", 60),
             (["--ads", "fail"], "No video available right now", 60))
    for modes, message, coins in cases:
        s = run(binary, battle, modes, window)
        texts = [t["text"] for t in s["toasts"]]
        label = " ".join(modes)
        if message and message not in texts:
            errors.append(f"{label}: the rewarded offer should say \"{message}\", the banners said {texts}")
        if not message and texts:
            errors.append(f"{label}: a watched video needs no excuse, the banners said {texts}")
        if s["coins"] != coins:
            errors.append(f"{label}: expected {coins} coins after the offer, got {s['coins']}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("binary")
    ap.add_argument("--battles", default=os.path.join(here, "..", "tests", "data", "battles"))
    ap.add_argument("--window", action="store_true", help="play in a window under xvfb-run instead of headless")
    args = ap.parse_args()
    errors = []
    fill = check_sandbox(args.binary, args.battles, args.window, errors)
    check_rewarded(args.binary, args.battles, args.window, errors)
    for a in fill["ads"]["shown"]:
        closed = "   (open)" if a["closed_at"] is None else f"{a['closed_at']:8.3f}"
        print(f"  {a['kind']:12} {a['at']:8.3f} .. {closed} s")
    for start, end in fights(fill):
        print(f"  battle       {start:8.3f} .. {end:8.3f} s")
    if errors:
        print("\n".join(errors))
        sys.exit("ads check: FAILED")
    print("ads check: passed")


if __name__ == "__main__":
    main()
