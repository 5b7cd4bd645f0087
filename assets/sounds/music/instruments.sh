# Instruments for the music scores (*.score). Each is a function inst_<kind> OUT SAMPLES FREQ...
# that writes one mono note (or chord, or drum hit) to OUT. SAMPLES is the note's slot in the
# bar; the note may ring shorter (the rest of the slot is filled with silence) or longer (it is
# cut with a short fade). Drum kinds are given the frequency 0 and ignore it. Loudness is
# relative: each voice's share of the mix is set by its VOLUME in the score, velocity per note.

# secs SAMPLES: a length in seconds
secs() { awk -v n="$1" -v r="$RATE" 'BEGIN { printf "%.6f", n / r }'; }

# min A B
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }

# Warm pad: every note three detuned saws, filtered soft, swelling in and out.
inst_pad() {
  local out=$1 len f voices=""; len=$(secs "$2"); shift 2
  for f; do voices+=" $f@1 $(mul "$f" 1.005)@0.7 $(mul "$f" 0.995)@0.7"; done
  partials "$out" "$len" sawtooth "$voices" lowpass 1100 lowpass 1800 \
    fade q "$(min 0.35 "$(mul "$len" 0.3)")" -0 "$(min 0.45 "$(mul "$len" 0.3)")"
}

# Strings: like the pad but brighter and quicker, for chord stabs in battle.
inst_strings() {
  local out=$1 len f voices=""; len=$(secs "$2"); shift 2
  for f; do voices+=" $f@1 $(mul "$f" 1.004)@0.8 $(mul "$f" 0.996)@0.8"; done
  partials "$out" "$len" sawtooth "$voices" lowpass 2200 lowpass 3000 \
    fade q "$(min 0.08 "$(mul "$len" 0.2)")" -0 "$(min 0.25 "$(mul "$len" 0.3)")"
}

# Bass: a round sine with a saw's edge on it, a quick attack and a gentle fall.
inst_bass() {
  local out=$1 len f=$3; len=$(secs "$2")
  partials "$out" "$len" sine "$f@1 sawtooth=$f@0.45 $(mul "$f" 2)@0.2" lowpass 900 \
    fade q 0.006 $(decay "$len" 14) fade q 0 -0 "$(min 0.06 "$(mul "$len" 0.3)")"
}

# Driving bass for battle: brighter and punchier, for rows of eighths.
inst_drive() {
  local out=$1 len f=$3; len=$(secs "$2")
  partials "$out" "$len" sawtooth "$f@1 square=$f@0.3 sine=$f@0.8" lowpass 1300 lowpass 1600 \
    fade q 0.004 $(decay "$len" 20) fade q 0 -0 "$(min 0.03 "$(mul "$len" 0.3)")"
}

# Horn: the lead brass of the menu theme, soft attack and a slow gentle vibrato.
inst_horn() {
  local out=$1 len f=$3; len=$(secs "$2")
  brass .horn.wav "$len" "$f" 2000 0.05
  fx .horn.wav "$out" tremolo 5 12 fade q 0 -0 "$(min 0.12 "$(mul "$len" 0.3)")"
  rm -f .horn.wav
}

# Lead: the battle melody, a brassy square-and-saw lead with a sharper attack.
inst_lead() {
  local out=$1 len f=$3; len=$(secs "$2")
  partials "$out" "$len" sawtooth "$f@1 $(mul "$f" 1.006)@0.6 square=$f@0.4" lowpass 2600 lowpass 3800 \
    fade q 0.015 -0 "$(min 0.08 "$(mul "$len" 0.3)")" tremolo 6 10
}

# Pluck: a plucked string for arpeggios.
inst_pluck() {
  local out=$1 len f=$3; len=$(secs "$2")
  gen "$out" synth "$len" pluck "$f" vol 0.5 lowpass 3500 fade q 0.002 -0 "$(min 0.05 "$(mul "$len" 0.3)")"
}

# Bell: a soft glockenspiel for the menu theme's sparkle (harmonic partials, so it stays in tune).
inst_bell() {
  local out=$1 len f=$3; len=$(secs "$2")
  partials "$out" "$len" sine "$f@1 $(mul "$f" 2)@0.3 $(mul "$f" 4)@0.08" fade q 0.002 $(decay "$len" 45)
}

# Timpani: a tuned drum, the pitch settling from a little sharp, the body ringing on.
inst_timp() {
  local out=$1 f=$3 len
  len=$(min 1.2 "$(secs "$2")")
  partials .timp-tone.wav "$len" sine "$(mul "$f" 1.03)/$f@1 $(mul "$f" 1.52)/$(mul "$f" 1.5)@0.35 $(mul "$f" 2)@0.15" \
    fade q 0.004 $(decay "$len" 50)
  noise .timp-skin.wav 0.1 0.6 lowpass 500 fade l 0 -0 0.1
  mix "$out" .timp-tone.wav:1 .timp-skin.wav:0.5
  rm -f .timp-*.wav
}

# Tom: a tuned drum for fills, shorter and punchier than the timpani.
inst_tom() {
  local out=$1 f=$3
  gen .tom-tone.wav synth 0.35 sine "$(mul "$f" 1.5)/$f" vol 0.5 fade q 0.002 fade l 0 -0 0.35
  noise .tom-skin.wav 0.06 0.8 bandpass 900 1o fade l 0 -0 0.06
  mix "$out" .tom-tone.wav:1 .tom-skin.wav:0.4
  rm -f .tom-*.wav
}

# Kick drum.
inst_kick() {
  thump .kick-body.wav 0.32 150 45
  noise .kick-beat.wav 0.006 0.1 lowpass 4000 fade l 0 -0 0.006
  mix "$1" .kick-body.wav:1 .kick-beat.wav:0.3
  rm -f .kick-*.wav
}

# Snare drum: a rattle of band-passed noise over a short tuned body.
inst_snare() {
  noise .snare-wires.wav 0.2 0.25 bandpass 2500 1.5o highpass 800 fade l 0 -0 0.2
  thump .snare-body.wav 0.08 220 170
  mix "$1" .snare-wires.wav:1 .snare-body.wav:0.6
  rm -f .snare-*.wav
}

# Closed hi-hat.
inst_hat() { noise "$1" 0.05 0.45 highpass 7000 highpass 7000 fade l 0 -0 0.05; }

# Open hi-hat.
inst_ohat() { noise "$1" 0.25 0.55 highpass 6500 highpass 6500 $(decay 0.25 45); }

# Crash cymbal.
inst_crash() { noise "$1" 1.6 0.9 highpass 4000 bandpass 7000 2o $(decay 1.6 55) fade q 0.002; }
