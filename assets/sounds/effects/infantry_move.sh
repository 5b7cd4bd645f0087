# Infantry on the move: a squad marching on gravel, two steps a second (loop of 2 s).
LOOP=1
march out.wav 2.0 4 90 1200 0.37
