# Bullet hits a soldier: a deeper double thud, the second blow smaller, muffled.
thump b1.wav 0.2 95 50
thump b2.wav 0.16 140 80
noise flesh.wav 0.2 4.7 lowpass 450 lowpass 600 $(decay 0.2 60)
mix out.wav b1.wav:1 b2.wav:0.55:0.055 flesh.wav:1
