#!/usr/bin/env bash
# Runs every fuzzer of the project (tests/fuzz) for SECONDS each (300 by default), each starting
# from a corpus of the shipped files of its kind, plus the kill-during-save, monkey and battle-save
# passes at their long settings. A failing input is kept under tests/data/fuzz/<target>/ to be replayed by
# the normal suite; the run then fails.
#   tools/fuzz.sh [--build DIR] [--quick] [SECONDS]
#     --build DIR   the clang sanitizer build to use (default build-sanitize; made when missing)
#     --quick       only the fuzzers (what ./test.sh --sanitize runs after the suite)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-sanitize
LONG=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD_DIR=$2; shift 2 ;;
    --quick) LONG=0; shift ;;
    *) break ;;
  esac
done
SECONDS_EACH=${1:-300}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [ ! -x "$BUILD_DIR/tests/fuzz/fuzz-level" ]; then
  tools/install-deps.sh sanitize
  cmake -S . -B "$BUILD_DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DISLE_SANITIZE=address \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DISLE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
fi

. "$BUILD_DIR/sanitize-env.sh"
R=Resources
seeds() {   # the shipped files each reader is given
  case "$1" in
    level) ls $R/ini/maps/map*.xml tests/data/levels/*.xml ;;
    creeps) echo $R/ini/creeps.xml ;;
    towers) echo $R/ini/towers.xml ;;
    towerfile) ls $R/ini/towers/*.xml ;;
    locations) ls $R/ini/maps/locations/*.xml ;;
    sheet) ls $R/plist/*.plist $R/plist/islands/*.plist ;;
    font) ls $R/fonts/*.fnt ;;
    language) ls $R/lang/*.plist ;;
    settings) ls tests/data/settings/*.xml ;;
    input) ls tests/scenarios/*.txt ;;
    battlelog) ls tests/data/fuzz/battlelog/* ;;
  esac
}

work=$(mktemp -d /tmp/isle-fuzz-run-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
printf '%-10s %10s %10s %8s\n' target execs exec/s corpus
for fuzzer in "$BUILD_DIR"/tests/fuzz/fuzz-*; do
  target=${fuzzer##*/fuzz-}
  corpus=$work/$target
  mkdir -p "$corpus" "$work/found-$target"
  for f in $(seeds "$target") tests/data/fuzz/$target/*; do [ -f "$f" ] && cp "$f" "$corpus/"; done
  log=$work/$target.log
  # -timeout: an input that takes seconds is a hang; -rss_limit_mb: a runaway allocation.
  if ! "$fuzzer" "$corpus" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$work/found-$target/" -print_final_stats=1 >"$log" 2>&1; then
    status=1
    mkdir -p tests/data/fuzz/$target
    for a in "$work/found-$target"/*; do
      [ -f "$a" ] || continue
      keep=tests/data/fuzz/$target/$(basename "$a")
      cp "$a" "$keep"
      echo "fuzz-$target: failing input kept as $keep" >&2
    done
    grep -m1 -E "ERROR|runtime error|SUMMARY" "$log" >&2 || tail -5 "$log" >&2
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-10s %10s %10s %8s\n' "$target" "${execs:-?}" "${rate:-?}" "$(ls "$corpus" | wc -l)"
done

if [ "$LONG" = 1 ] && [ "$status" = 0 ]; then
  # The long settings of the kill-during-save and monkey tests, and every save of every level's
  # winning battle continued, with 300 battles killed at random.
  (cd "$BUILD_DIR" && ISLE_KILLS=1000 ISLE_MONKEY_EVENTS=200000 ISLE_SAVE_LEVELS=all ISLE_BATTLE_KILLS=300 \
     ctest --output-on-failure -R '^(KillDuringSave|Monkey|BattleSaves)Test\.' --timeout 7200) || status=1
fi
exit $status
