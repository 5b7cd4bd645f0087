# Bullet hits a soldier: a quicker, slappier hit, a short bright smack over a higher thud.
thump body.wav 0.18 160 75
noise smack.wav 0.09 5.9 bandpass 1100 1o fade l 0 -0 0.09
noise flesh.wav 0.12 6.6 lowpass 800 fade l 0 -0 0.12
mix out.wav body.wav:0.9 smack.wav:0.8 flesh.wav:0.6
