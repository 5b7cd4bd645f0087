#!/usr/bin/env bash
# Builds everything and runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh build
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" "$@"
