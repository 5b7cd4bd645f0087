# Rocket hits a vehicle: a full blast with steel ringing and a piece of debris clanking down.
explosion blast.wav 1.1 85 32 1500 5.2
clank ring.wav 0.6 410
clank debris.wav 0.25 1150
mix dry.wav blast.wav:1 ring.wav:0.35:0.01 debris.wav:0.25:0.42
fx dry.wav out.wav reverb 20 50 60 100 0 -8
