# Heavy car: a truck engine at 38 Hz firing, dark and gritty (loop of 1 s).
LOOP=1
engine out.wav 1.0 38 850 13
