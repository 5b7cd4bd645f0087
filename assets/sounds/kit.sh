# Building blocks shared by the effect recipes (effects/*.sh). Sourced by tools/make-sounds.sh
# after its own helpers (gen, fx, mix, partials, decay, periodic, fold, gm, ...); see README.md.
# Each block writes one mono file and cleans up its own scratch files (named .<block>-*.wav).

# mul A B: A times B, for frequencies and times
mul() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a * b }'; }

# noise OUT SECONDS OFFSET EFFECT...: white noise taken OFFSET seconds into the repeatable noise
# (every sox run starts the same sequence, so two layers or variants that should not sound
# alike take different offsets), at half scale so that filters after it have headroom
noise() {
  local out=$1 len=$2 off=$3; shift 3
  gen "$out" synth "$(awk -v a="$len" -v b="$off" 'BEGIN { print a + b + 0.01 }')" whitenoise vol 0.5 trim "$off" "$len" "$@"
}

# thump OUT SECONDS HI LO: a low body blow, a sine falling from HI to LO Hz that dies away
thump() { gen "$1" synth "$2" sine "$3/$4" vol 0.5 fade q 0.004 fade l 0 -0 "$2"; }

# bell OUT SECONDS FREQ: struck glass or light metal, a fundamental and two bright partials
bell() {
  local f=$3
  partials "$1" "$2" sine "$f@1 $(mul "$f" 2)@0.35 $(mul "$f" 3.01)@0.12" fade l 0.002 -0 "$2"
}

# coin OUT FREQ [SECONDS]: a small coin ping, bright and inharmonic
coin() {
  local f=$2 len=${3:-0.3}
  partials "$1" "$len" sine "$f@1 $(mul "$f" 1.51)@0.55 $(mul "$f" 2.38)@0.3 $(mul "$f" 3.22)@0.12" \
    fade l 0.001 -0 "$len"
}

# clank OUT SECONDS FREQ: a struck steel part, partials far from harmonic, the high ones dying
# first, with a dull knock at the start
clank() {
  local f=$3 len=$2
  partials .clank-a.wav "$len" sine "$f@1 $(mul "$f" 2.76)@0.5" fade l 0.001 -0 "$len"
  partials .clank-b.wav "$(mul "$len" 0.5)" sine "$(mul "$f" 5.40)@0.5 $(mul "$f" 8.93)@0.25" \
    fade l 0.001 -0 "$(mul "$len" 0.5)"
  noise .clank-c.wav 0.02 1.3 bandpass "$(mul "$f" 2)" 1o fade l 0 -0 0.02
  mix "$1" .clank-a.wav:1 .clank-b.wav:0.5 .clank-c.wav:0.6
  rm -f .clank-*.wav
}

# click OUT FREQ [SECONDS] [OFFSET]: a mechanical click, a snap of noise in a band at FREQ and a
# short ping
click() {
  local f=$2 len=${3:-0.03} off=${4:-0.7}
  noise .click-a.wav "$len" "$off" bandpass "$f" 1.2o fade l 0 -0 "$len"
  partials .click-b.wav "$len" sine "$(mul "$f" 0.8)@1 $(mul "$f" 1.7)@0.5" fade l 0 -0 "$(mul "$len" 0.6)"
  mix "$1" .click-a.wav:1 .click-b.wav:0.35
  rm -f .click-*.wav
}

# buzz OUT SECONDS FREQ: a soft "no" buzz, two detuned squares through a dark filter
buzz() {
  local f=$3
  partials "$1" "$2" square "$f@1 $(mul "$f" 1.06)@0.8" lowpass 700 lowpass 900 vol 0.8 fade h 0.015 -0 0.05
}

# brass OUT SECONDS FREQ [CUTOFF] [ATTACK] [END_FREQ]: a brass note, three slightly detuned saws
# through a warm filter, a soft attack and a short release; with END_FREQ the note slides there
brass() {
  local f=$3 cut=${4:-2400} att=${5:-0.025} e=${6:-} v1 v2 v3
  v1=$f v2=$(mul "$f" 1.004) v3=$(mul "$f" 0.997)
  if [[ -n $e ]]; then v1+=":$e" v2+=":$(mul "$e" 1.004)" v3+=":$(mul "$e" 0.997)"; fi
  partials "$1" "$2" sawtooth "$v1@1 $v2@0.8 $v3@0.6" \
    lowpass "$cut" lowpass "$(mul "$cut" 1.6)" vol 0.8 fade q "$att" -0 0.06
}

