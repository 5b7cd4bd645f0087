# Fire gun burning: a seamless loop (1.5 s) of roaring flame. A low fluttering roar, a hiss of
# gas and a crackle of sparks. Every modulation rate fits the period a whole number of times
# (6, 10 and 14 Hz in 1.5 s), and the noise is coloured inside the loop, so the ends meet.
LOOP=1
gen base.wav synth 1.5 whitenoise vol 0.5
periodic base.wav roar.wav lowpass 900 lowpass 1200 highpass 70 tremolo 6 45 tremolo 10 30 overdrive 6 20
periodic base.wav hiss.wav highpass 2500 lowpass 7000 tremolo 14 50
layers=()
for t in 0.05 0.19 0.27 0.44 0.52 0.71 0.83 0.9 1.08 1.17 1.31 1.44; do
  k=${#layers[@]}
  noise "p$k.wav" 0.012 "0.$((k + 11))" highpass 1500 fade l 0 -0 0.012
  layers+=("p$k.wav:$(( k % 3 ? 5 : 9 ))e-1:$t")
done
mix -u pops.wav "${layers[@]}"
fold pops.wav popbase.wav 1.5
periodic popbase.wav crackle.wav lowpass 6000
mix out.wav roar.wav:1 hiss.wav:0.3 crackle.wav:0.5
