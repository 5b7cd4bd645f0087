# Berets on the move: a quick, light and crisp pace (loop of 1.6 s).
LOOP=1
march out.wav 1.6 4 110 2400 0.29 3900
