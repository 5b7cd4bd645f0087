# A tower is sold: a handful of coins poured out, each ping a little different.
coin c1.wav 2349 0.28
coin c2.wav 2794 0.26
coin c3.wav 2637 0.26
coin c4.wav 3136 0.24
coin c5.wav 2960 0.3
noise rattle.wav 0.3 0.9 highpass 4000 $(decay 0.3 40) fade h 0.02 -0 0.1
mix out.wav c1.wav:0.5 c2.wav:0.4:0.05 c3.wav:0.45:0.11 c4.wav:0.35:0.16 c5.wav:0.4:0.23 rattle.wav:0.12:0.02
