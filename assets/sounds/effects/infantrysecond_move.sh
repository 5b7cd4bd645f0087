# Second-line infantry on the move: a brisker march, lighter boots on loose stones (loop of 1.8 s).
LOOP=1
march out.wav 1.8 4 100 1900 0.53 3500
