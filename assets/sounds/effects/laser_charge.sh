# Laser recharging: a rising whine that grows louder and faster, ready to fire.
partials whine.wav 0.9 sine "250/2200@1 500/4400@0.3 square=125/1100@0.08" tremolo 18 30 fade q 0.6 -0 0.03
noise air.wav 0.9 0.33 bandpass 3000 1o fade q 0.8 -0 0.03
mix out.wav whine.wav:1 air.wav:0.15
