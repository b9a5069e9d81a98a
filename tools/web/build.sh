#!/usr/bin/env bash
# The browser build: Debian's source packages of the libraries, fetched and built once under build/web/deps,
# then the game into build/web/site (index.html, battle-sandbox.js/.wasm/.data).
#   tools/web/build.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's own scripts need Debian's node modules
deps=build/web/deps
tools/web/fetch-source.sh "$deps" zlib nlohmann-json3 box2d freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer
tools/web/build-deps.sh "$deps" "$jobs"
prefix=$PWD/$deps/prefix
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH='' \
    emcmake cmake -S . -B build/web/game -DCMAKE_BUILD_TYPE=Release -DBATTLE_TESTS=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBATTLE_WEB_SITE="$PWD/build/web/site" >/dev/null
cmake --build build/web/game -j "$jobs"
