# Tesla discharge: an electric zap. A falling snap, a harsh buzzing arc and a crackle of sparks.
gen snap.wav synth 0.12 sine 3800/300 vol 0.5 fade l 0 -0 0.12
partials arc.wav 0.55 sawtooth "120@1 121.5@0.8 square=240@0.4" overdrive 20 20 vol 0.6 highpass 300 bandpass 1800 2o tremolo 30 60 fade t 0.005 -0 0.3
layers=()
for t in 0 0.03 0.05 0.11 0.14 0.2 0.23 0.31 0.36 0.44; do
  k=${#layers[@]}
  noise "s$k.wav" 0.008 "0.$((k + 21))" highpass 3000 fade l 0 -0 0.008
  layers+=("s$k.wav:$(( 10 - k * 3 / 4 ))e-1:$t")
done
mix -u sparks.wav "${layers[@]}"
mix out.wav snap.wav:0.7 arc.wav:1 sparks.wav:0.6
