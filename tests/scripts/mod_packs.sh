#!/usr/bin/env bash
# The mod packs through the program's command line: the example pack installed in a fresh data folder, a damaged
# copy, --mods off, --mod and --check-content --mod, each case an exit code and a line the output must hold.
#   mod_packs.sh BINARY EXAMPLE_PACK_DIR
set -uo pipefail
bin=$1 example=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
mods=$tmp/data/battle-sandbox/mods

cat >"$tmp/vikings.json" <<'JSON'
{"seed": 4, "seconds": 40, "fight_at": 1, "place": [
 {"item": "Viking", "x": -6, "y": 0}, {"item": "Scythe", "x": -3, "y": 0}, {"item": "Ragdoll", "x": -5, "y": 0},
 {"item": "Knight", "x": 6, "y": 0}, {"item": "Viking", "x": 5, "y": 0}]}
JSON
cat >"$tmp/base.json" <<'JSON'
{"seed": 4, "seconds": 40, "fight_at": 1, "place": [{"item": "Knight", "x": -6, "y": 0}, {"item": "Ragdoll", "x": 6, "y": 0}]}
JSON

install() {  # the example pack, then an optional damage: a python expression rewriting the text t of a file
    rm -rf "$tmp/data"; mkdir -p "$mods"; cp -r "$example" "$mods/vikings"
    [ -z "${1:-}" ] && return
    python3 -c "import sys; p=sys.argv[1]; t=open(p).read(); n=$2; assert n!=t; open(p,'w').write(n)" "$mods/vikings/$1"
}

# case | set-up | arguments | exit status | what a line must hold (grep -E) | what no line may hold (or empty)
cases=(
  "example pack checks|rm -rf $tmp/data|--check-content --mod $example|0|mod check: pack \"vikings\" loads: 2 items, 1 level|"
  "damaged pack checks|install items/Scythe.json 't.replace(\"vikings/icons/Scythe\", \"vikings/icons/Nothing\")'; cp -r $mods/vikings $tmp/damaged|--check-content --mod $tmp/damaged|1|damaged/items/Scythe.json: weaponSprite: no sprites asset named \"vikings/icons/Nothing\"|"
  "check of no folder|true|--check-content --mod $tmp/nothing|2|--mod: .*nothing is not a folder|"
  "check of a linked pack|ln -sfn $example $tmp/linked|--check-content --mod $tmp/linked|1|linked: is not a folder \\(a link to one is not followed\\)|"
  "installed pack lists its items|install|--list-items|0|\"category\":\"characters\",\"kind\":\"character\",\"name\":\"Viking\",\"price\":45|"
  "installed pack lists its weapon|install|--list-items|0|\"category\":\"stable\",\"kind\":\"stabbing\",\"name\":\"Scythe\",\"price\":25|"
  "--mods off lists none|install|--list-items --mods off|0|\"name\":\"Sword\"|Viking|Scythe"
  "--mod loads a pack beside --mods off|rm -rf $tmp/data|--list-items --mods off --mod $example|0|\"name\":\"Scythe\"|"
  "battle with the new fighter and weapon|install|--headless --battle $tmp/vikings.json|0|\"item\":\"Viking\".*\"winner\":\"[A-Za-z]+Team\"|"
  "runs get the pack|install|--battle $tmp/vikings.json --runs 2|0|\"runs\": ?2|"
  "damaged copy: its one line|install items/Viking.json 't[:len(t)//2]'|--list-items|0|mod pack \"vikings\" skipped: .*vikings/items/Viking.json: not valid JSON|Viking\",\"price\""
  "damaged copy: base game plays|install templates/vikings/Scythe.json 't.replace(\"WeaponController\", \"NoSuchComponent\")'|--headless --battle $tmp/base.json|0|\"winner\":\"[A-Za-z]+Team\"|"
  "battle naming a pack item without the pack|install|--headless --mods off --battle $tmp/vikings.json|2|unknown item \"Viking\" \\(the mod pack \"vikings\" has it, but the game started with --mods off\\)|"
)

for c in "${cases[@]}"; do
    IFS='|' read -r name setup args want_rc want refuse <<<"$c"
    eval "$setup" || { echo "$name: set-up failed"; status=1; continue; }
    # shellcheck disable=SC2086
    out=$(XDG_DATA_HOME=$tmp/data "$bin" $args 2>&1); rc=$?
    if [ "$rc" != "$want_rc" ]; then
        echo "$name: exit $rc, not $want_rc:"; echo "$out" | tail -5; status=1
    elif ! grep -Eq -- "$want" <<<"$out"; then
        echo "$name: no line matching '$want' in:"; echo "$out" | tail -5; status=1
    elif [ -n "$refuse" ] && grep -Eq -- "$refuse" <<<"$out"; then
        echo "$name: a line matches '$refuse':"; grep -E -m3 -- "$refuse" <<<"$out"; status=1
    else
        echo "$name: ok ($(grep -Eo -m1 -- "$want" <<<"$out" | cut -c1-150))"
    fi
done
[ $status -eq 0 ] && echo "mod packs: passed"
exit $status
