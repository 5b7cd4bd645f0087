# A soldier falls: a body hitting the ground (the soundfont's low floor tom and a soft thud), the
# kit rattling as it lands and a little dust (about 0.7 s).
thump body.wav 0.3 110 55
gm floor.wav 0.5 drum:41:95:0:0.3 drum:39:40:0.11:0.1
clank buckle.wav 0.08 1650
clank rifle.wav 0.1 880
noise dust.wav 0.35 6.2 bandpass 900 1.5o $(decay 0.35 40) fade q 0.03 -0 0.3
mix dry.wav body.wav:1 floor.wav:0.8 buckle.wav:0.12:0.09 rifle.wav:0.18:0.16 dust.wav:0.35:0.04
fx dry.wav out.wav reverb 15 50 40 100 0 -8
