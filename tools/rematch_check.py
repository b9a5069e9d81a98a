#!/usr/bin/env python3
"""Places, undoes twice, redoes once, removes a fighter with a right click, fights, then presses Rematch, for
several seeds: the rematch must be the same battle as the first (every per-battle field of the summary equal),
and two processes playing it at once must agree on every field and on the world hash of every second.
    tools/rematch_check.py [--seeds 10] [--binary PATH] [BATTLE_FILE]
Exits non-zero when a seed misses."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
# What the edits of the shipped file leave: the placed four and the red Bamboo put back by the redo.
EXPECTED = ["Ragdoll", "Farmer", "Knight", "Brute", "Bamboo"]


def start(exe, battle, data):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(battle, f)
    # A data folder of its own: the stored map is part of the battlefield.
    proc = subprocess.Popen([exe, "--headless", "--battle", f.name, "--hash-every", "1"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, XDG_DATA_HOME=data))
    return proc, f.name


def finish(run):
    proc, name = run
    out, _ = proc.communicate()
    os.unlink(name)
    if proc.returncode != 0:
        raise RuntimeError("exit code %d" % proc.returncode)
    lines = out.strip().splitlines()
    return json.loads(lines[-1]), [l for l in lines if l.startswith("hash ")]


def per_battle(b):
    return {k: v for k, v in b.items() if k != "started_at"}


def check_seed(exe, base, seed, data):
    battle = dict(base, seed=seed)
    first, _ = finish(start(exe, battle, data))
    b1 = first["battles"][0]
    if b1["duration"] is None or (b1["winner"] is None and not b1["draw"]):
        return "the first battle ran out of time", None
    # Rematch half a second after the first battle's end (taps count the run's own clock: game time at 1x).
    end = b1["started_at"] + b1["duration"]
    taps = battle.get("taps", []) + [{"at": round(end + 0.5, 3), "ui": "RematchButton"}]
    # Time for the rematch to end too.
    seconds = min(3600, max(battle.get("seconds", 60), end + b1["duration"] + 10))
    again = dict(battle, taps=taps, seconds=seconds, after_end=max(battle.get("after_end", 0), 2))
    runs = [start(exe, again, data + "/a"), start(exe, again, data + "/b")]
    (a, hash_a), (b, hash_b) = finish(runs[0]), finish(runs[1])
    if len(a["battles"]) != 2:
        return "%d battles fought, not 2" % len(a["battles"]), b1
    one, two = (per_battle(x) for x in a["battles"])
    items = [f["item"] for f in one["fighters"]]
    if base is DEFAULT and items != EXPECTED:
        return "the edits left %s, not %s" % (items, EXPECTED), b1
    if one != per_battle(b1):
        return "a Rematch tap after the end changed the first battle", b1
    if one != two:
        diff = [k for k in one if one[k] != two[k]]
        return "the rematch differs in %s" % diff, b1
    if a != b or hash_a != hash_b:
        return "two processes differ", b1
    return None, b1


DEFAULT = None


def main():
    global DEFAULT
    ap = argparse.ArgumentParser()
    ap.add_argument("file", nargs="?", default=os.path.join(ROOT, "tests/data/battles/edit_rematch.json"))
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "battle-sandbox"))
    args = ap.parse_args()
    base = json.load(open(args.file))
    if os.path.abspath(args.file) == os.path.abspath(os.path.join(ROOT, "tests/data/battles/edit_rematch.json")):
        DEFAULT = base
    failed = 0
    with tempfile.TemporaryDirectory(prefix="rematch-check-") as data:
        for seed in range(args.first_seed, args.first_seed + args.seeds):
            fault, b1 = check_seed(args.binary, base, seed, data)
            if b1:
                damage = sum(f["damage_dealt"] for f in b1["fighters"])
                print("seed %d: winner %s, %s s, damage dealt %d, %d fighters: %s" % (
                    seed, b1["winner"], b1["duration"], damage, len(b1["fighters"]), fault or "rematch identical, two processes identical"))
            else:
                print("seed %d: %s" % (seed, fault))
            failed += fault is not None
    print("%d of %d seeds identical" % (args.seeds - failed, args.seeds))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
