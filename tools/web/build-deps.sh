#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_image, SDL2_mixer, pugixml) for WebAssembly from
# Debian's own source packages, into one static prefix.
# Usage: tools/web/build-deps.sh BUILD_DIR      (the prefix is BUILD_DIR/deps/prefix)
# A prefix that is already complete is kept, so a rebuild of the game does not redo it.
set -euo pipefail
build=$(realpath -m "${1:?usage: $0 BUILD_DIR}")
deps=$build/deps
prefix=$deps/prefix
stamp=$prefix/.complete-1
[ -f "$stamp" ] && exit 0

export NODE_PATH=/usr/share/nodejs
mkdir -p "$deps/src" "$deps/apt/lists/partial" "$deps/apt/sources"
cd "$deps"

# One deb-src entry for the archive and suite the machine already uses; the machine's own apt
# setup is not touched.
uri="" suite=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  uri=$(awk '/^URIs:/{print $2; exit}' "$f")
  suite=$(awk '/^Suites:/{print $2; exit}' "$f")
  [ -n "$uri" ] && break
done
if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
  read -r uri suite < <(awk '$1=="deb"{for(i=2;i<=NF;i++) if($i ~ /^[a-z]+:\/\//){print $i, $(i+1); exit}}' /etc/apt/sources.list)
fi
uri=${uri:-http://deb.debian.org/debian}
suite=${suite:-bookworm}
printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n' "$uri" "$suite" > apt/sources/src.sources
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$deps/apt/sources"
  -o Dir::State::Lists="$deps/apt/lists" -o Debug::NoLocking=1)

fetch() {   # fetch SOURCE-PACKAGE: unpacks it under src/ once, prints its folder
  local pkg=$1 dir
  dir=$(find src -maxdepth 1 -mindepth 1 -type d -name "${2}-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    (cd src && apt-get "${apt_opts[@]}" source -qq "$pkg" >/dev/null 2>&1) || {
      echo "Cannot fetch the Debian source package $pkg" >&2; exit 1; }
    dir=$(find src -maxdepth 1 -mindepth 1 -type d -name "${2}-[0-9]*" | head -n1)
  fi
  echo "$deps/$dir"
}

echo "Fetching the library sources (Debian source packages)"
apt-get "${apt_opts[@]}" update -qq >/dev/null 2>&1 || { echo "Cannot read the Debian source index" >&2; exit 1; }
sdl=$(fetch libsdl2 libsdl2)
image=$(fetch libsdl2-image libsdl2-image)
mixer=$(fetch libsdl2-mixer libsdl2-mixer)
pugi=$(fetch pugixml pugixml)

jobs=${JOBS:-$(nproc)}
build_one() {   # build_one NAME SOURCE [cmake options]
  local name=$1 src=$2; shift 2
  echo "Building $name for the web"
  emcmake cmake -S "$src" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 &&
    cmake --build "$deps/build-$name" -j"$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1 || {
      echo "Building $name failed; see $deps/build-$name.log" >&2; tail -n 20 "$deps/build-$name.log" >&2; exit 1; }
}

build_one sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
sdl_dir=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
build_one sdl2-image "$image" "${sdl_dir[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
build_one sdl2-mixer "$mixer" "${sdl_dir[@]}" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF
build_one pugixml "$pugi" -DPUGIXML_BUILD_TESTS=OFF

touch "$stamp"
echo "Web libraries ready in $prefix"
