# Tank1: a heavy tank driven by a gas turbine, its high whine and hiss of air over a low drive
# rumble and the slow clank of wide tracks, 7 links a second (loop of 2 s).
LOOP=1
turbine whine.wav 2.0 2900
engine drive.wav 2.0 26 420 10
tracks clatter.wav 2.0 14 480
mix out.wav whine.wav:0.35 drive.wav:0.7 clatter.wav:1
