#!/usr/bin/env bash
# Fetches and unpacks a Debian source package into a cache folder, without touching /etc/apt:
# a private sources list (deb-src lines made from the system's own mirrors) and private apt state.
#   tools/web/fetch-source.sh CACHE_DIR PACKAGE...
# Each PACKAGE ends up unpacked (Debian patches applied) at CACHE_DIR/src/PACKAGE.
set -euo pipefail
cache=$1; shift
mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/src"
cache=$(cd "$cache" && pwd)
list=$cache/apt/sources.list

# deb-src lines for every Debian mirror and suite the system already uses (deb822 or one-line form).
mirror_lines() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk -v RS= '/Types:.*deb/ {
                uris=""; suites=""; comps=""; key=""
                n=split($0, l, "\n")
                for (i=1; i<=n; i++) {
                    if (l[i] ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", l[i]); uris=l[i] }
                    if (l[i] ~ /^Suites:/) { sub(/^Suites:[ \t]*/, "", l[i]); suites=l[i] }
                    if (l[i] ~ /^Components:/) { sub(/^Components:[ \t]*/, "", l[i]); comps=l[i] }
                    if (l[i] ~ /^Signed-By:/) { sub(/^Signed-By:[ \t]*/, "", l[i]); key=l[i] }
                }
                split(suites, s, " ")
                for (j in s) printf "deb-src [signed-by=%s] %s %s %s\n", key, uris, s[j], comps
            }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' "$f"
    done
}
mirror_lines | grep -i debian | sort -u >"$list"
[ -s "$list" ] || { echo "no Debian mirror found in /etc/apt to fetch sources from" >&2; exit 1; }

apt_opts=(-o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts=/dev/null
          -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
if [ ! -e "$cache/apt/updated" ]; then
    apt-get "${apt_opts[@]}" update -qq
    touch "$cache/apt/updated"
fi
for pkg in "$@"; do
    [ -d "$cache/src/$pkg" ] && continue
    work=$cache/src/.fetch-$pkg
    rm -rf "$work"; mkdir -p "$work"
    (cd "$work" && apt-get "${apt_opts[@]}" source -qq --only-source "$pkg" >/dev/null)
    dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
    [ -n "$dir" ] || { echo "apt-get source $pkg unpacked nothing" >&2; exit 1; }
    mv "$dir" "$cache/src/$pkg"
    rm -rf "$work"
done
