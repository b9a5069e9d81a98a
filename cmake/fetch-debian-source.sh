#!/usr/bin/env bash
# Fetches one Debian source package through apt, from the mirror the system's own sources name, with a
# private apt state (the system's sources and lists are left alone), checks every file against the SHA-256
# sums its .dsc gives and unpacks it (Debian's patches applied) to CACHE/PACKAGE-VERSION.
#   fetch-debian-source.sh PACKAGE VERSION CACHE
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 PACKAGE VERSION CACHE" >&2; exit 2; }
pkg=$1 version=$2
mkdir -p "$3"
cache=$(cd "$3" && pwd)
out=$cache/$pkg-$version
[ -f "$out/.unpacked" ] && exit 0

fail() { echo "cannot fetch Debian's source of $pkg $version: $*" >&2; exit 1; }
for tool in apt-get dpkg-source sha256sum; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./dev deps installs it)"
done
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || fail "/etc/os-release names no release (VERSION_CODENAME)"
# shellcheck disable=SC2016  # apt's own format fields
uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 2>/dev/null |
      awk -v r="$codename" '$2 == r { print $1; exit }')
[ -n "$uri" ] || fail "the system's apt sources name no mirror for $codename"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -r "$keyring" ] || fail "$keyring is missing (package debian-archive-keyring)"

apt=$cache/apt
download=$cache/download
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$download"
echo "deb-src [signed-by=$keyring] $uri $codename main" >"$apt/sources.list"
opts=(-q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
      -o Dir::State="$apt" -o Dir::State::status=/var/lib/dpkg/status -o Dir::Cache="$apt"
      -o APT::Sandbox::User="$(id -un)")
dsc=$download/${pkg}_${version#*:}.dsc
if [ ! -f "$dsc" ]; then
    apt-get "${opts[@]}" update >"$apt/update.log" 2>&1 ||
        fail "apt-get update of $uri $codename failed: $(tail -n 3 "$apt/update.log")"
    (cd "$download" && apt-get "${opts[@]}" source --download-only "$pkg=$version") >"$apt/source.log" 2>&1 ||
        fail "apt-get source failed: $(tail -n 3 "$apt/source.log")"
fi
[ -f "$dsc" ] || fail "apt-get source left no ${dsc##*/}"

sums=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1 "  " $3 }' "$dsc")
[ -n "$sums" ] || fail "${dsc##*/} lists no SHA-256 sums"
(cd "$download" && sha256sum --quiet -c - <<<"$sums") >"$apt/check.log" 2>&1 ||
    { rm -f "$dsc"; fail "a file does not match the sum its .dsc gives: $(cat "$apt/check.log")"; }

rm -rf "$out" "$out.partial"
dpkg-source --no-copy -x "$dsc" "$out.partial" >"$apt/unpack.log" 2>&1 ||
    fail "dpkg-source could not unpack ${dsc##*/}: $(tail -n 3 "$apt/unpack.log")"
mv "$out.partial" "$out"
touch "$out/.unpacked"
echo "fetched Debian's source of $pkg $version from $uri"
