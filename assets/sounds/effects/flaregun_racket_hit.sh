# Rocket hit, for any target: a full explosion, about a second.
explosion blast.wav 1.1 90 32 1400 0.5
fx blast.wav out.wav reverb 20 50 60 100 0 -8
