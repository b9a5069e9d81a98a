#!/usr/bin/env bash
# Tests of the browser build (after tools/web/build.sh and the desktop build):
#  1. under node: --check-content, a scripted battle's summary, --runs refused;
#  2. the same battle file gives the same world hashes in the browser build as in the desktop one;
#  3. headless Chromium plays the page by mouse clicks at each window size (tools/web/browser-test.js).
#   tools/web/test.sh [WIDTHxHEIGHT...]     (800x600 1920x1080 when none are given)
set -euo pipefail
cd "$(dirname "$0")/../.."
site=build/web/site
out=build/web/test
native=build/release/battle-sandbox
battle=tests/data/battles/mixed_10v10.json
mkdir -p "$out"
web() { node tools/web/node-run.js "$site/battle-sandbox.js" "$@"; }
fail() { echo "web-test: $*" >&2; exit 1; }
started=$(date +%s)

web --check-content >"$out/check-content.txt" || fail "--check-content failed: $(tail -5 "$out/check-content.txt")"
grep -q "every item, template, sound, animation, sprite and scene loads" "$out/check-content.txt" ||
    fail "--check-content did not report clean content"
echo "web-test: --check-content under node: clean"

web --headless --battle "$battle" >"$out/battle.txt" 2>"$out/battle.err" || fail "--battle failed: $(tail -5 "$out/battle.err")"
tail -1 "$out/battle.txt" | python3 -c '
import json, sys
s = json.loads(sys.stdin.read())
assert s["winner"] in ("BlueTeam", "RedTeam") or s["draw"], "no winner and no draw"
assert s["world"]["non_finite_bodies"] == 0 and s["world"]["escaped_bodies"] == 0, s["world"]
teams = s["report"]["teams"]
assert teams["BlueTeam"]["placed"] == teams["RedTeam"]["placed"] == 9, teams
print("web-test: battle under node: %s after %.1f s, %d objects" % (s["winner"] or "draw", s["ended_at"], s["objects"]))
' || fail "the battle summary under node is not a finished battle (see $out/battle.txt)"

if web --headless --battle "$battle" --runs 2 >"$out/runs.txt" 2>&1; then fail "--runs was accepted"; fi
grep -q "not available in the browser build" "$out/runs.txt" || fail "--runs refused without its message: $(cat "$out/runs.txt")"
echo "web-test: --runs refused with its message"

# Same battle, same fresh data folder (stored settings such as a finished tutorial change what a battle
# meets): the world hash every 0.1 s of game time, desktop against browser.
[ -x "$native" ] || fail "no desktop build at $native (./dev build)"
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
XDG_DATA_HOME=$fresh/native "$native" --headless --battle "$battle" --hash-every 0.1 2>/dev/null | grep '^hash ' >"$out/hashes-native.txt"
XDG_DATA_HOME=$fresh/web web --headless --battle "$battle" --hash-every 0.1 2>/dev/null | grep '^hash ' >"$out/hashes-web.txt"
if ! cmp -s "$out/hashes-native.txt" "$out/hashes-web.txt"; then
    first=$(diff "$out/hashes-native.txt" "$out/hashes-web.txt" | grep '^<' | head -1)
    fail "world hashes differ between the desktop and browser builds, first at: ${first#< }"
fi
echo "web-test: world hashes equal, desktop and browser: $(wc -l <"$out/hashes-web.txt") hashes"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x600 1920x1080)
node --experimental-websocket tools/web/browser-test.js "$site" "$out" "${sizes[@]}" | tee "$out/browser.jsonl"
echo "web-test: passed in $(( $(date +%s) - started )) s; screenshots in $out"
