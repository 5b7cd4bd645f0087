# Heavy helicopter: a big slow rotor, 4.5 heavy thumps a second, the deepest (loop of 2 s).
LOOP=1
rotor out.wav 2.0 4.5 340 1800
