#!/usr/bin/env bash
# The unit creator as a player uses it, across a restart: one run opens the panel, makes and saves two units,
# a second run in the same data folder places them from the Custom tab and fights; then a battle file and
# --runs name one of them.
#   unit_creator.sh BINARY BATTLES_FOLDER
set -uo pipefail
bin=$1 battles=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$battles/unit_creator_make.json" "$battles/unit_creator_place.json" "$tmp/"
export XDG_DATA_HOME=$tmp/data
fail() { echo "unit creator: $*"; exit 1; }
"$bin" --headless --battle "$tmp/unit_creator_make.json" >"$tmp/make" 2>&1 || fail "the making run failed: $(tail -2 "$tmp/make")"
for unit in Paladin Marksman; do
    [ -f "$tmp/data/battle-sandbox/units/$unit.json" ] || fail "$unit was not saved"
done
grep -q '"text":"Saved Paladin ([0-9]* coins)"' "$tmp/make" || fail "no toast for the saved Paladin"
"$bin" --headless --battle "$tmp/unit_creator_place.json" >"$tmp/place" 2>&1 || fail "the placing run failed: $(tail -2 "$tmp/place")"
tail -1 "$tmp/place" | grep -q '"item":"custom:Paladin","max_tilt_deg":[0-9.]*,"mounted":true' || fail "no mounted Paladin in $(tail -c 600 "$tmp/place")"
tail -1 "$tmp/place" | grep -q '"winner":"BlueTeam"' || fail "the Paladin did not win"
echo '{"fight_at": 4, "place": [{"item": "custom:Paladin", "x": -4}, {"item": "custom:Paladin", "x": 4}]}' >"$tmp/mirror.json"
"$bin" --battle "$tmp/mirror.json" --runs 4 >"$tmp/runs" 2>&1 || fail "--runs failed: $(tail -2 "$tmp/runs")"
grep -q '^{"runs":4,' "$tmp/runs" || fail "no tally from --runs"
echo '{"place": [{"item": "custom:Nobody", "x": -4}, {"item": "Ragdoll", "x": 4}]}' >"$tmp/nobody.json"
"$bin" --headless --battle "$tmp/nobody.json" >"$tmp/nobody" 2>&1 && fail "an unknown unit was played"
grep -q 'place\[0\]: there is no unit "Nobody"' "$tmp/nobody" || fail "no clear message: $(tail -1 "$tmp/nobody")"
echo "unit creator: passed"
