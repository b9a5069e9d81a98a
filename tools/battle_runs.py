"""What the win-rate tools share: the item list, the fighters an item makes, battles played through `--runs`.

`tools/fairness.py` and `tools/balance.py` build battle files from `--list-items` and play them with
`battle-sandbox --battle FILE --runs N`; this module holds the parts they have in common.
"""
import contextlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

PICKUP_AHEAD = 0.5  # pick-ups lie this far in front of their fighter, towards the enemy
FIGHT_AT = 4.0      # time to walk to the pick-ups and get on a ride
SECONDS = 90.0      # a battle still going then is a draw


def list_items(binary, extra=()):
    """Every item of the item bar as `--list-items` prints it: dicts with category, kind, name, price.
    `extra`: more options for the game, such as `--content DIR`."""
    out = subprocess.run([binary, "--headless", "--list-items", *extra], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise RuntimeError("--list-items failed: %s" % (out.stdout + out.stderr).strip()[-300:])
    return [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]


def fighter_of(item):
    """What one fighter of the item's army is: a list of (item name, x offset towards the enemy, y)."""
    kind, name = item["kind"], item["name"]
    ahead = PICKUP_AHEAD
    if kind == "character":
        return [(name, 0, 0), ("Sword", ahead, 0)]
    if kind in ("stabbing", "ranged"):
        return [("Ragdoll", 0, 0), (name, ahead, 0)]
    if kind in ("shield", "equipment", "armor", "riseAnimal"):
        return [("Ragdoll", 0, 0), ("Sword", ahead, 0), (name, ahead, 0)]
    if kind == "custom":
        return [(name, 0, 0)]  # a player's own unit comes armed, shielded and mounted
    if kind in ("machine", "Pet", "Tian"):
        # Flyers are placed in the air, as a player drops them.
        return [(name, 0, 3 if name == "Eagle" else 0)]
    return None  # hazards and the like do not fight


def wilson(wins, n, z=1.96):
    """The 95 % Wilson score interval of wins out of n; (0, 1) when there is nothing to go on."""
    if n == 0:
        return (0.0, 1.0)
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return (max(0.0, centre - half), min(1.0, centre + half))


def cpus_for(jobs):
    """The cores to pin the game to for `--jobs N` (0: no pinning, every core this process may use)."""
    allowed = sorted(os.sched_getaffinity(0))
    return set(allowed[:jobs]) if jobs else None


def play_runs(binary, path, seeds, cpus, extra=()):
    """The per-seed lines and the tally of one battle file played with `seeds` seeds (`extra`: more options)."""
    def pin():
        if cpus:
            os.sched_setaffinity(0, cpus)
    out = subprocess.run([binary, "--battle", path, "--runs", str(seeds), *extra], capture_output=True, text=True,
                         check=False, preexec_fn=pin)
    lines = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
    if out.returncode != 0 or not lines or "runs" not in lines[-1]:
        raise RuntimeError("%s: %s" % (os.path.basename(path), (out.stdout + out.stderr).strip()[-300:]))
    return lines[:-1], lines[-1]


def units_options(units):
    """The options that give the game a folder of custom units, if any."""
    return ["--units", units] if units else []


def play(binary, path, seeds, cpus, units=""):
    """Blue wins, red wins and draws of one battle file over `seeds` seeds."""
    _, total = play_runs(binary, path, seeds, cpus, units_options(units))
    return total["blue_wins"], total["red_wins"], total["draws"]


def add_run_options(parser, seeds, seeds_help):
    """The options every win-rate tool takes: --binary, --seeds, --only, --jobs, --keep."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "battle-sandbox"))
    parser.add_argument("--seeds", type=int, default=seeds, help="%s (default %d)" % (seeds_help, seeds))
    parser.add_argument("--only", default="", help="comma-separated item names (default: every fighting item)")
    parser.add_argument("--jobs", type=int, default=0,
                        help="cores to play on (default: all this process may use)")
    parser.add_argument("--keep", default="", help="write the battle files into this folder and keep them")
    parser.add_argument("--units", default="", help="the player's own units folder, for custom:NAME in --only "
                        "(default: the game's data folder)")


def check_run_options(parser, args):
    if args.seeds < 1:
        parser.error("--seeds must be at least 1")
    if args.jobs < 0:
        parser.error("--jobs must be 0 (all cores) or more")


def units_folder(units):
    """Where the game reads the player's own units: `units`, or the data folder's units."""
    if units:
        return units
    base = os.environ.get("XDG_DATA_HOME", "")
    if not os.path.isabs(base):
        base = os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "battle-sandbox", "units")


def custom_item(tool, name, units, catalogue):
    """The item entry of a player's unit "custom:NAME": its price is the sum of its parts' prices."""
    path = os.path.join(units_folder(units), name[len("custom:"):] + ".json")
    try:
        with open(path) as f:
            unit = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit("%s: cannot read the unit %s (%s): %s" % (tool, name, path, e))
    prices = {i["name"]: i["price"] for i in catalogue}
    parts = [unit.get(p, "") for p in ("character", "weapon", "shield", "mount")]
    gone = [p for p in parts if p and p not in prices]
    if gone:
        sys.exit("%s: %s names an item that no longer exists: %s" % (tool, name, ", ".join(gone)))
    return {"category": "custom", "kind": "custom", "name": name, "price": sum(prices[p] for p in parts if p)}


def fighting_items(tool, binary, only, in_catalogue_order=False, units=""):
    """The whole item list and the fighting items `--only` names (all of them without it), in its order or the
    catalogue's; "custom:NAME" names a player's unit from `units`. Exits with status 2 when the game cannot list
    them, and with a message for an unknown name."""
    try:
        catalogue = list_items(binary)
    except (OSError, RuntimeError) as e:
        print("%s: cannot list the items of %s: %s" % (tool, binary, e), file=sys.stderr)
        sys.exit(2)
    wanted = [w for w in only.split(",") if w]
    catalogue += [custom_item(tool, w, units, catalogue) for w in wanted if w.startswith("custom:")]
    fighting = [i for i in catalogue if fighter_of(i)]
    if not only:
        return catalogue, fighting
    known = {i["name"]: i for i in fighting}
    unknown = [w for w in wanted if w not in known]
    if unknown:
        sys.exit("%s: --only names no fighting item: %s (known: %s)" % (tool, ", ".join(unknown), ", ".join(known)))
    if in_catalogue_order:
        return catalogue, [i for i in fighting if i["name"] in wanted]
    return catalogue, [known[w] for w in wanted]


@contextlib.contextmanager
def battle_folder(tool, keep):
    """A folder for the battle files: `keep` (made if need be and left), or a scratch folder removed after.
    A battle the game could not play, or a file that could not be written, ends the tool with status 2."""
    folder = keep or tempfile.mkdtemp(prefix=tool + "-")
    try:
        os.makedirs(folder, exist_ok=True)
        yield folder
    except (OSError, RuntimeError) as e:
        print("%s: %s" % (tool, e), file=sys.stderr)
        sys.exit(2)
    finally:
        if not keep:
            shutil.rmtree(folder, ignore_errors=True)
