# Money reward: a single bright coin tick.
coin c.wav 1975.53 0.15
noise tick.wav 0.008 0.1 highpass 5000 fade l 0 -0 0.008
mix out.wav c.wav:1 tick.wav:0.3
