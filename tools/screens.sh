#!/usr/bin/env bash
# Takes a screenshot of every screen of the game in every language at both sizes and lays each
# screen's pictures side by side, to look the texts over: what overflows or shrinks too far.
#
# Usage: tools/screens.sh [--build DIR] [--out DIR] [--lang "en ru ..."]
#   --build DIR  the build folder with isledefence and tools/montage (default: build)
#   --out DIR    where the pictures go (default: build/screens): DIR/LANG-SIZE/SCREEN.png, and
#                DIR/SCREEN-SIZE.png with every language of that screen (the order of --lang)
#
# Each screen is reached by a short input script from a fresh data folder (seed 7), so the
# pictures are the same from run to run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
OUT=""
LANGS="en ru de es fr pt"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD="$(cd "$2" && pwd)"; shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    --lang) LANGS="$2"; shift 2 ;;
    -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "screens: unknown argument $1" >&2; exit 2 ;;
  esac
done
OUT="${OUT:-$BUILD/screens}"
GAME="$BUILD/isledefence"
MONTAGE="$BUILD/tools/montage"
for f in "$GAME" "$MONTAGE"; do
  [ -x "$f" ] || { echo "screens: $f is not built (cmake --build $BUILD)" >&2; exit 1; }
done
mkdir -p "$OUT"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# SCREEN|OPTIONS|FRAMES|INPUT (full-size design units, y up; ';' between lines)
SCREENS=(
  "main||10|"
  "languages||60|0.5 tap 146 66"
  "map||200|0.5 tap 683 95"
  "garage||300|0.5 tap 683 95;4 tap 1190 167"
  "garage-card||360|0.5 tap 683 95;4 tap 1190 167;6 tap 85 225"
  "battle-start|--level 3|60|"
  "tutorial|--level 0|120|1 tap 500 300"
  "build-menu|--level 3|120|1 tap 500 300;2 tap 533 553"
  "battle-card|--level 3|200|1 tap 500 300;2 tap 533 553;3 tap 1174 611"
  "tower-menu|--level 3|240|1 tap 500 300;2 tap 533 553;3 tap 1124 563;4 tap 533 553"
  "pause|--level 3|150|1 tap 500 300;2 tap 1193 703"
  "pause-menu|--level 3|150|1 tap 500 300;2 tap 1104 703"
  "results-won|--level 3|17700|@map3-win"
  "results-lost|--level 3|6600|1 tap 500 300"
)

shoot() {  # LANG SIZE SCREEN OPTIONS FRAMES INPUT
  local lang=$1 size=$2 name=$3 opts=$4 frames=$5 input=$6 dir data script args
  dir="$OUT/$lang-$size"
  mkdir -p "$dir"
  data="$(mktemp -d)"
  script="$data/input.txt"
  if [ "${input#@}" != "$input" ]; then
    cp "$ROOT/tests/scenarios/${input#@}.txt" "$script"
  else
    tr ';' '\n' <<<"$input" >"$script"
  fi
  if [ "$size" = half ]; then
    # Input scripts are in the design units of the running size.
    awk '{ if ($2 == "tap") { $3 = $3 / 2; $4 = $4 / 2 } print }' "$script" >"$script.half" && mv "$script.half" "$script"
  fi
  args=(--headless --seed 7 --data-dir "$data" --lang "$lang" --input "$script" --screenshot "$dir/$name.png")
  [ "$frames" = - ] || args+=(--frames "$frames")
  [ "$size" = half ] && args+=(--small)
  # shellcheck disable=SC2206 # the options are words of the table
  [ -z "$opts" ] || args+=($opts)
  "$GAME" "${args[@]}" >"$data/log" 2>&1 || { echo "screens: $lang $size $name failed:" >&2; tail -3 "$data/log" >&2; }
  rm -rf "$data"
}
export -f shoot
export OUT GAME ROOT

for lang in $LANGS; do
  for size in full half; do
    for entry in "${SCREENS[@]}"; do
      IFS='|' read -r name opts frames input <<<"$entry"
      printf '%s\0%s\0%s\0%s\0%s\0%s\0' "$lang" "$size" "$name" "$opts" "$frames" "$input"
    done
  done
done | xargs -0 -n 6 -P "${SCREENS_JOBS:-6}" bash -c 'shoot "$@"' _

for entry in "${SCREENS[@]}"; do
  name="${entry%%|*}"
  for size in full half; do
    pics=()
    for lang in $LANGS; do pics+=("$OUT/$lang-$size/$name.png"); done
    scale=1
    [ "$size" = full ] && scale=0.5
    "$MONTAGE" --columns 3 --scale "$scale" "$OUT/$name-$size.png" "${pics[@]}" >/dev/null
  done
done
echo "screens: $(ls "$OUT"/*-full.png | wc -l) screens x 2 sizes in $OUT"
