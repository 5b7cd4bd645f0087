# Tank2: the heaviest tank rolling, a diesel rumbling at 22 Hz firing over the clatter of its tracks, 6
# links a second (loop of 2 s). Heavier tanks are deeper and slower.
LOOP=1
engine diesel.wav 2.0 22 400 20
tracks clatter.wav 2.0 12 420
mix out.wav diesel.wav:1 clatter.wav:0.35
