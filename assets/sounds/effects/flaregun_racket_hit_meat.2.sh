# Rocket hits soldiers: a sharper, higher bang with a quick low thud under it, and a second,
# smaller pop right after.
explosion blast.wav 0.7 105 40 950 4.4
explosion pop.wav 0.4 130 60 1300 8.2
thump body.wav 0.25 150 70
mix dry.wav blast.wav:1 pop.wav:0.45:0.11 body.wav:0.5:0.01
fx dry.wav out.wav reverb 15 60 50 100 0 -8
