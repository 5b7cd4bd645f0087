#!/usr/bin/env bash
# Regenerates the game's content under Resources/ (and the half-size copies
# under Resources/low/) from assets/, deterministically: running it twice gives
# byte-identical files.
#
# Usage: tools/build-content.sh [--only art|images|fonts|sounds|icons] [--resources DIR] [--assets DIR]
#
#   --resources DIR  write there instead of Resources/ (e.g. to compare two runs); the
#                    icons then go to DIR/app-icons instead of packaging/icons
#   --assets DIR     read drawings from there instead of assets/ (the art
#                    generators then do not run, since they write into assets/)
#   --no-generators  use the SVGs as they are, without running tools/art/*.py
#
#   art     runs tools/art/*.py, then draws and packs every sprite sheet into
#           plist/<sheet>.png + .plist
#   images  draws assets/images/**/X.png.svg and X.jpg.svg into images/**/X.png|jpg,
#           and writes images/square.png (one white pixel)
#   fonts   bakes the bitmap fonts into fonts/
#   sounds  runs tools/make-sounds.sh when it exists
#   icons   draws the program's icon assets/icon/isledefence.svg (made by
#           tools/art/app_icon.py) at the desktop sizes into packaging/icons/NxN.png,
#           and the page's icons into web/: icon-192.png, icon-512.png and, from
#           assets/icon/isledefence-maskable.svg, icon-maskable-512.png
#
# Each stage builds into a scratch folder and moves its files into place only
# when all of them were made, so a broken drawing leaves Resources as it was.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TOOLS="$ROOT/tools"
BUILD="${ISLE_TOOLS_BUILD:-$ROOT/build-tools}"
RES="$ROOT/Resources"
ICONS="$ROOT/packaging/icons"
WEB_ICONS="$ROOT/web"
ASSETS="$ROOT/assets"
GENERATORS=1
ONLY=""

# The sheets the game loads, as folders under assets/sprites. Any other folder
# (such as creep/infantry) is a frame folder inside one of these.
SHEETS=(creep towers interface gamescene garage explosions mapscene
  islands/island_1 islands/island_2 islands/island_3
  islands/island1 islands/island2 islands/island3)

# The bitmap fonts: file name, face file, pixel size, outline (px), shadow (dx,dy or -), then any
# further font-baker options. Titles, buttons, prices and the big caption use the display face
# Play Bold (fonts-play); the body texts stay in DejaVu Sans Bold, which reads best small. The low
# copies use half the size, outline and shadow, but never a size under LOW_MIN_SIZE pixels: at
# 14 px the capitals stand 10 px high, readable on the narrowest phone (9 CSS px at 667 wide).
DEJAVU=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
PLAY=/usr/share/fonts/truetype/play/Play-Bold.ttf
LOW_MIN_SIZE=14
FONTS=(
  "buttons    PLAY    34  3  2,2"   # button captions, titles
  "numbers0   PLAY    22  2  -"     # prices on the build and tower menus
  "4          DEJAVU  24  2  -"     # score panel, descriptions, tutorial, info card
  "5          PLAY    48  3  -"     # the large "Tap to continue" caption
  # speech clouds: dark letters with a light outline that keeps them clear of the cloud's edge
  "smalltext  DEJAVU  19  2  -  --fill 1d2327 --outline-colour f4f7fa"
)

# The sizes of the program's icon, as the desktops' icon theme keeps them.
ICON_SIZES=(16 24 32 48 64 128 256)

usage() {
  awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
}
note() { echo "build-content: note: $*"; }
die() {
  echo "build-content: error: $*" >&2
  exit 1
}

while [ $# -gt 0 ]; do
  case "$1" in
    --only)
      [ $# -ge 2 ] || die "--only needs a stage (art, images, fonts, sounds or icons)"
      ONLY="$2"
      shift 2
      ;;
    --only=*) ONLY="${1#--only=}"; shift ;;
    --resources)
      [ $# -ge 2 ] || die "--resources needs a folder"
      RES="$2"
      ICONS="$2/app-icons"
      WEB_ICONS="$2/app-icons/web"
      shift 2
      ;;
    --assets)
      [ $# -ge 2 ] || die "--assets needs a folder"
      ASSETS="$(cd "$2" && pwd)" || die "no folder $2"
      [ "$ASSETS" = "$ROOT/assets" ] || GENERATORS=0
      shift 2
      ;;
    --no-generators) GENERATORS=0; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; die "unknown argument $1" ;;
  esac
