#!/usr/bin/env bash
# Builds the page into BUILD_DIR/web (default build-web/web): the web libraries first (kept
# between builds), then the game with Emscripten. The Debian packages must be there
# (tools/install-deps.sh web).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-web}
export NODE_PATH=/usr/share/nodejs   # Emscripten's optimiser needs Debian's acorn
jobs=${JOBS:-$(nproc)}
JOBS=$jobs tools/web/build-deps.sh "$build"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 || {
  tail -n 30 "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j"$jobs"
