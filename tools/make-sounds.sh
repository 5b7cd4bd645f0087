#!/usr/bin/env bash
# Renders the game's sound effects and music loops from the recipes in assets/sounds/.
#
#   tools/make-sounds.sh              build every effect and both music loops, then check them
#   tools/make-sounds.sh NAME...      build only these (effect names such as button_click, or track0/game0)
#   tools/make-sounds.sh --check      only check the shipped files
#
# Effects: assets/sounds/effects/<name>.sh -> Resources/audio/sounds_ogg/<name>.ogg
# Music:   assets/sounds/music/<name>.py (a score, played with FluidSynth and the General MIDI
#          soundfont) -> Resources/audio/music/<name>.ogg
# Every file is brought to the loudness its category has in assets/sounds/loudness.txt, measured
# by tools/loudness; the check also holds the sounds of assets/sounds/distinct.txt apart with
# tools/sound-likeness, and the loops of assets/sounds/loops.txt meet themselves (tools/loop-seam;
# all three built into build-tools/ unless LOUDNESS, SOUND_LIKENESS and LOOP_SEAM name them).
# Output is byte-identical from run to run: sox runs with repeatable random numbers and no
# dither, and oggenc gets a fixed stream serial number per file. KEEP_WORK=1 keeps the scratch
# folder for a look at the intermediate files.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
src=$root/assets/sounds
fx_dir=$root/Resources/audio/sounds_ogg
music_dir=$root/Resources/audio/music
manifest=${MANIFEST:-$root/assets/content-manifest.txt}
table=$src/loudness.txt    # the loudness of every file, by category
distinct=$src/distinct.txt # the sounds that must be told apart
loops=$src/loops.txt       # the sounds that loop

RATE=44100        # every file, effects and music
QUALITY=4         # oggenc quality
LOOP_QUALITY=6    # for looping effects: less codec noise where the end meets the start
F=(-b 32 -e floating-point)   # intermediate files: 32-bit float WAV

die() { echo "make-sounds: $*" >&2; exit 1; }

need() {
  command -v "$1" >/dev/null 2>&1 ||
    die "'$1' not found; run tools/install-deps.sh content (Debian packages: $2)"
}
need sox "sox libsox-fmt-all"
need oggenc "vorbis-tools"
sox -h 2>/dev/null | grep -qw vorbis ||
  die "sox cannot read Ogg Vorbis; run tools/install-deps.sh content (Debian package: libsox-fmt-all)"

# ---------------------------------------------------------------------------------------------
# Helpers for recipes. Every file is mono float at $RATE unless said otherwise; a recipe runs in
# its own scratch folder, so plain file names are fine.
# ---------------------------------------------------------------------------------------------

# sox with repeatable noise (-R) and no dither (-D). A sample clipped anywhere in the chain means
# the recipe is too hot: that is an error, not a warning.
sx() {
  local log
  if ! log=$(sox -R -D -V2 "$@" 2>&1); then
    printf 'sox %s\n%s\n' "$*" "$log" >&2
    return 1
  fi
  if [[ $log == *clipped* ]]; then
    printf 'sox clipped samples (lower a gain): sox %s\n%s\n' "$*" "$log" >&2
    return 1
  fi
  [[ -z $log ]] || printf 'sox %s\n%s\n' "$*" "$log" >&2
}

# gen OUT EFFECT...: synthesise from nothing, e.g. gen a.wav synth 0.2 sine 440 fade l 0 -0 0.2
gen() { local out=$1; shift; sx -r "$RATE" -n -c 1 "${F[@]}" "$out" "$@"; }

