# Rocket hits a vehicle: a crisp bang with a bright metal ping and shrapnel tinkling after it.
explosion blast.wav 0.9 100 38 1900 7.1
clank ping.wav 0.45 880
coin t1.wav 3300 0.12
coin t2.wav 4100 0.1
coin t3.wav 3700 0.1
mix dry.wav blast.wav:1 ping.wav:0.4:0.01 t1.wav:0.12:0.25 t2.wav:0.1:0.33 t3.wav:0.1:0.46
fx dry.wav out.wav reverb 20 50 60 100 0 -8
