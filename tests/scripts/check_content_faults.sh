#!/usr/bin/env bash
# Damages a copy of the content folder in one way at a time and checks that --check-content fails with a line
# naming the damaged file and the key; the copy as shipped must pass.
#   check_content_faults.sh BINARY CONTENT_DIR
set -uo pipefail
bin=$1 content=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# case name | file to damage (relative) | python that rewrites the file's text t | what the line must hold
cases=(
  'garbled item|items/Sword.json|t[:len(t)//2]|items/Sword.json: not valid JSON'
  'missing sprite|templates/weapons/Sword.json|t.replace("\"weapons/Sword\"", "\"weapons/NoSuchSprite\"", 1)|templates/weapons/Sword.json: .*no sprites asset named "weapons/NoSuchSprite"'
  'missing template|scenes/Sandbox.json|t.replace("\"template\": \"Battlefield\"", "\"template\": \"NoSuchField\"", 1)|scenes/Sandbox.json: .*no template named "NoSuchField"'
  'absolute asset path|items/Sword.json|t.replace("\"ui/items/Sword\"", "\"/etc/passwd\"", 1)|items/Sword.json: weaponSprite: .*content folder'
  'huge coordinate|templates/weapons/Sword.json|t.replace("{", "{\"position\": [1e308, 0],", 1)|templates/weapons/Sword.json: .*position: .*out of range'
  'hazard of one point|templates/hazards/Landmine.json|t.replace("[-0.38, 0.0],\n    [0.38, 0.0],\n    [0.3, 0.16],\n    [-0.3, 0.16]", "[0.3, 0.16]", 1)|templates/hazards/Landmine.json: .*points: must be three or more points .*1 given'
  'hazard of three equal points|templates/hazards/Landmine.json|t.replace("[-0.38, 0.0],\n    [0.38, 0.0],\n    [0.3, 0.16],\n    [-0.3, 0.16]", "[1, 1], [1, 1], [1, 1]", 1)|templates/hazards/Landmine.json: .*points: must be .*all on one line'
  'negative price|items/Sword.json|t.replace("\"weaponCost\": 20", "\"weaponCost\": -5", 1)|items/Sword.json: .*weaponCost: must be 0 or more, got -5'
  'negative level coins|templates/levels/Level01.json|t.replace("\"levelCoin\": 60", "\"levelCoin\": -60", 1)|templates/levels/Level01.json: .*levelCoin: must be 0 or more'
  'negative mass|templates/hazards/Landmine.json|t.replace("\"mass\": 3", "\"mass\": -3", 1)|templates/hazards/Landmine.json: .*mass: must be 0 or more'
  'negative key time|animations/human_aim_left_from_above.json|t.replace("[0.0, 270]", "[-1.0, 270]", 1)|animations/human_aim_left_from_above.json: .*keys.*time must be 0 or more'
  'track path naming nothing|animations/human_aim_left_from_above.json|t.replace("\"Body/RUpperArm\"", "\"Body/NoSuchArm\"", 1)|templates/.*json: .*track path "Body/NoSuchArm" .*names nothing'
  'random bytes as a sprite|sprites/hazards/trap_plate.svg|"".join(chr(33 + (i * 7919) % 90) for i in range(500))|sprites/hazards/trap_plate.svg: not an SVG picture'
  'battle scene without its controller|scenes/Sandbox.json|(lambda d: (d.update(objects=[o for o in d["objects"] if o.get("name") != "BattleController"]), __import__("json").dumps(d))[1])(__import__("json").loads(t))|scenes/Sandbox.json: no object has a BattleController'
  'empty build list|build.json|"{\"scenes\": []}"|build.json: .*lists no scene'
  'damaged config|config.json|t.replace("\"failToOpenRate\": 0.0", "\"failToOpenRate\": \"none\"", 1)|config.json: .*failToOpenRate'
)

copy() { rm -rf "$tmp/c"; cp -r "$content" "$tmp/c"; }

copy
if out=$("$bin" --check-content --content "$tmp/c" 2>&1); then
    echo "shipped content: passes"
else
    echo "shipped content: FAILS:"; echo "$out"; status=1
fi
for c in "${cases[@]}"; do
    IFS='|' read -r name file change want <<<"$c"
    copy
    python3 -c "import sys; p=sys.argv[1]; t=open(p).read(); n=$change; assert n!=t, 'no change'; open(p,'w').write(n)" "$tmp/c/$file" \
        || { echo "$name: could not damage $file"; status=1; continue; }
    out=$("$bin" --check-content --content "$tmp/c" 2>&1); rc=$?
    if [ $rc -eq 0 ]; then
        echo "$name: passed the check (exit 0)"; status=1
    elif ! grep -Eq -- "$want" <<<"$out"; then
        echo "$name: no line matching '$want' in:"; echo "$out"; status=1
    else
        echo "$name: $(grep -E -m1 -- "$want" <<<"$out")"
    fi
done
exit $status