# partials OUT SECONDS TYPE "ITEM..." EFFECT...: a sum of waveforms, one per ITEM, written
# [TYPE=]FREQ[@WEIGHT]; FREQ may be a sweep as synth takes it (900/300), TYPE defaults to the
# third argument, WEIGHT to 1. The weights are scaled to add up to 1 and the sum sits at half
# scale, so that filters after it have headroom.
#   partials bell.wav 0.4 sine "1046@1 2093@0.4 square=523@0.1" fade l 0 -0 0.4
partials() {
  local out=$1 len=$2 type=$3 items=$4; shift 4
  local syn=() gains=() item t f w n=0 sum
  for item in $items; do
    t=$type; f=$item; w=1
    [[ $f == *=* ]] && { t=${f%%=*}; f=${f#*=}; }
    [[ $f == *@* ]] && { w=${f#*@}; f=${f%%@*}; }
    syn+=("$t" "$f"); gains+=("$w"); n=$((n + 1))
  done
  sum=$(printf '%s\n' "${gains[@]}" | awk '{ s += $1 } END { print s }')
  local remix="" i
  for i in "${!gains[@]}"; do
    remix+="${remix:+,}$((i + 1))v$(awk -v w="${gains[i]}" -v s="$sum" 'BEGIN { printf "%.6f", w / s }')"
  done
  sx -r "$RATE" -c "$n" -n "${F[@]}" "$out" synth "$len" "${syn[@]}" remix "$remix" vol 0.5 "$@"
}

# decay SECONDS DB: effect words that make a sound of that length die away evenly (in dB) by DB
# over its length, e.g. gen a.wav synth 1 whitenoise vol 0.5 $(decay 1 40). For a decay to
# silence, "fade l 0 -0 SECONDS" (100 dB over the fade) does the same more steeply.
decay() { awk -v l="$1" -v db="$2" 'BEGIN { printf "synth %s exp amod %.6f 0 0 0 %.4f", l, 1 / l, db / 2 }'; }

# fx IN OUT EFFECT...: run effects over a file
fx() { local in=$1 out=$2; shift 2; sx "$in" "${F[@]}" "$out" "$@"; }

# mix [-u] OUT IN[:GAIN[:DELAY]]...: sum files, each with a gain (default 1) and a start delay in
# seconds (default 0). The gains keep their ratios but are scaled down when they add up past 1,
# so a mix of loud layers never clips; -u keeps the gains as given (for a row of hits that do not
# overlap). The final level is set when the effect is finished anyway.
mix() {
  local scale=1
  [[ $1 == -u ]] && { scale=0; shift; }
  local out=$1; shift
  local layers=("$@") total args=() i=0 layer file gain delay
  total=$(printf '%s\n' "${layers[@]}" | awk -F: -v sc="$scale" '{ g = ($2 == "" ? 1 : $2); s += (g < 0 ? -g : g) } END { print (sc ? s : 1) }')
  for layer in "${layers[@]}"; do
    IFS=: read -r file gain delay <<<"$layer"
    gain=$(awk -v g="${gain:-1}" -v t="$total" 'BEGIN { printf "%.6f", (t > 1 ? g / t : g) }')
    if [[ -n ${delay:-} && $delay != 0 ]]; then
      sx "$file" "${F[@]}" ".mix$i.wav" pad "$delay"
      file=.mix$i.wav
    fi
    args+=(-v "$gain" "$file")
    i=$((i + 1))
  done
  if (( ${#layers[@]} == 1 )); then sx "${args[@]}" "${F[@]}" "$out"
  else sx -m "${args[@]}" "${F[@]}" "$out"; fi
  rm -f .mix*.wav
}

# concat OUT IN...: play files one after the other
concat() { local out=$1; shift; sx "$@" "${F[@]}" "$out"; }

# samples SECONDS: the length in whole samples
samples() { awk -v s="$1" -v r="$RATE" 'BEGIN { printf "%d", s * r + 0.5 }'; }

# periodic BASE OUT EFFECT...: BASE is one period of a loop. The effects (filters, drive, echo,
# reverb: anything that keeps the length) run as if BASE had been playing for ever, so OUT has
# the same length and loops without a seam. Build BASE from whole cycles (frequencies and
# modulation rates that fit the period a whole number of times) and white noise only: coloured
# noise drifts, so its end does not meet its start; colour it here with filters instead.
periodic() {
  local base=$1 out=$2; shift 2
  local n; n=$(sox --i -s "$base")
  sx "$base" "$base" "$base" "${F[@]}" .periodic-in.wav "$@"
  sx .periodic-in.wav "${F[@]}" "$out" trim "${n}s" "${n}s"
  rm -f .periodic-in.wav
}

# fold IN OUT SECONDS: cut IN to one period and add what rings on past it onto its start, so
# that a hit near the end of a loop carries on at the beginning.
fold() {
  local in=$1 out=$2 n len
  n=$(samples "$3"); len=$(sox --i -s "$in")
  if (( len < n )); then
    sx "$in" "${F[@]}" "$out" pad 0 "$((n - len))s"
    return
  elif (( len == n )); then
    cp "$in" "$out"
    return
  fi
  sx "$in" "${F[@]}" .fold-head.wav trim 0 "${n}s"
  sx "$in" "${F[@]}" .fold-tail.wav trim "${n}s"
  sx -m -v 1 .fold-head.wav -v 1 .fold-tail.wav "${F[@]}" "$out"
}

# The General MIDI soundfont the music and some effects are played with (Debian's
# fluid-soundfont-gm), and FluidSynth run so that the same notes give the same samples: no dither
# (float output), one thread, its own reverb and chorus off unless asked for.
SOUNDFONT=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
need_fluidsynth() {
  need fluidsynth "fluidsynth fluid-soundfont-gm"
  [[ -f $SOUNDFONT ]] || die "no soundfont at $SOUNDFONT; run tools/install-deps.sh content (Debian package: fluid-soundfont-gm)"
}

# synth_midi MID OUT [FLUIDSYNTH_OPTION...]: the MIDI file played through the soundfont into a
# stereo float WAV at $RATE, to its last echo
synth_midi() {
  local mid=$1 out=$2; shift 2
  need_fluidsynth
  fluidsynth -q -n -i -r "$RATE" -O float -T raw -E little -o synth.cpu-cores=1 -g 0.6 "$@" \
    -F .synth.f32 "$SOUNDFONT" "$mid" >/dev/null 2>fluidsynth.log ||
    { cat fluidsynth.log >&2; return 1; }
  sx -t f32 -r "$RATE" -c 2 .synth.f32 "${F[@]}" "$out"
  rm -f .synth.f32 fluidsynth.log
}

# gm OUT SECONDS EVENT...: instruments or percussion of the soundfont, dry and mono, exactly
# SECONDS long. An EVENT is PROGRAM:NOTE:VELOCITY:START:LENGTH (General MIDI program 0..127 or
# "drum", MIDI note number, velocity 1..127, start and length in seconds), e.g. a timpani stroke
# "47:38:110:0:0.5" or a crash cymbal "drum:49:100:0.1:1".
gm() {
  local out=$1 len=$2; shift 2
  python3 "$root/tools/music/hits.py" .gm.mid 60 "$@" || return 1
  synth_midi .gm.mid .gm-raw.wav -R 0 -C 0
  local n; n=$(samples "$len")
  sx .gm-raw.wav "${F[@]}" .gm-mono.wav remix - vol 0.7
  local have; have=$(sox --i -s .gm-mono.wav)
  if (( have < n )); then sx .gm-mono.wav "${F[@]}" "$out" pad 0 "$((n - have))s"
  else sx .gm-mono.wav "${F[@]}" "$out" trim 0 "${n}s"; fi
  rm -f .gm.mid .gm-raw.wav .gm-mono.wav
}

# ---------------------------------------------------------------------------------------------
# Encoding
# ---------------------------------------------------------------------------------------------

# encode WAV DEST KEY [QUALITY]: Ogg Vorbis with a serial number fixed by KEY, written beside DEST
# and then moved over it, so a failure never leaves a half file
encode() {
  local wav=$1 dest=$2 key=$3 q=${4:-$QUALITY} part serial want got
  part="$(dirname "$dest")/.$(basename "$dest" .ogg).part.ogg"
  serial=$(printf '%s' "$key" | cksum | awk '{ print $1 % 2147483647 + 1 }')
  if ! oggenc -Q -q "$q" --serial "$serial" -o "$part" "$wav" 2>oggenc.log; then
    cat oggenc.log >&2; rm -f "$part"; return 1
  fi
  want=$(sox --i -s "$wav"); got=$(sox --i -s "$part")
  if [[ $want != "$got" ]]; then
    echo "encoded $got samples instead of $want" >&2; rm -f "$part"; return 1
  fi
  mv -f "$part" "$dest"
}

# normalise IN OUT LUFS CEILING [--no-limit]: IN at that loudness with no sample above CEILING
# dBFS, as 24-bit WAV. Loops and music are only scaled (a limiter would break their seams and their
# dynamics): one too spiky to fit is an error.
normalise() {
  local in=$1 out=$2 lufs=$3 ceiling=$4 limit=${5:-} ch
  ch=$(sox --i -c "$in")
  sox -D "$in" -t f32 - | "$loudness" --normalise "$lufs" "$ceiling" $limit "$RATE" "$ch" >level.f32
  sx -t f32 -r "$RATE" -c "$ch" level.f32 -b 24 -e signed-integer "$out"
  rm -f level.f32
}

# level_and_encode WAV DEST AUDIO_PATH QUALITY [--no-limit]: WAV brought to the loudness of its
# category in the loudness table (AUDIO_PATH is its path below Resources/audio/), its peaks a
# decibel under the table's ceiling, then encoded. What counts is the decoded file: when the codec
# pushes a transient over the ceiling, the room grows by the overshoot, and when it moves the
# loudness by more than a quarter of a decibel, the aim moves the other way; then the file is made
# again.
level_and_encode() {
  local wav=$1 dest=$2 path=$3 q=$4 limit=${5:-} target ceiling aim room=1 lufs peak round
  read -r target ceiling _ < <("$loudness" --table "$table" --target "$path")
  aim=$target
  for round in 1 2 3 4; do
    normalise "$wav" leveled.wav "$aim" "$(awk -v c="$ceiling" -v r="$room" 'BEGIN { print c - r }')" $limit
    encode leveled.wav "$dest" "$(basename "$dest" .ogg)" "$q"
    rm -f leveled.wav
    read -r lufs peak _ < <("$loudness" "$dest")
    if awk -v p="$peak" -v c="$ceiling" 'BEGIN { exit !(p > c) }'; then
      room=$(awk -v r="$room" -v p="$peak" -v c="$ceiling" 'BEGIN { print r + p - c + 0.3 }')
      echo "  the codec's peak is $peak dBFS: again with $room dB of room" >&2
    elif awk -v l="$lufs" -v t="$target" 'BEGIN { d = l - t; exit !(d > 0.25 || d < -0.25) }'; then
      aim=$(awk -v a="$aim" -v l="$lufs" -v t="$target" 'BEGIN { print a + t - l }')
      echo "  the codec moved it to $lufs LUFS: again aiming at $aim" >&2
    else
      return 0
    fi
  done
  echo "$dest: the encoded file stays off its loudness or over its ceiling ($lufs LUFS, peak $peak dBFS)" >&2
  return 1
}

# Finishes a recipe's out.wav: mono, short fades at both ends (not for loops: their ends meet
# each other), brought to its loudness, then Ogg.
finish_effect() {
  local name=$1 chain=()
  [[ -s out.wav ]] || { echo "the recipe wrote no out.wav" >&2; return 1; }
  (( $(sox --i -c out.wav) == 1 )) || chain+=(remix -)
  (( LOOP )) || chain+=(fade q "$FADE_IN" -0 "$FADE_OUT")
  if (( ${#chain[@]} )); then sx out.wav "${F[@]}" shaped.wav "${chain[@]}"; else cp out.wav shaped.wav; fi
  if (( LOOP )); then
    level_and_encode shaped.wav "$fx_dir/$name.ogg" "sounds_ogg/$name.ogg" "$LOOP_QUALITY" --no-limit
  else
    level_and_encode shaped.wav "$fx_dir/$name.ogg" "sounds_ogg/$name.ogg" "$QUALITY"
  fi
}

# ---------------------------------------------------------------------------------------------
# Music: a score (assets/sounds/music/<name>.py, written with tools/music/score.py) becomes a MIDI
# file, which FluidSynth plays through the General MIDI soundfont with its reverb and chorus. The
# loop is the score's whole bars exactly: what rings on past the end (the last chord, the reverb)
# is folded onto the start, so the loop is the steady state of the track played over and over.
# ---------------------------------------------------------------------------------------------

# score_info SCORE MID: writes the MIDI file and prints "samples N bars B repeated R"
score_info() { python3 "$root/tools/music/score2midi.py" "$1" "$2"; }

render_score() {
  local score=$1 name=$2 info n bars repeated
  info=$(score_info "$score" song.mid) || return 1
  read -r _ n _ bars _ repeated <<<"$info"
  synth_midi song.mid played.wav -R 1 -C 1 -o synth.reverb.room-size=0.6 -o synth.reverb.level=0.7
  fold played.wav dry.wav "$(awk -v n="$n" -v r="$RATE" 'BEGIN { printf "%.9f", n / r }')"
  (( $(sox --i -s dry.wav) == n )) || { echo "$score: the loop is not $n samples long" >&2; return 1; }
  echo "  $name: $bars bars, $n samples; in the score $repeated bars share 85 % of their notes with another" >&2
  level_and_encode dry.wav "$music_dir/$name.ogg" "music/$name.ogg" "$QUALITY" --no-limit
  echo "  $name: $("$likeness" --bars "$(awk -v n="$n" -v b="$bars" -v r="$RATE" 'BEGIN { printf "%.9f", n / b / r }')" \
    "$music_dir/$name.ogg" | sed 's/  .*//')" >&2
}

# ---------------------------------------------------------------------------------------------
# Driver
# ---------------------------------------------------------------------------------------------

# run_recipe NAME KIND: build one effect or music loop in a subshell of its own; a failing recipe
# stops the run with its name, and the files finished before it stay in place
run_recipe() {
  local name=$1 kind=$2 dir=$work/$1 rc
  mkdir -p "$dir"
  set +e
  (
    set -euo pipefail
    cd "$dir"
    if [[ $kind == effect ]]; then
      LOOP=0 FADE_IN=0.002 FADE_OUT=0.010
      # shellcheck source=/dev/null
      source "$src/kit.sh"
      # shellcheck source=/dev/null
      source "$src/effects/$name.sh"
      finish_effect "$name"
    else
      render_score "$src/music/$name.py" "$name"
    fi
  )
  rc=$?
  set -e
  (( rc == 0 )) || die "recipe '$name' failed (see the messages above); files built before it are kept"
  [[ ${KEEP_WORK:-0} == 1 ]] || rm -rf "$dir"
}

# ---------------------------------------------------------------------------------------------
# Checks: every sound the manifest names exists and reads, nothing clips, loops meet themselves
# ---------------------------------------------------------------------------------------------

is_loop() {   # NAME KIND
  [[ $2 == music ]] && return 0
  grep -Eq '^[[:space:]]*LOOP=1' "$src/effects/$1.sh"
}

check() {
  local bad=0 path name kind file secs peak jump line
  if [[ -f $manifest ]]; then
    while read -r kind path _; do
      [[ -f $root/Resources/$path ]] || { echo "missing: Resources/$path"; bad=1; }
    done < <(grep -E '^(sound|music)[[:space:]]' "$manifest")
    for name in "${effects[@]}"; do
      grep -q "audio/sounds_ogg/$name.ogg" "$manifest" || echo "note: effect $name is not in the manifest"
    done
  else
    echo "(no manifest at $manifest: only the recipes are checked)"
  fi
  printf '%-40s %8s %8s %6s %s\n' file seconds peak-dB loop wrap-jump
  for name in "${effects[@]}" "${tracks[@]}"; do
    if [[ -f $src/effects/$name.sh ]]; then file=$fx_dir/$name.ogg; kind=effect; else file=$music_dir/$name.ogg; kind=music; fi
    [[ -f $file ]] || { echo "missing: $file"; bad=1; continue; }
    if ! secs=$(sox --i -D "$file" 2>/dev/null); then echo "unreadable: $file"; bad=1; continue; fi
    peak=$(sox "$file" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
    line=$(printf '%-40s %8.3f %8s' "${file#"$root"/Resources/}" "$secs" "$peak")
    if [[ $kind == music ]]; then
      local want got
      want=$(score_info "$src/music/$name.py" /dev/null | awk '{ print $2 }')
      got=$(sox --i -s "$file")
      [[ $want == "$got" ]] || { echo "  ^ $got samples, the score makes $want (whole bars)"; bad=1; }
    fi
    if is_loop "$name" "$kind"; then
      jump=$("$seam" "$file" | awk '{ print $1 }')
      printf '%s %6s %s\n' "$line" yes "$jump"
      awk -v j="$jump" 'BEGIN { exit !(j > 1) }' && { echo "  ^ the loop does not meet itself"; bad=1; }
    else
      printf '%s\n' "$line"
    fi
    awk -v p="$peak" 'BEGIN { exit !(p > -0.1) }' && { echo "  ^ peak too close to full scale"; bad=1; }
  done
  echo
  "$loudness" --table "$table" --check "$root/Resources/audio" || bad=1
  echo
  "$likeness" --check "$distinct" "$root/Resources/audio" || bad=1
  echo
  local seams; seams=$("$seam" --check "$loops" "$root/Resources/audio") || bad=1
  printf '%s\n' "$seams"
  for name in "${effects[@]}"; do
    if is_loop "$name" effect && ! grep -q "^sounds_ogg/$name.ogg " <<<"$seams"; then
      echo "  ^ $name loops (LOOP=1) but $loops does not name it"; bad=1
    fi
  done
  (( bad == 0 )) || die "check failed"
  echo "all sound files present and sound"
}

loudness=${LOUDNESS:-} likeness=${SOUND_LIKENESS:-} seam=${LOOP_SEAM:-}
if [[ -z $loudness || -z $likeness || -z $seam ]]; then
  loudness=${loudness:-$root/build-tools/loudness} likeness=${likeness:-$root/build-tools/sound-likeness}
  seam=${seam:-$root/build-tools/loop-seam}
  { cmake -S "$root/tools" -B "$root/build-tools" -DCMAKE_BUILD_TYPE=Release &&
    cmake --build "$root/build-tools" --target loudness sound-likeness loop-seam; } >/dev/null ||
    die "cannot build tools/loudness, tools/sound-likeness and tools/loop-seam (run tools/install-deps.sh build)"
fi

mapfile -t effects < <(cd "$src/effects" && ls -- *.sh | sed 's/\.sh$//' | LC_ALL=C sort)
mapfile -t tracks < <(cd "$src/music" && ls -- *.py | sed 's/\.py$//' | LC_ALL=C sort)

case ${1:-} in
  --check) check; exit 0 ;;
  -h|--help) sed -n '2,16p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac

mkdir -p "$fx_dir" "$music_dir"
work=$(mktemp -d "${TMPDIR:-/tmp}/make-sounds.XXXXXX")
if [[ ${KEEP_WORK:-0} == 1 ]]; then echo "scratch: $work" >&2; else trap 'rm -rf "$work"' EXIT; fi

want=("$@")
(( ${#want[@]} )) || want=("${effects[@]}" "${tracks[@]}")
for name in "${want[@]}"; do
  if [[ -f $src/effects/$name.sh ]]; then run_recipe "$name" effect
  elif [[ -f $src/music/$name.py ]]; then run_recipe "$name" music
  else die "no recipe named '$name' in $src/effects or $src/music"; fi
done
(( $# )) || check
