# Laser turret closes: the servo whirring down, then a softer click as the flaps shut.
partials servo.wav 0.34 sawtooth "240:165@1 480:330@0.4" lowpass 1300 tremolo 55 40 fade q 0.03 -0 0.06
click start.wav 2000 0.02 0.4
click stop.wav 1300 0.04 1.2
mix -u out.wav start.wav:0.4 servo.wav:0.8 stop.wav:0.8:0.33
