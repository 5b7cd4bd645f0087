# Fast mode on: a motor spinning up, a buzzy rising sweep that ends on a bright tick.
partials spin.wav 0.2 sawtooth "300/1100@1 600/2200@0.4" lowpass 2600 tremolo 45 70 vol 0.8 fade h 0.02 -0 0.07
partials tick.wav 0.05 sine "2637@1 3951@0.4" fade l 0 -0 0.05
mix out.wav spin.wav:1 tick.wav:0.5:0.17
