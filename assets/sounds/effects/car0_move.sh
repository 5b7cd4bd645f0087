# Light car: a small two-stroke buzzing at 90 Hz, thin and nasal, with its rattle (loop of 1 s).
LOOP=1
partials buzz.wav 1.0 square "90@1 91@0.6 180@0.3"
periodic buzz.wav motor.wav bandpass 1600 0.9o overdrive 8 20 vol 0.7 tremolo 45 30
knock rattle.wav 1.0 45 4200
mix out.wav motor.wav:1 rattle.wav:0.2
