# Flare gun relaxing: three slow, softer clicks going down, and a gentle clunk as it settles.
click c1.wav 2200 0.03 0.3
click c2.wav 1900 0.03 0.4
click c3.wav 1650 0.03 0.5
thump settle.wav 0.14 180 100
click rest.wav 900 0.05 0.9
mix -u dry.wav c1.wav:0.7 c2.wav:0.6:0.09 c3.wav:0.5:0.19 settle.wav:0.6:0.28 rest.wav:0.5:0.28
fx dry.wav out.wav reverb 10 50 20
