#!/usr/bin/env python3
"""Saved layouts through the command line, each step a process of its own on one fresh data folder:
a layout placed by taps and saved with the layouts panel, played again by name after a restart, must give the
same battle as its slot file played with --battle, and so must the layout loaded with the panel and fought
seconds later, whatever the wait (fighters still standing where they came to rest are laid out there); a slot
damaged by truncation or garbage loads its backup, and the other slots stay as they were.
Usage: tools/layout_check.py [BINARY] [SEED]"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

GAME = sys.argv[1] if len(sys.argv) > 1 else "build/release/battle-sandbox"
SEED = int(sys.argv[2]) if len(sys.argv) > 2 else 7
ARMIES = {"first": [("Knight", -6), ("Brute", -9), ("Knight", 6), ("Farmer", 9)],
          "second": [("Bamboo", -6), ("Ragdoll", -9), ("Brute", 6), ("Ragdoll", 9)]}


def run(data, battle, *extra):
    path = os.path.join(data, "battle.json")
    with open(path, "w") as f:
        json.dump(battle, f)
    env = dict(os.environ, XDG_DATA_HOME=data)
    out = subprocess.run([GAME, "--headless", "--battle", path, *extra], env=env, capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("FAIL: %s exited %d: %s" % (json.dumps(battle), out.returncode, out.stderr.strip()[-300:]))
    return json.loads(out.stdout.strip().splitlines()[-1])


def save_by_taps(data, army, name_keys):
    """Places the army through the item bar and field taps, then saves with the panel's buttons."""
    taps, t = [{"at": 2.5, "ui": "Category0"}], 3.0
    for item, x in army:
        taps += [{"at": t, "ui": item}, {"at": t + 0.25, "x": 640 + (x - 0.6) * 40, "y": 300}]
        t += 0.5
    taps.append({"at": t, "ui": "LayoutSaveButton"})
    taps += [{"at": t + 0.1 * (i + 1), "ui": row} for i, row in enumerate(name_keys)]
    taps.append({"at": t + 1, "ui": "LayoutPanelSave"})
    run(data, {"seed": SEED, "seconds": t + 1.5, "taps": taps})


def copy_of(data):
    copy = tempfile.mkdtemp(dir=data)
    shutil.copytree(os.path.join(data, "battle-sandbox"), os.path.join(copy, "battle-sandbox"))
    return copy


def battle(summary):
    """The first battle of a run, without the run's clock time at which it began."""
    return {k: v for k, v in summary["battles"][0].items() if k != "started_at"}


def result(summary):
    return {k: v for k, v in summary.items() if k != "seconds"}


def main():
    failures = []
    with tempfile.TemporaryDirectory() as data:
        folder = os.path.join(data, "battle-sandbox", "layouts")
        save_by_taps(data, ARMIES["first"], [])              # layout1
        save_by_taps(data, ARMIES["first"], [])              # layout2 (the other slot)
        save_by_taps(data, ARMIES["second"], ["LayoutSlot0"])  # layout1 again: its backup now holds "first"
        slots = sorted(f for f in os.listdir(folder) if f.endswith(".json") or f.endswith(".bak"))
        print("slots:", slots)
        slot = os.path.join(folder, "layout1.json")
        other = open(os.path.join(folder, "layout2.json"), "rb").read()
        by_name = run(data, {"seed": SEED, "seconds": 60, "fight_at": 3, "layout": "layout1"})
        as_file = run(tempfile.mkdtemp(dir=data), json.load(open(slot)), "--seed", str(SEED))
        print("loaded by name: winner %s at %.3f s; slot file: winner %s at %.3f s" %
              (by_name["winner"], by_name["ended_at"], as_file["winner"], as_file["ended_at"]))
        if result(by_name) != result(as_file):
            failures.append("the layout loaded by name plays another battle than its slot file")
        # Loaded with the panel's buttons and fought some seconds later, as a player would: after a longer wait
        # than the slot file's, and after another one from a load between two physics steps.
        for load_at, wait in [(3.1, 6.6), (3.1 + 1 / 60, 4.45)]:
            by_panel = run(copy_of(data), {"seed": SEED, "seconds": 70, "taps": [
                {"at": 2.5, "ui": "LayoutLoadButton"}, {"at": 2.8, "ui": "LayoutSlot0"},
                {"at": load_at, "ui": "LayoutPanelLoad"}, {"at": load_at + wait, "ui": "FightButton"}]})
            print("loaded with the panel, Fight %.2f s later: winner %s after %s s" %
                  (wait, by_panel["battles"][0]["winner"], by_panel["battles"][0]["duration"]))
            if battle(by_panel) != battle(as_file):
                failures.append("the layout loaded with the panel and fought %.2f s later plays another battle "
                                "than its slot file" % wait)
        backup_file = run(tempfile.mkdtemp(dir=data), json.load(open(slot + ".bak")), "--seed", str(SEED))
        good = open(slot, "rb").read()
        for what, damaged in [("truncated", good[: len(good) // 2]), ("garbage", b"\x00\xffnot json at all")]:
            with open(slot, "wb") as f:
                f.write(damaged)
            loaded = run(data, {"seed": SEED, "seconds": 60, "fight_at": 3, "layout": "layout1"})
            same = result(loaded) == result(backup_file)
            kept = open(os.path.join(folder, "layout2.json"), "rb").read() == other
            print("%s: backup loaded and played as the backup's file: %s; other slot untouched: %s" % (what, same, kept))
            if not same or not kept:
                failures.append(what)
            with open(slot, "wb") as f:
                f.write(good)
        print("set aside:", sorted(f for f in os.listdir(folder) if ".bad" in f))
    for f in failures:
        print("FAIL:", f)
    print("layout check: %s" % ("passed" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
