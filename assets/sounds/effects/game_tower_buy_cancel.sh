# Building refused: one soft, low buzz.
PEAK=-10
buzz out.wav 0.24 110
