# Bullet hits a vehicle: a heavy, lower clank on thick steel.
clank c1.wav 0.5 620
clank c2.wav 0.35 930
thump knock.wav 0.1 220 120
mix out.wav c1.wav:1 c2.wav:0.45:0.004 knock.wav:0.6
