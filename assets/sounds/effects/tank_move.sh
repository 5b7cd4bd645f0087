# Tank: the standard tank, a diesel rumbling at 34 Hz firing with the hard tick of its injectors,
# over the loud clank of its tracks, 9 links a second (loop of 2 s).
LOOP=1
engine diesel.wav 2.0 34 800 12
knock injectors.wav 2.0 17 2200
tracks clatter.wav 2.0 18 600
mix out.wav diesel.wav:0.8 injectors.wav:0.8 clatter.wav:1.5
