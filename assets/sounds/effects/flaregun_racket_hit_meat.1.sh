# Rocket hits soldiers: a deep, muffled whump with dirt falling after it.
explosion blast.wav 0.85 65 28 550 2.6
noise dirt.wav 0.5 3.8 bandpass 900 1.5o lowpass 2500 lowpass 2500 $(decay 0.5 35) fade h 0.1 -0 0.2
mix dry.wav blast.wav:1 dirt.wav:0.3:0.12
fx dry.wav out.wav reverb 15 60 50 100 0 -8
