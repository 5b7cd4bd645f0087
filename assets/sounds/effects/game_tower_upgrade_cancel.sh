# Upgrade refused: two short low buzzes, the second lower ("uh-uh").
buzz b1.wav 0.1 98
buzz b2.wav 0.12 87.3
mix out.wav b1.wav:1 b2.wav:1:0.14
