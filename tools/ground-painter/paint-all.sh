#!/usr/bin/env bash
# Paints the ground picture of every level file and draws the pictures.
#
# Usage: tools/ground-painter/paint-all.sh [--resources DIR] [--svg-only]
#
#   For every DIR/ini/maps/mapN.xml (default DIR: Resources/) writes
#   assets/images/maps/map<N+1>.jpg.svg (tools/ground-painter/paint.py), then
#   runs the images stage of tools/build-content.sh on those drawings alone and
#   puts the results in DIR/images/maps/map<N+1>.jpg and
#   DIR/low/images/maps/map<N+1>.jpg (half size). Other pictures are left as
#   they are.
#
#   --svg-only  write the SVGs and stop
#
# ISLE_TOOLS_BUILD (see tools/build-content.sh) chooses where the content tools
# are built.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
RES="$ROOT/Resources"
SVG_ONLY=0
while [ $# -gt 0 ]; do
  case "$1" in
    --resources)
      [ $# -ge 2 ] || { echo "paint-all: --resources needs a folder" >&2; exit 1; }
      RES="$(cd "$2" && pwd)"
      shift 2
      ;;
    --svg-only) SVG_ONLY=1; shift ;;
    -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "paint-all: unknown argument $1" >&2; exit 1 ;;
  esac
done

OUT_SVG="$ROOT/assets/images/maps"
mkdir -p "$OUT_SVG"
shopt -s nullglob
levels=("$RES"/ini/maps/map*.xml)
[ ${#levels[@]} -gt 0 ] || { echo "paint-all: no level files in $RES/ini/maps" >&2; exit 1; }

pictures=()
for f in "${levels[@]}"; do
  n="$(basename "$f" .xml)"
  n="${n#map}"
  case "$n" in '' | *[!0-9]*) continue ;; esac
  pic="map$((n + 1)).jpg"
  PYTHONDONTWRITEBYTECODE=1 python3 "$ROOT/tools/ground-painter/paint.py" "$f" --index "$n" --out "$OUT_SVG/$pic.svg"
  pictures+=("$pic")
done
[ "$SVG_ONLY" = 0 ] || exit 0

# Draw only the ground pictures: the images stage reads a scratch copy of their
# drawings and writes into a scratch resource folder; the results are then moved
# into place.
SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/paint-all.XXXXXX")"
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -p "$SCRATCH/assets/images/maps" "$SCRATCH/res"
for pic in "${pictures[@]}"; do
  cp "$OUT_SVG/$pic.svg" "$SCRATCH/assets/images/maps/"
done
"$ROOT/tools/build-content.sh" --only images --assets "$SCRATCH/assets" --resources "$SCRATCH/res"
mkdir -p "$RES/images/maps" "$RES/low/images/maps"
for pic in "${pictures[@]}"; do
  for sub in images/maps low/images/maps; do
    [ -f "$SCRATCH/res/$sub/$pic" ] || { echo "paint-all: $sub/$pic was not made" >&2; exit 1; }
    mv -f "$SCRATCH/res/$sub/$pic" "$RES/$sub/$pic"
  done
done
echo "paint-all: ${#pictures[@]} ground pictures -> ${RES#"$ROOT"/}/images/maps (and low/)"