# whoosh OUT SECONDS LOW HIGH OFFSET: air rushing past, a band of noise that sweeps from LOW to
# HIGH Hz (six overlapping bands, each swelling in and out in turn)
whoosh() {
  local out=$1 len=$2 lo=$3 hi=$4 off=$5 k f t w layers=()
  w=$(awk -v l="$len" 'BEGIN { printf "%.4f", l / 3 }')
  for k in 0 1 2 3 4 5; do
    f=$(awk -v a="$lo" -v b="$hi" -v k="$k" 'BEGIN { printf "%.1f", a * exp(log(b / a) * k / 5) }')
    t=$(awk -v l="$len" -v w="$w" -v k="$k" 'BEGIN { printf "%.4f", (l - w) * k / 5 }')
    noise ".whoosh-$k.wav" "$w" "$(mul "$off" $((k + 1)))" bandpass "$f" 0.8o bandpass "$f" 1o fade h "$(mul "$w" 0.49)" -0 "$(mul "$w" 0.49)"
    layers+=(".whoosh-$k.wav:1:$t")
  done
  mix -u "$out" "${layers[@]}"
  rm -f .whoosh-*.wav
}

# explosion OUT SECONDS BOOM_HI BOOM_LO CUTOFF OFFSET: a blast, a falling low boom, a roar of
# dark noise dying over the length and a bright crack at the start, driven hard
explosion() {
  local out=$1 len=$2
  thump .expl-boom.wav "$len" "$3" "$4"
  noise .expl-roar.wav "$len" "$6" lowpass "$5" lowpass "$5" $(decay "$len" 55)
  noise .expl-crack.wav 0.07 "$(mul "$6" 1.7)" highpass 1500 fade l 0 -0 0.07
  mix .expl-mix.wav .expl-boom.wav:0.9 .expl-roar.wav:1.3 .expl-crack.wav:0.35
  fx .expl-mix.wav "$out" overdrive 12 10 vol 0.9
  rm -f .expl-*.wav
}

# step OUT BODY_HZ CRUNCH_HZ OFFSET [SECONDS]: one boot on gravel, a soft heel blow and a crunch of
# band-passed noise
step() {
  local len=${5:-0.11}
  thump .step-heel.wav 0.05 "$(mul "$2" 1.5)" "$2"
  noise .step-crunch.wav "$len" "$4" bandpass "$3" 1.5o $(decay "$len" 45) fade t 0.004 -0 0.02
  mix "$1" .step-heel.wav:0.8 .step-crunch.wav:1
  rm -f .step-*.wav
}

# march OUT PERIOD STEPS BODY_HZ CRUNCH_HZ OFFSET [KIT_HZ]: a loop of PERIOD seconds with STEPS
# even footsteps of a small squad (a second, quieter soldier a little behind), each step a fresh
# piece of noise and left and right feet a little apart in tone, with a soft rattle of kit
march() {
  local out=$1 period=$2 steps=$3 body=$4 crunch=$5 off=$6 kit=${7:-3120} k t layers=()
  for (( k = 0; k < steps; k++ )); do
    t=$(awk -v p="$period" -v n="$steps" -v k="$k" 'BEGIN { printf "%.5f", p * k / n }')
    step ".march-a$k.wav" "$(mul "$body" $(( k % 2 ? 104 : 96 ))e-2)" "$(mul "$crunch" $(( k % 2 ? 110 : 92 ))e-2)" "$(mul "$off" $((k + 2)))"
    step ".march-b$k.wav" "$body" "$(mul "$crunch" 1.2)" "$(mul "$off" $((k + 9)))" 0.09
    partials ".march-c$k.wav" 0.05 sine "$kit@1 $(mul "$kit" 1.43)@0.6 $(mul "$kit" 1.68)@0.3" fade l 0 -0 0.05
    layers+=(".march-a$k.wav:1:$t" ".march-b$k.wav:0.45:$(awk -v t="$t" 'BEGIN { print t + 0.035 }')"
            ".march-c$k.wav:0.06:$(awk -v t="$t" 'BEGIN { print t + 0.09 }')")
  done
  mix -u .march-row.wav "${layers[@]}"
  fold .march-row.wav .march-base.wav "$period"
  periodic .march-base.wav "$out" highpass 60 reverb 15 50 30
  rm -f .march-*.wav
}

# The loops below are built for a PERIOD in seconds; every frequency and modulation rate given to
# them must fit the period a whole number of times (with a 2 s period: multiples of 0.5 Hz).

# engine OUT PERIOD FIRING_HZ CUTOFF DRIVE: a running engine, a saw at the firing rate beating
# slowly against a twin, a half-rate growl, driven and filtered dark, over a road rumble that
# shakes with the firing
engine() {
  local out=$1 p=$2 f=$3 cut=$4 drive=$5 half twin
  half=$(mul "$f" 0.5); twin=$(awk -v f="$f" -v p="$p" 'BEGIN { print f + 1 / p }')
  partials .engine-tone.wav "$p" sawtooth "$f@1 $twin@0.7 square=$half@0.45"
  periodic .engine-tone.wav .engine-body.wav lowpass "$cut" lowpass "$cut" overdrive "$drive" 20 vol 0.7 tremolo "$half" 35
  gen .engine-noise.wav synth "$p" whitenoise vol 0.5
  periodic .engine-noise.wav .engine-road.wav lowpass 500 lowpass 700 highpass 40 tremolo "$half" 60
  mix "$out" .engine-body.wav:1 .engine-road.wav:0.5
  rm -f .engine-*.wav
}

