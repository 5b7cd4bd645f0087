# Bullet hits a soldier: a dull, soft thud with a wet low smack.
thump body.wav 0.22 125 60
noise flesh.wav 0.16 2.3 lowpass 700 lowpass 900 fade l 0 -0 0.16
noise slap.wav 0.04 3.1 bandpass 500 1o fade l 0 -0 0.04
mix out.wav body.wav:1 flesh.wav:0.9 slap.wav:0.4
