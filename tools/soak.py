#!/usr/bin/env python3
"""Random battles, headless, over the machine's cores: one line per battle that crashed, hung, printed a
sanitizer report, left a non-finite body or let a body escape the arena, each with the battle file that
reproduces it, then "N passed, N failed".

    tools/soak.py BINARY [--battles N] [--seconds S] [--jobs J] [--seed K] [--out DIR] [--cap C]
    tools/soak.py BINARY --replay FILE_OR_DIR...   (kept battle files, judged the same way)
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
EXTRA = []  # options every run gets (--content DIR)
UI_TAPS = ("FightButton", "ResetButton", "SpeedButton", "SettingsButton", "ReplayButton", "NextButton")


def list_items(binary):
    out = subprocess.run([binary, *EXTRA, "--list-items"], capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def placeable(binary, items, jobs):
    """The items a battle file may place: each one tried alone for a moment; refusals are listed once."""
    def probe(item):
        battle = {"seconds": 0.05, "place": [{"item": item["name"], "x": -5, "y": 0}]}
        path = "/tmp/soak-probe-%d-%s.json" % (os.getpid(), item["name"].replace("/", "_"))
        with open(path, "w") as f:
            json.dump(battle, f)
        try:
            p = subprocess.run([binary, *EXTRA, "--headless", "--battle", path], capture_output=True, text=True,
                               errors="replace", timeout=300)
        finally:
            os.remove(path)
        return item, p.returncode, (p.stderr.strip().splitlines() or [""])[-1]

    ok = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for item, rc, message in pool.map(probe, items):
            if rc == 2:
                print("soak: skipping %s, a battle file cannot place it: %s" % (item["name"], message))
            else:
                ok.append(item)  # a crash here shows again, with its battle file, in the battles below
    return ok


def random_battle(rng, items, seconds, cap):
    """Both halves filled with 1 to the team cap items each, at random places, a Fight press and taps."""
    place = []
    for sign in (-1, 1):
        for _ in range(rng.randint(1, cap)):
            x = sign * rng.uniform(1.0, 30.0)
            place.append({"item": rng.choice(items)["name"], "x": round(x, 3), "y": round(rng.uniform(0, 3), 3)})
    taps = []
    for _ in range(rng.randint(0, 6)):
        at = round(rng.uniform(0, seconds), 3)
        if rng.random() < 0.3:
            taps.append({"at": at, "ui": rng.choice(UI_TAPS)})
        else:
            taps.append({"at": at, "x": rng.randint(0, 1279), "y": rng.randint(0, 719)})
    return {"seed": rng.getrandbits(64), "seconds": seconds, "fight_at": round(rng.uniform(0, 3), 3),
            "place": place, "taps": taps}


def judge(proc_rc, stdout, stderr, timed_out):
    """The fault of one run, or None."""
    if any(mark in stderr for mark in SANITIZER_MARKS):
        first = next(l for l in stderr.splitlines() if any(m in l for m in SANITIZER_MARKS))
        return "sanitizer report: " + first.strip()
    if timed_out:
        return "hung: no end within its time"
    if proc_rc < 0 or proc_rc > 128:
        return "crashed (signal %d)" % (-proc_rc if proc_rc < 0 else proc_rc - 128)
    summary = None
    for line in reversed(stdout.splitlines()):
        if line.startswith("{"):
            summary = json.loads(line)
            break
    if proc_rc != 0 or summary is None:
        last = (stderr.strip().splitlines() or ["no message"])[-1]
        return "exit %d: %s" % (proc_rc, last)
    world = summary.get("world", {})
    if world.get("non_finite_bodies", 0):
        return "non-finite body (%d)" % world["non_finite_bodies"]
    if world.get("escaped_bodies", 0):
        return "body escaped the arena (%d, first at %s)" % (world["escaped_bodies"], world.get("escaped_at"))
    return None


def run_one(binary, path, wall_limit):
    # Each battle with an empty settings store of its own, so its file alone decides it.
    env = dict(os.environ, XDG_DATA_HOME=path + ".data")
    try:
        p = subprocess.run([binary, *EXTRA, "--headless", "--battle", path], capture_output=True, text=True,
                           timeout=wall_limit, errors="replace", env=env)
        return judge(p.returncode, p.stdout, p.stderr, False)
    except subprocess.TimeoutExpired as e:
        stderr = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        return judge(0, "", stderr, True)


def replay(binary, names, jobs, wall):
    """Kept battle files (earlier faults), each judged as a soak battle; the wall limit from its own length."""
    paths = []
    for name in names:
        if os.path.isdir(name):
            paths += sorted(os.path.join(name, f) for f in os.listdir(name) if f.endswith(".json"))
        else:
            paths.append(name)
    scratch = tempfile.mkdtemp(prefix="soak-replay-")

    def task(path):
        with open(path) as f:
            seconds = json.load(f).get("seconds", 60)
        copy = os.path.join(scratch, os.path.basename(path))  # its settings store beside it, not in the repo
        shutil.copy(path, copy)
        return path, run_one(binary, copy, wall or 120 + 20 * seconds)

    failed = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, fault in pool.map(task, paths):
            if fault:
                failed += 1
                print("FAIL %s: %s" % (path, fault), flush=True)
    shutil.rmtree(scratch, ignore_errors=True)
    print("%d passed, %d failed" % (len(paths) - failed, failed))
    return 1 if failed or not paths else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--battles", type=int, default=100)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--seed", type=int, default=None, help="seed of the battle generator (default: random)")
    ap.add_argument("--out", default="build/soak")
    ap.add_argument("--cap", type=int, default=20, help="most items a side")
    ap.add_argument("--content", default=None, help="content folder passed to every run")
    ap.add_argument("--wall", type=float, default=None, help="seconds of real time before a battle counts as hung")
    ap.add_argument("--replay", nargs="+", default=None, help="battle files (or folders of them) to run instead")
    a = ap.parse_args()

    if a.content:
        EXTRA[:] = ["--content", a.content]
    if a.replay:
        sys.exit(replay(a.binary, a.replay, a.jobs, a.wall))
    items = placeable(a.binary, list_items(a.binary), a.jobs)
    if not items:
        sys.exit("soak: --list-items printed no placeable items")
    seed = a.seed if a.seed is not None else random.SystemRandom().getrandbits(32)
    rng = random.Random(seed)
    os.makedirs(a.out, exist_ok=True)
    wall = a.wall or 120 + 20 * a.seconds  # sanitizer builds run a crowded battle several times slower
    print("soak: %d battles of %g s, %d items, generator seed %d, %d at a time" %
          (a.battles, a.seconds, len(items), seed, a.jobs), flush=True)

    paths = []
    for i in range(a.battles):
        path = os.path.join(a.out, "battle-%d-%05d.json" % (seed, i))
        with open(path, "w") as f:
            json.dump(random_battle(rng, items, a.seconds, a.cap), f)
        paths.append(path)

    failed = 0

    def task(path):
        return path, run_one(a.binary, path, wall)

    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for path, fault in pool.map(task, paths):
            if fault:
                failed += 1
                print("FAIL %s: %s" % (path, fault), flush=True)
            else:
                os.remove(path)  # only failures keep their file
            shutil.rmtree(path + ".data", ignore_errors=True)
    print("%d passed, %d failed" % (a.battles - failed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
