# Helicopter: a slower rotor whose blades slap the air, 5.5 sharp cracks a second (loop of 2 s).
LOOP=1
rotor main.wav 2.0 5.5 420 2200
gen slap-raw.wav synth 2.0 whitenoise vol 0.5 synth 2.0 exp amod 5.5 0 0 2 40
periodic slap-raw.wav slap.wav bandpass 2200 1o
mix out.wav main.wav:1 slap.wav:0.8
