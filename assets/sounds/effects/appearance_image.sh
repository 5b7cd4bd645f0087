# A picture flies in: a soft woody tick with a short breath of air before it.
whoosh air.wav 0.1 800 2500 1.3
partials tick.wav 0.06 sine "1760@1 2640@0.3" fade l 0.001 -0 0.06
mix out.wav air.wav:0.35 tick.wav:1:0.07
