#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# Any arguments are passed to the game (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh build
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)" --target isledefence
exec build-release/isledefence "$@"
