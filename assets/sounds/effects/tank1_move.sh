# Tank1: a heavy tank rolling, a diesel rumbling at 26 Hz firing over the clatter of its tracks, 7
# links a second (loop of 2 s). Heavier tanks are deeper and slower.
LOOP=1
engine diesel.wav 2.0 26 480 18
tracks clatter.wav 2.0 14 480
mix out.wav diesel.wav:1 clatter.wav:0.35
