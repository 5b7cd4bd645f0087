# Fast mode off: the motor spinning down, a buzzy falling sweep that ends on a low tick.
partials spin.wav 0.22 sawtooth "1100-300@1 2200-600@0.4" lowpass 2600 tremolo 35 70 vol 0.8 fade h 0.01 -0 0.09
partials tick.wav 0.05 sine "988@1 1480@0.4" fade l 0 -0 0.05
mix out.wav spin.wav:1 tick.wav:0.5:0.18
