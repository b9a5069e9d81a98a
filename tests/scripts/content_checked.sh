#!/usr/bin/env bash
# A damaged content file that a battle does not use: every normal start still reports it (a battle, and
# --runs before it starts any run), while a start told that the content was checked plays the battle.
#   content_checked.sh BINARY CONTENT_DIR BATTLE_FILE
set -uo pipefail
bin=$1 content=$2 battle=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME=$tmp/data
cp -r "$content" "$tmp/c"
damaged=sounds/hwacha.json
[ -f "$tmp/c/$damaged" ] || { echo "no $damaged in the content folder"; exit 1; }
echo '{"broken' > "$tmp/c/$damaged"
status=0

out=$("$bin" --headless --content "$tmp/c" --battle "$battle" 2>&1) && { echo "a normal start played on damaged content"; status=1; }
grep -q "broken content: .*hwacha" <<<"$out" || { echo "a normal start did not name the damaged file:"; echo "$out"; status=1; }

out=$("$bin" --content "$tmp/c" --battle "$battle" --runs 2 2>&1) && { echo "--runs played on damaged content"; status=1; }
[ "$(grep -c "broken content" <<<"$out")" -eq 1 ] || { echo "--runs did not report the damage once:"; echo "$out"; status=1; }

out=$("$bin" --headless --content-checked --content "$tmp/c" --battle "$battle" 2>&1) || { echo "a checked start failed:"; echo "$out"; status=1; }
grep -q '"winner"' <<<"$out" || { echo "a checked start printed no summary"; status=1; }

[ $status -eq 0 ] && echo "content check: normal starts check, checked starts skip"
exit $status
