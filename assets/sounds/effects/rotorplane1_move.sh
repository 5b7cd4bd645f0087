# Helicopter: a slower rotor, 5.5 blade thumps a second, deeper (loop of 2 s).
LOOP=1
rotor out.wav 2.0 5.5 420 2200
