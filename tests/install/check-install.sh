#!/usr/bin/env bash
# Installs the built game the two ways a player gets it and runs the installed program from
# another folder, with no way back to the build or source tree but its own location.
#
#   check-install.sh prefix BUILD_DIR   cmake --install into a temporary prefix, which is then
#                                       moved elsewhere before the game runs
#   check-install.sh deb BUILD_DIR      cpack -G DEB, the package's contents unpacked and run
#
# Both check the layout (games/, share/games/isledefence/, the desktop entry, the icons in every
# size, the AppStream metadata) and that the program reads its files from beside itself.
set -euo pipefail

mode=${1:-}
build=$(cd "${2:?usage: $0 prefix|deb BUILD_DIR}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/isle-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-install: $*" >&2
  exit 1
}

case "$mode" in
  prefix)
    cmake --install "$build" --prefix "$work/first" >"$work/install.log" || {
      cat "$work/install.log" >&2
      fail "cmake --install failed"
    }
    # Moved after installing: the program must not depend on where it was installed to.
    mv "$work/first" "$work/moved"
    root="$work/moved"
    ;;
  deb)
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1 || {
      cat "$work/cpack.log" >&2
      fail "cpack -G DEB failed"
    }
    debs=("$work"/pkg/isledefence_*.deb)
    [ -f "${debs[0]}" ] || fail "cpack made no isledefence_*.deb"
    deb=${debs[0]}
    [ "$(dpkg-deb -f "$deb" Package)" = isledefence ] || fail "the package is not named isledefence"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
    for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpugixml1v5; do
      dpkg-deb -f "$deb" Depends | grep -q "\b$lib\b" || fail "the package does not depend on $lib"
    done
    dpkg-deb -x "$deb" "$work/root"
    root="$work/root/usr"
    ;;
  *)
    fail "usage: $0 prefix|deb BUILD_DIR"
    ;;
esac

# ---------------------------------------------------------------- the layout
[ -x "$root/games/isledefence" ] || fail "no program at games/isledefence"
data="$root/share/games/isledefence"
for f in lang/lang.xml ini/creeps.xml plist/interface.plist fonts/buttons.fnt low/plist/interface.plist; do
  [ -f "$data/$f" ] || fail "share/games/isledefence/$f is missing"
done
desktop=$(find "$root/share/applications" -name '*.desktop' -print -quit 2>/dev/null)
[ -n "$desktop" ] || fail "no desktop entry under share/applications"
metainfo=$(find "$root/share/metainfo" -name '*.metainfo.xml' -print -quit 2>/dev/null)
[ -n "$metainfo" ] || fail "no AppStream metadata under share/metainfo"
[ "$(basename "$metainfo" .metainfo.xml)" = "$(basename "$desktop" .desktop)" ] ||
  fail "the metadata and the desktop entry are not named alike"
grep -q '^Icon=isledefence$' "$desktop" || fail "the desktop entry does not name the isledefence icon"
grep -q '^Exec=isledefence' "$desktop" || fail "the desktop entry does not start isledefence"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" || {
  cat "$work/appstream.log" >&2
  fail "the AppStream metadata is not valid"
}
for size in 16 24 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/isledefence.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header's width and height.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
[ -f "$root/share/icons/hicolor/scalable/apps/isledefence.svg" ] || fail "no scalable icon"

# ---------------------------------------------------------------- the installed game runs
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/games/isledefence" --headless --frames 45 --verbose \
  --data-dir "$work/data" --screenshot "$work/shot.png" >"$work/run.log" 2>&1 || {
  tail -20 "$work/run.log" >&2
  fail "the installed game did not run"
}
expected=$(cd "$data" && pwd -P)
grep -qF "The game's files: $expected" "$work/run.log" || {
  grep -m1 "The game's files" "$work/run.log" >&2 || true
  fail "the installed game did not read its files from $expected"
}
[ -s "$work/shot.png" ] || fail "the installed game drew no picture"
echo "check-install: $mode: installed, laid out and run from $(basename "$work")/elsewhere"
