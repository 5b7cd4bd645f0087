# A tower is built: two coins drop, then the tower lands with a heavy metal clunk.
coin c1.wav 2637 0.3
coin c2.wav 3136 0.25
thump boom.wav 0.3 170 55
noise dust.wav 0.14 2.0 lowpass 1100 fade l 0 -0 0.14
clank steel.wav 0.25 380
mix out.wav c1.wav:0.45 c2.wav:0.35:0.05 boom.wav:0.9:0.13 dust.wav:0.5:0.13 steel.wav:0.45:0.13
