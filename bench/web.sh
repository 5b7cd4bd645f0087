#!/usr/bin/env bash
# The browser's benchmarks: builds the page as ./web.sh --build does (into build-web/), fetches
# puppeteer-core and Phaser (the peer renderer, a dependency of this benchmark only, never of the
# game) into build-web/bench-node/, serves the page on the loopback and drives headless Chromium
# through bench/web/bench_web.mjs. Prints result lines as bench/run.sh does:
#   ratio web_sprites_vs_phaser VALUE           our frame time over Phaser's, same sprite scene
#   ratio web_battle_frame_300_creeps_40_towers VALUE   the battle frame over the 1/45 s budget
#   ratio web_battle_frame_300_creeps_40_towers_dpr2 VALUE   the same at 2 device pixels a CSS pixel
#   figure web_battle_canvas_pixels(_dpr2) VALUE px     the battle canvas's pixels at each density
#   figure ..._draw_calls / _triangles / _upload        WebGL work a frame of each renderer
# BENCH_RUNS (5) sets how many interleaved runs of each renderer the medians take.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web
tools/web/build.sh build-web
node_dir=build-web/bench-node
if [ ! -f "$node_dir/node_modules/phaser/package.json" ] || [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --loglevel=error puppeteer-core@25 phaser@3.90 >/dev/null
fi
exec node bench/web/bench_web.mjs --web build-web/web --resources Resources --modules "$node_dir/node_modules" \
  --chromium "$(command -v chromium)" --runs "${BENCH_RUNS:-5}"
