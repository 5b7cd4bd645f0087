# Heavy helicopter: twin rotors, 4.5 and 3 heavy thumps a second falling in and out of step, and
# the deep hum of the gearbox between them (loop of 2 s).
LOOP=1
rotor front.wav 2.0 4.5 300 1100
rotor rear.wav 2.0 3 260 1100
partials hum.wav 2.0 sine "110@1 220@0.4 330.5@0.2"
mix out.wav front.wav:1 rear.wav:0.8 hum.wav:0.15
