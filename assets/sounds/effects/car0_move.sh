# Light car: a small engine buzzing at 56 Hz firing, bright and light (loop of 1 s).
LOOP=1
engine out.wav 1.0 56 1300 6
