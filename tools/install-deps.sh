#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the content tools need.
# Usage: tools/install-deps.sh [build|content|sanitize|web|all]
# As root, missing packages are installed with apt-get; otherwise the exact
# command to run is printed and the script fails.
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libbenchmark-dev fonts-dejavu-core python3
  file dpkg-dev desktop-file-utils appstream)
content_pkgs=(librsvg2-bin sox libsox-fmt-all vorbis-tools fluidsynth fluid-soundfont-gm fonts-dejavu-core fonts-play python3)
# ./test.sh --sanitize and tools/fuzz.sh: clang with its sanitizer and fuzzer runtimes.
sanitize_pkgs=(clang libclang-rt-14-dev)
# The web build (Emscripten, and dpkg-dev to unpack Debian's source packages of the libraries)
# and its browser tests (Chromium; npm fetches puppeteer-core into the build folder); pngquant and
# the picture library quantise the packs' pictures (tools/web/make-packs.py).
web_pkgs=(emscripten chromium dpkg-dev cmake make python3 pngquant python3-pil)
command -v npm >/dev/null 2>&1 || web_pkgs+=(npm)

want=()
case "${1:-build}" in
  build) want=("${build_pkgs[@]}") ;;
  content) want=("${content_pkgs[@]}") ;;
  sanitize) want=("${build_pkgs[@]}" "${sanitize_pkgs[@]}") ;;
  web) want=("${web_pkgs[@]}") ;;
  all) want=("${build_pkgs[@]}" "${content_pkgs[@]}" "${sanitize_pkgs[@]}" "${web_pkgs[@]}") ;;
  *) echo "usage: $0 [build|content|sanitize|web|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
