# Rocket hits soldiers: a duller, shorter blast, more thud than roar.
explosion blast.wav 0.8 80 30 700 1.1
thump body.wav 0.3 120 55
mix dry.wav blast.wav:1 body.wav:0.6
fx dry.wav out.wav reverb 15 60 50 100 0 -8
