#!/usr/bin/env bash
# The browser tests: installs what they need (as root; else says what is missing), builds the
# page in DESKTOP_BUILD_DIR/emscripten/ (the web libraries kept there between runs), fetches
# puppeteer-core into its node/ and plays the page in Chromium.
# Usage: tools/web/browser-tests.sh [DESKTOP_BUILD_DIR]   (its isledefence is the reference run)
# The build uses CMAKE_BUILD_PARALLEL_LEVEL jobs when the caller sets it, else ISLE_TEST_JOBS (the
# processors the CTest test asks for), else every core.
# Exit status 77 (a skip, with a loud message) when Emscripten or Chromium cannot be had.
set -uo pipefail
cd "$(dirname "$0")/../.."
desktop=${1:-build}
skip() {
  echo "############################################################" >&2
  echo "SKIPPED: the browser tests cannot run here: $*" >&2
  echo "############################################################" >&2
  exit 77
}
tools/install-deps.sh web || skip "Emscripten, Chromium or npm is missing (tools/install-deps.sh web)"
command -v emcc >/dev/null && command -v chromium >/dev/null || skip "no emcc or chromium after the install"
set -e
web_build=$desktop/emscripten
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-${ISLE_TEST_JOBS:-$(nproc)}} tools/web/build.sh "$web_build"
node_dir=$web_build/node
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --loglevel=error puppeteer-core@25 >/dev/null ||
    skip "npm could not fetch puppeteer-core"
fi
desk=()
[ -x "$desktop/isledefence" ] && desk=(--desktop "$desktop/isledefence")
exec node tests/web/browser_test.mjs --web "$web_build/web" --scenarios tests/scenarios \
  --modules "$node_dir/node_modules" --chromium "$(command -v chromium)" "${desk[@]}" ${BROWSER_TEST_ARGS:-}