done
case "$ONLY" in
  "" | art | images | fonts | sounds | icons) ;;
  *) die "unknown stage '$ONLY' (want art, images, fonts, sounds or icons)" ;;
esac
want() { [ -z "$ONLY" ] || [ "$ONLY" = "$1" ]; }

mkdir -p "$RES"
RES="$(cd "$RES" && pwd)"
export ISLE_RESOURCES="$RES"

# ------------------------------------------------------------------ tools
"$TOOLS/install-deps.sh" content
if ! command -v cmake >/dev/null || ! command -v c++ >/dev/null || ! pkg-config --exists SDL2_ttf; then
  "$TOOLS/install-deps.sh" build
fi
mkdir -p "$BUILD"
# One run at a time: two runs would build the tools and move files over each other.
exec 9>"$BUILD/.build-content.lock"
if ! flock -n 9; then
  echo "build-content: waiting for another run to finish"
  flock 9
fi
if ! cmake -S "$TOOLS" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >"$BUILD/configure.log" 2>&1; then
  cat "$BUILD/configure.log" >&2
  die "cannot configure the tools"
fi
if ! cmake --build "$BUILD" -j "$(nproc)" >"$BUILD/build.log" 2>&1; then
  cat "$BUILD/build.log" >&2
  die "cannot build the tools"
fi
BIN="$BUILD"

STAGE="$(mktemp -d "$BUILD/stage.XXXXXX")"
trap 'rm -rf "$STAGE"' EXIT

# Moves everything made under $STAGE/out into Resources, keeping relative paths.
install_out() {
  local out="$STAGE/out" f
  [ -d "$out" ] || return 0
  while IFS= read -r -d '' f; do
    f="${f#./}"
    mkdir -p "$RES/$(dirname "$f")"
    mv -f "$out/$f" "$RES/$f"
  done < <(cd "$out" && find . -type f -print0 | sort -z)
  rm -rf "$out"
}

has_svg() { [ -d "$1" ] && [ -n "$(find "$1" -name '*.svg' -print -quit)" ]; }

