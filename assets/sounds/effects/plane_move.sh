# Plane: a propeller drone, two engines at 85 and 86 Hz beating slowly against each other, the
# blades' buzz and the rush of wind, swelling gently once a loop (loop of 2 s).
LOOP=1
partials prop.wav 2.0 sawtooth "85@1 86@0.8 170@0.3 square=42.5@0.3"
periodic prop.wav drone.wav highpass 70 lowpass 2600 lowpass 3000 overdrive 6 20 vol 0.7 tremolo 42.5 25
gen air.wav synth 2.0 whitenoise vol 0.5
periodic air.wav wind.wav highpass 900 lowpass 6000 tremolo 0.5 30
mix out.wav drone.wav:1 wind.wav:0.45
