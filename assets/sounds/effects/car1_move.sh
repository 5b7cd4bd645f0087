# Car: a bigger engine at 46 Hz firing, a little darker and rougher (loop of 1 s).
LOOP=1
engine out.wav 1.0 46 1100 9
