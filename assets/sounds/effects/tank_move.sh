# Tank: a light tank rolling, a diesel rumbling at 34 Hz firing over the clatter of its tracks, 9
# links a second (loop of 2 s). Heavier tanks are deeper and slower.
LOOP=1
engine diesel.wav 2.0 34 650 14
tracks clatter.wav 2.0 18 600
mix out.wav diesel.wav:1 clatter.wav:0.35
