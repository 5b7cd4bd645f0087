#!/usr/bin/env bash
# Builds everything and runs every test (headless).
#   ./test.sh [CTEST ARGS]             the usual build in build/
#   ./test.sh --sanitize [CTEST ARGS]  clang with AddressSanitizer, UndefinedBehaviorSanitizer and
#                                      leak checking in build-sanitize/: the whole suite, then every
#                                      fuzzer for a short while (FUZZ_SECONDS, 10 by default)
#   ./test.sh --tsan [CTEST ARGS]      ThreadSanitizer in build-tsan/: the texture cache's tests
set -euo pipefail
cd "$(dirname "$0")"
mode=plain
case "${1:-}" in
  --sanitize) mode=address; shift ;;
  --tsan) mode=thread; shift ;;
esac
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ "$mode" = plain ]; then
  tools/install-deps.sh build
  BUILD_DIR=${BUILD_DIR:-build}
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DISLE_WERROR=${ISLE_WERROR:-OFF} >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
  cd "$BUILD_DIR"
  ctest --output-on-failure -j"$(nproc)" "$@"
  exit 0
fi

tools/install-deps.sh sanitize
if [ "$mode" = address ]; then BUILD_DIR=${BUILD_DIR:-build-sanitize}; else BUILD_DIR=${BUILD_DIR:-build-tsan}; fi
# -O1 keeps the reports readable and the build short; the benchmarks measure nothing here.
cmake -S . -B "$BUILD_DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DISLE_SANITIZE=$mode -DISLE_WERROR=${ISLE_WERROR:-OFF} \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DISLE_BUILD_BENCH=OFF >/dev/null
# The sanitizers' settings (suppressions, libraries kept loaded) for every process of the run.
. "$BUILD_DIR/sanitize-env.sh"
if [ "$mode" = thread ]; then
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target platform_tests
  cd "$BUILD_DIR"
  ctest --output-on-failure -j"$(nproc)" -R '^(TextureCache|Texture)Test\.' "$@"
  exit 0
fi
cmake --build "$BUILD_DIR" -j"$(nproc)"
# The browser and install tests check the page and the packages, which the plain run covers.
(cd "$BUILD_DIR" && ctest --output-on-failure -j"$(nproc)" -E '^(web\.browser|install\.)' "$@")
tools/fuzz.sh --build "$BUILD_DIR" --quick "${FUZZ_SECONDS:-10}"
