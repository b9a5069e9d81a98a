#!/usr/bin/env python3
"""Replays through the real program. A battle is fought (in a window under xvfb-run with --window) from a battle
file whose taps press Fight, place a fighter, click it away and undo that, double the speed, pause and resume,
then press Save replay on the
end screen; the saved replay is played with --battle headless and must print the same world hashes as the
fight from its first frame to its end. The shipped battles of tests/data/battles named by --files (weapons,
pets, mounts, machines, wounds from before the fight, edits before it, beams) go the same way headless. Then a
20 v 20 is recorded and the viewer's jump to its 60th second is timed (goal: under 3 s).
    tools/replay_check.py [--binary PATH] [--window] [--files mixed_10v10,bomb_before_fight,...] [--no-jump]
Exits non-zero when a hash differs, no replay was saved, or the jump is too slow."""
import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
JUMP_GOAL = 3.0


def saves(start, stop, every):
    t, out = start, []
    while t <= stop:
        out.append({"at": round(t, 2), "ui": "SaveReplayButton"})
        t += every
    return out


FIGHT = {"seed": 11, "seconds": 60, "after_end": 6,
         "place": [{"item": "Knight", "x": -4, "y": 0}, {"item": "Sword", "x": -3, "y": 0},
                   {"item": "Archer", "x": -8, "y": 0}, {"item": "Bow", "x": -7, "y": 0},
                   {"item": "Brute", "x": 4, "y": 0}, {"item": "Hammer", "x": 3, "y": 0},
                   {"item": "Ragdoll", "x": 7, "y": 0}, {"item": "Axe", "x": 6, "y": 0}],
         # Save is tried every half second: the first press after the end screen opens saves replay1.
         "taps": [{"at": 3, "ui": "FightButton"}, {"at": 5, "x": 420, "y": 500},
                  {"at": 5.3, "x": 420, "y": 500, "button": "right"}, {"at": 5.6, "key": "ctrl+z"}, {"at": 6, "key": "t"},
                  {"at": 8, "key": "space"}, {"at": 8.5, "key": "space"}] + saves(9, 40, 0.5)}


def crowd():
    place = []
    for i in range(20):
        x = 10 + 1.2 * i
        place += [{"item": "Ironclad", "x": -x, "y": 0}, {"item": "Ironclad", "x": x, "y": 0}]
    taps = [{"at": t, "x": x, "y": 500} for t in (45, 50, 55) for x in (300, 980)]
    return {"seed": 13, "seconds": 200, "fight_at": 1, "after_end": 4, "place": place, "taps": taps + saves(60, 120, 1)}


def run(cmd, data, window=False):
    if window:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + cmd + ["--ads", "off"]
    return subprocess.run(cmd, capture_output=True, text=True, env=dict(os.environ, XDG_DATA_HOME=data))


def hashes(out):
    return dict(line.split()[1:3] for line in out.splitlines() if line.startswith("hash "))


def record(exe, battle, folder, window=False, extra=()):
    path = os.path.join(folder, "battle.json")
    with open(path, "w") as f:
        json.dump(battle, f)
    data = os.path.join(folder, "data")
    fought = run([exe, "--battle", path] + (["--headless"] if not window else []) + list(extra), data, window)
    saved = sorted(glob.glob(os.path.join(data, "*", "replays", "replay1.json")))
    return fought, (saved[0] if saved else None)


def shipped(name):
    with open(os.path.join(ROOT, "tests", "data", "battles", name + ".json")) as f:
        battle = json.load(f)
    battle["after_end"] = max(battle.get("after_end", 0), 3)
    battle["taps"] = battle.get("taps", []) + saves(4, 120, 0.5)
    return battle


def check_hashes(exe, window, battle=FIGHT, name="fight"):
    with tempfile.TemporaryDirectory() as folder:
        fought, replay = record(exe, battle, folder, window, ["--hash-every", "0.5"])
        if not replay:
            print("no replay was saved:", fought.stderr[-500:])
            return False
        fight_time = json.load(open(replay))["replay"]["fight_time"]
        again = run([exe, "--battle", replay, "--headless", "--hash-every", "0.5"], os.path.join(folder, "data2"))
        a, b = hashes(fought.stdout), hashes(again.stdout)
        times = sorted((t for t in a if float(t) > fight_time and t in b), key=float)
        same = [t for t in times if a[t] == b[t]]
        print(f"{name}, {'window' if window else 'headless'}: fight from {fight_time:.3f} s: {len(same)} of {len(times)} hash lines "
              f"equal ({times[0] if times else '-'} to {times[-1] if times else '-'} s)")
        return bool(times) and len(same) == len(times)


def check_jump(exe):
    with tempfile.TemporaryDirectory() as folder:
        _, replay = record(exe, crowd(), folder)
        if not replay:
            print("the 20 v 20 saved no replay")
            return False
        out = run([exe, "--replay", replay, "--replay-at", "60", "--headless", "--frames", "1"], os.path.join(folder, "d2"))
        m = re.search(r"at ([\d.]+) s of the fight \(step (\d+)\) after ([\d.]+) s", out.stdout + out.stderr)
        if not m:
            print("the jump printed nothing:", (out.stdout + out.stderr)[-400:])
            return False
        print(f"20 v 20 jump to {m.group(1)} s (step {m.group(2)}): {m.group(3)} s (goal under {JUMP_GOAL} s)")
        return float(m.group(1)) >= 60 and float(m.group(3)) < JUMP_GOAL


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "battle-sandbox"))
    ap.add_argument("--window", action="store_true", help="fight the original in a window under xvfb-run")
    ap.add_argument("--no-jump", action="store_true")
    ap.add_argument("--files", default="mixed_10v10,bomb_before_fight,edit_rematch,beam_fighters")
    args = ap.parse_args()
    ok = check_hashes(args.binary, args.window)
    for name in filter(None, args.files.split(",")):
        ok = check_hashes(args.binary, False, shipped(name), name) and ok
    if not args.no_jump:
        ok = check_jump(args.binary) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
