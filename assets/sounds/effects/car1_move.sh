# Car: a smooth petrol engine humming at 46 Hz firing under the roar of its tyres on the road
# (loop of 1 s).
LOOP=1
engine motor.wav 1.0 46 900 4
gen road-raw.wav synth 1.0 whitenoise vol 0.5
periodic road-raw.wav tyres.wav bandpass 900 1.2o lowpass 2500
mix out.wav motor.wav:1 tyres.wav:0.6
