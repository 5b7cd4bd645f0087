# Something in the air is shot down: a falling whistle as it drops, then the crash a way off,
# darker and softer than a blast on the road, with the soundfont's cymbal shattering over it
# (about 1.9 s).
gen whistle.wav synth 0.7 sine 1900/520 vol 0.5 fade q 0.05 -0 0.08 tremolo 11 30
whoosh rush.wav 0.7 2600 500 5.1
explosion crash.wav 1.1 80 35 800 3.9
gm cymbal.wav 1.2 drum:57:110:0:1.1 drum:36:120:0:0.5
mix dry.wav whistle.wav:0.22 rush.wav:0.35 crash.wav:1:0.68 cymbal.wav:0.5:0.68
fx dry.wav out.wav lowpass 6000 reverb 45 50 90 100 0 -4
