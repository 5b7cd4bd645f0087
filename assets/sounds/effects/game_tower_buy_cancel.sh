# Building refused: one soft, low buzz.
buzz out.wav 0.24 110
