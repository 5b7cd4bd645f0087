# Laser turret opens: a servo whirring up, then a click as the flaps lock open.
partials servo.wav 0.34 sawtooth "170:240@1 340:480@0.4" lowpass 1500 tremolo 60 40 fade q 0.04 -0 0.05
click start.wav 2400 0.02 0.2
click stop.wav 1800 0.035 0.9
mix -u out.wav start.wav:0.5 servo.wav:0.8 stop.wav:0.9:0.33
