# Button click: a short, dry plastic tick with a little body under it.
gen tick.wav synth 0.07 sine 2400/1300 fade l 0 -0 0.07
gen body.wav synth 0.07 sine 700/450 fade l 0 -0 0.05
noise snap.wav 0.012 0.2 highpass 2500 fade l 0 -0 0.012
mix out.wav tick.wav:0.6 body.wav:0.5 snap.wav:0.35
