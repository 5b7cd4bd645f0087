# Marines on the move: slower, heavier boots on dull ground, with heavier kit knocking (loop of 2.2 s).
LOOP=1
march out.wav 2.2 4 75 800 0.71 2200
