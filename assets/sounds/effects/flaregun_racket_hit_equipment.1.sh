# Rocket hits a vehicle: a heavy armoured bang, a deep steel clang and rattling parts.
explosion blast.wav 1.0 70 28 1200 6.3
clank clang.wav 0.7 260
clank r1.wav 0.12 1700
clank r2.wav 0.12 2050
clank r3.wav 0.1 1550
mix dry.wav blast.wav:1 clang.wav:0.45 r1.wav:0.2:0.3 r2.wav:0.18:0.38 r3.wav:0.15:0.5
fx dry.wav out.wav reverb 20 50 60 100 0 -8