run_generators() {
  local g
  for g in "$TOOLS"/art/*.py; do
    [ -e "$g" ] || continue
    echo "build-content: running ${g#"$ROOT"/}"
    (cd "$ROOT" && PYTHONDONTWRITEBYTECODE=1 python3 "$g") || die "${g#"$ROOT"/} failed"
  done
}

warn_stray_svgs() {
  local f rel s ok
  [ -d "$ASSETS/sprites" ] || return 0
  while IFS= read -r -d '' f; do
    rel="${f#"$ASSETS"/sprites/}"
    ok=0
    for s in "${SHEETS[@]}"; do
      case "$rel" in "$s"/*) ok=1; break ;; esac
    done
    [ "$ok" = 1 ] || note "assets/sprites/$rel is in no sheet folder; ignored"
  done < <(find "$ASSETS/sprites" -name '*.svg' -print0 | sort -z)
}

stage_art() {
  local sheet src
  warn_stray_svgs
  for sheet in "${SHEETS[@]}"; do
    src="$ASSETS/sprites/$sheet"
    if [ ! -d "$src" ]; then
      note "sheet $sheet: assets/sprites/$sheet does not exist yet; skipped"
      continue
    fi
    if ! has_svg "$src"; then
      note "sheet $sheet: no drawings in assets/sprites/$sheet yet; skipped"
      continue
    fi
    python3 "$TOOLS/rasterise.py" sprites "$src" "$STAGE/raster/full/$sheet" "$STAGE/raster/half/$sheet" ||
      die "sheet $sheet: a drawing failed (see above); Resources left as they were"
    "$BIN/atlas-packer" "$STAGE/raster/full/$sheet" "$STAGE/out/plist/$sheet" | sed "s|$STAGE/out/||" ||
      die "sheet $sheet: packing failed; Resources left as they were"
    "$BIN/atlas-packer" "$STAGE/raster/half/$sheet" "$STAGE/out/low/plist/$sheet" | sed "s|$STAGE/out/||" ||
      die "sheet $sheet: packing the half-size copy failed; Resources left as they were"
  done
  install_out
}

stage_images() {
  if has_svg "$ASSETS/images"; then
    python3 "$TOOLS/rasterise.py" images "$ASSETS/images" "$STAGE/out/images" "$STAGE/out/low/images" \
      --convert "$BIN/image-convert" --work "$STAGE/images-work" ||
      die "a picture failed (see above); Resources left as they were"
  else
    note "no drawings in assets/images yet; pictures skipped"
  fi
  "$BIN/image-convert" --solid 1x1 ffffffff "$STAGE/out/images/square.png"
  "$BIN/image-convert" --solid 1x1 ffffffff "$STAGE/out/low/images/square.png"
  install_out
}

stage_fonts() {
  local entry name face size outline shadow extra args
  for entry in "${FONTS[@]}"; do
    read -r name face size outline shadow extra <<<"$entry"
    [ -f "${!face}" ] || die "font $name: ${!face} is missing (tools/install-deps.sh content installs it)"
    args=(--font "${!face}" --size "$size" --outline "$outline")
    [ "$shadow" = - ] || args+=(--shadow "$shadow")
    # shellcheck disable=SC2206 # the extra options are words of the table
    [ -z "$extra" ] || args+=($extra)
    "$BIN/font-baker" "${args[@]}" --out "$STAGE/out/fonts/$name" | sed "s|$STAGE/out/||" ||
      die "font $name failed"
    "$BIN/font-baker" "${args[@]}" --scale 0.5 --min-size "$LOW_MIN_SIZE" --out "$STAGE/out/low/fonts/$name" |
      sed "s|$STAGE/out/||" || die "font $name (low) failed"
  done
  install_out
}

stage_sounds() {
  if [ -f "$TOOLS/make-sounds.sh" ]; then
    echo "build-content: running tools/make-sounds.sh"
    (cd "$ROOT" && LOUDNESS="$BIN/loudness" SOUND_LIKENESS="$BIN/sound-likeness" bash "$TOOLS/make-sounds.sh") || die "tools/make-sounds.sh failed"
  else
    note "tools/make-sounds.sh does not exist yet; sounds skipped"
  fi
}

stage_icons() {
  local src="$ASSETS/icon/isledefence.svg" n
  [ -f "$src" ] || die "${src#"$ROOT"/} does not exist (tools/art/app_icon.py makes it)"
  mkdir -p "$STAGE/icons"
  for n in "${ICON_SIZES[@]}"; do
    rsvg-convert --width "$n" --height "$n" "$src" -o "$STAGE/icons/${n}x${n}.png" ||
      die "the ${n}x${n} icon failed; the icons left as they were"
  done
  # The page's: the home screen's sizes, and the one a phone cuts to its own shape.
  local maskable="$ASSETS/icon/isledefence-maskable.svg"
  [ -f "$maskable" ] || die "${maskable#"$ROOT"/} does not exist (tools/art/app_icon.py makes it)"
  mkdir -p "$STAGE/web-icons"
  for n in 192 512; do
    rsvg-convert --width "$n" --height "$n" "$src" -o "$STAGE/web-icons/icon-$n.png" ||
      die "the page's ${n}x${n} icon failed; the icons left as they were"
  done
  rsvg-convert --width 512 --height 512 "$maskable" -o "$STAGE/web-icons/icon-maskable-512.png" ||
    die "the page's maskable icon failed; the icons left as they were"
  mkdir -p "$ICONS" "$WEB_ICONS"
  mv -f "$STAGE/icons"/*.png "$ICONS"/
  mv -f "$STAGE/web-icons"/*.png "$WEB_ICONS"/
  echo "build-content: icons ${ICON_SIZES[*]} -> ${ICONS#"$ROOT"/}, the page's -> ${WEB_ICONS#"$ROOT"/}"
}

if want art || want images || want icons; then
  if [ "$GENERATORS" = 1 ]; then run_generators; else note "art generators not run; using the SVGs as they are"; fi
fi
if want art; then stage_art; fi
if want images; then stage_images; fi
if want fonts; then stage_fonts; fi
if want sounds; then stage_sounds; fi
if want icons; then stage_icons; fi
echo "build-content: done (${ONLY:-all stages}) -> ${RES#"$ROOT"/}"
