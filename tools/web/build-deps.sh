#!/usr/bin/env bash
# Builds the game's libraries for the browser, static, from Debian's own source packages, into one
# install prefix. Each library is built once: a stamp in the prefix marks it done.
#   tools/web/build-deps.sh DEPS_DIR [JOBS]
# DEPS_DIR/src holds the unpacked sources (tools/web/fetch-source.sh), DEPS_DIR/prefix the result.
set -euo pipefail
deps=$(cd "$1" && pwd)
jobs=${2:-4}
prefix=$deps/prefix
src=$deps/src
mkdir -p "$prefix/stamps" "$deps/build"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

cmake_lib() {  # name, source dir, cmake options...
    local name=$1 dir=$2; shift 2
    [ -e "$prefix/stamps/$name" ] && return 0
    echo "web deps: building $name"
    rm -rf "$deps/build/$name"
    emcmake cmake -S "$dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        "$@" >"$deps/build/$name.log" 2>&1 || { tail -30 "$deps/build/$name.log"; return 1; }
    cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 || { tail -30 "$deps/build/$name.log"; return 1; }
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 || { tail -30 "$deps/build/$name.log"; return 1; }
    touch "$prefix/stamps/$name"
}

# The add-on libraries install no pkg-config file when static; the game finds them as it does on Debian.
pc_file() {  # name, libraries, requires
    cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 built for the browser
Version: 2
Requires: $3
Libs: -L\${prefix}/lib $2
Cflags: -I\${prefix}/include/SDL2
PC
}

zlib() {
    [ -e "$prefix/stamps/zlib" ] && return 0
    echo "web deps: building zlib"
    rm -rf "$deps/build/zlib"; cp -r "$src/zlib" "$deps/build/zlib"
    (cd "$deps/build/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
        emmake make install) >"$deps/build/zlib.log" 2>&1 || { tail -30 "$deps/build/zlib.log"; return 1; }
    touch "$prefix/stamps/zlib"
}

# The desktop build's own Box2D patches (third_party/box2d/*.patch, when the repository has them) go into the
# browser's Box2D too: both builds must step the same physics. A changed patch set is a new stamp.
box2d_source() {
    local repo patches sum dir
    repo=$(cd "$(dirname "$0")/../.." && pwd)
    patches=$(ls "$repo"/third_party/box2d/*.patch 2>/dev/null || true)
    if [ -z "$patches" ]; then
        box2d_dir=$src/box2d box2d_stamp=box2d
        return
    fi
    sum=$(cat $patches | sha256sum | cut -c1-12)
    dir=$deps/build/box2d-src-$sum
    if [ ! -d "$dir" ]; then
        rm -rf "$dir.tmp"; cp -r "$src/box2d" "$dir.tmp"
        for p in $patches; do patch -d "$dir.tmp" -p1 --quiet <"$p" || { echo "web deps: $p does not apply to Box2D" >&2; return 1; }; done
        mv "$dir.tmp" "$dir"
    fi
    box2d_dir=$dir box2d_stamp=box2d-$sum
}

zlib
cmake_lib nlohmann-json "$src/nlohmann-json3" -DJSON_BuildTests=OFF
box2d_source
# Only one Box2D is installed at a time: the one of another patch set is built again when it comes back.
for stamp in "$prefix"/stamps/box2d*; do [ "${stamp##*/}" = "$box2d_stamp" ] || rm -f "$stamp"; done
cmake_lib "$box2d_stamp" "$box2d_dir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib freetype "$src/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cmake_lib sdl2-image "$src/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_lib sdl2-ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFreetype_DIR="$prefix/lib/cmake/freetype" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
cmake_lib sdl2-mixer "$src/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
mkdir -p "$prefix/lib/pkgconfig"
pc_file SDL2_image -lSDL2_image sdl2
pc_file SDL2_ttf "-lSDL2_ttf -lfreetype -lz" sdl2
pc_file SDL2_mixer -lSDL2_mixer sdl2
