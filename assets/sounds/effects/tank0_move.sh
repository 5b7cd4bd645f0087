# Tank0: a tank rolling, a diesel rumbling at 30 Hz firing over the clatter of its tracks, 8
# links a second (loop of 2 s). Heavier tanks are deeper and slower.
LOOP=1
engine diesel.wav 2.0 30 560 16
tracks clatter.wav 2.0 16 540
mix out.wav diesel.wav:1 clatter.wav:0.35
