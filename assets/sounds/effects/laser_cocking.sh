# Laser turret opens: a bright servo whirring up and speeding, a rising glassy chirp as the lens
# comes alive, and two hard clicks as the flaps lock open.
partials servo.wav 0.30 sawtooth "220:420@1 440:840@0.4" highpass 300 lowpass 3200 tremolo 80 40 fade q 0.03 -0 0.04
partials chirp.wav 0.16 sine "1800:3600@1 3600:7200@0.3" fade q 0.02 -0 0.05
click lock1.wav 3200 0.015 0.2
click lock2.wav 2600 0.02 0.9
mix -u out.wav servo.wav:0.7 chirp.wav:0.25:0.14 lock1.wav:0.9:0.30 lock2.wav:0.9:0.34
