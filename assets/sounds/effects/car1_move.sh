# Car: a smooth petrol engine at 62 Hz firing, bright and free-revving, its exhaust burbling at
# half the rate, over the hiss of its tyres on tarmac (loop of 1 s).
LOOP=1
engine motor.wav 1.0 62 1900 5
partials burble-raw.wav 1.0 square "31@1 93@0.3"
periodic burble-raw.wav burble.wav lowpass 260 lowpass 300 tremolo 4 60
gen road-raw.wav synth 1.0 whitenoise vol 0.5
periodic road-raw.wav tyres.wav highpass 2600 lowpass 7500 highpass 2600 tremolo 3 15
mix out.wav motor.wav:1 burble.wav:0.5 tyres.wav:0.35