# tracks OUT PERIOD COUNT FREQ: caterpillar tracks, COUNT metal clacks a period from three links
# of slightly different ring, every third one harder
tracks() {
  local out=$1 p=$2 count=$3 f=$4 k t layers=()
  clank .tracks-0.wav 0.06 "$f"
  clank .tracks-1.wav 0.06 "$(mul "$f" 1.12)"
  clank .tracks-2.wav 0.05 "$(mul "$f" 0.91)"
  for (( k = 0; k < count; k++ )); do
    t=$(awk -v p="$p" -v n="$count" -v k="$k" 'BEGIN { printf "%.5f", p * k / n }')
    layers+=(".tracks-$((k % 3)).wav:$(( k % 3 ? 6 : 10 ))e-1:$t")
  done
  mix -u .tracks-row.wav "${layers[@]}"
  fold .tracks-row.wav .tracks-base.wav "$p"
  periodic .tracks-base.wav "$out" highpass 250 lowpass 6000 reverb 10 50 20
  rm -f .tracks-*.wav
}

# rotor OUT PERIOD BLADE_HZ CUTOFF WHINE_HZ: a helicopter, a thump of air at every blade pass,
# a low beat under it, a swish of the blade tips and the turbine's whine
rotor() {
  local out=$1 p=$2 r=$3 cut=$4 whine=$5
  gen .rotor-air.wav synth "$p" whitenoise vol 0.5 synth "$p" exp amod "$r" 0 0 4 22
  periodic .rotor-air.wav .rotor-thump.wav lowpass "$cut" lowpass "$cut" highpass 35 overdrive 8 20
  gen .rotor-beat.wav synth "$p" sine "$(mul "$r" 8)" vol 0.5 synth "$p" exp amod "$r" 0 0 6 18
  gen .rotor-tip.wav synth "$p" whitenoise vol 0.5 synth "$p" exp amod "$r" 0 50 30 8
  periodic .rotor-tip.wav .rotor-swish.wav bandpass 2500 1o
  partials .rotor-whine.wav "$p" sine "$whine@1 $(awk -v w="$whine" -v p="$p" 'BEGIN { print w + 2 / p }')@0.6"
  mix "$out" .rotor-thump.wav:1 .rotor-beat.wav:0.5 .rotor-swish.wav:0.15 .rotor-whine.wav:0.025
  rm -f .rotor-*.wav
}

# turbine OUT PERIOD WHINE_HZ: a gas turbine, a steady whine beating slowly against its twin, its
# octave, and a hiss of rushing air
turbine() {
  local out=$1 p=$2 w=$3
  partials .turbine-tone.wav "$p" sine "$w@1 $(awk -v w="$w" -v p="$p" 'BEGIN { print w + 1 / p }')@0.6 $(mul "$w" 2)@0.2"
  gen .turbine-air.wav synth "$p" whitenoise vol 0.5
  periodic .turbine-air.wav .turbine-hiss.wav highpass 1800 lowpass 7000 highpass 1800
  mix "$out" .turbine-tone.wav:0.6 .turbine-hiss.wav:0.4
  rm -f .turbine-*.wav
}

# knock OUT PERIOD RATE_HZ BAND_HZ: a hard tick of band-passed noise RATE times a second (a
# diesel's injectors, a two-stroke's rattle, a tail rotor's buzz)
knock() {
  local out=$1 p=$2 r=$3 band=$4
  gen .knock-raw.wav synth "$p" whitenoise vol 0.5 synth "$p" exp amod "$r" 0 0 3 30
  periodic .knock-raw.wav "$out" bandpass "$band" 1o
  rm -f .knock-*.wav
}

# gm_loop OUT PERIOD EVENT...: soundfont hits (see gm) placed along one period of a loop, what
# rings past the end folded onto the start
gm_loop() {
  local out=$1 p=$2; shift 2
  gm .gm-loop.wav "$(awk -v p="$p" 'BEGIN { print p + 1.5 }')" "$@"
  fold .gm-loop.wav "$out" "$p"
  rm -f .gm-loop.wav
}

# steps_at PERIOD COUNT PROGRAM:NOTE:VELOCITY [SHIFT]: COUNT even soundfont hits a period, as gm
# events (for gm_loop), SHIFT seconds after each beat, every other one a little softer
steps_at() {
  awk -v p="$1" -v n="$2" -v e="$3" -v s="${4:-0}" 'BEGIN {
    split(e, f, ":")
    for (k = 0; k < n; k++) printf "%s:%s:%d:%.5f:0.2 ", f[1], f[2], (k % 2 ? f[3] * 0.85 : f[3]), p * k / n + s }'
}
