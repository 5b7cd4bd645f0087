#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs every bench/*_bench program but the
# browser's (web_*, built and run by the web build).
# The result lines they print ("ratio NAME VALUE", "figure NAME VALUE UNIT") are shown here;
# everything else (build output, the benchmarks' own reports) goes to the log file,
# build-bench/bench.log unless BENCH_LOG says otherwise.
# Any arguments are passed to every benchmark program (e.g. --benchmark_min_time=2).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build

BUILD_DIR=${BUILD_DIR:-build-bench}
LOG=${BENCH_LOG:-$BUILD_DIR/bench.log}
mkdir -p "$BUILD_DIR" "$(dirname "$LOG")"
: >"$LOG"

programs=()
for src in bench/*_bench.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  # The browser's benchmarks belong to the web build (bench/CMakeLists.txt leaves them out here).
  case "$name" in web_*) continue ;; esac
  programs+=("$name")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmarks in bench/" >&2
  exit 1
fi

echo "== build (${programs[*]})" >>"$LOG"
if ! { cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${programs[@]}"; } >>"$LOG" 2>&1; then
  echo "build failed; see $LOG" >&2
  exit 1
fi

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
failed=()
for name in "${programs[@]}"; do
  echo "== $name" >>"$LOG"
  status=0
  "$BUILD_DIR/bench/$name" "$@" >>"$LOG" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "== $name exited with status $status" >>"$LOG"
    failed+=("$name")
  fi
done

# The result lines, in the order the programs printed them.
grep -E '^(ratio [^ ]+ [^ ]+|figure [^ ]+ [^ ]+ [^ ]+)[[:space:]]*$' "$LOG" | tr -d '\r' || true
echo "log: $LOG"
if [ ${#failed[@]} -ne 0 ]; then
  echo "failed: ${failed[*]} (see $LOG)" >&2
  exit 1
fi
