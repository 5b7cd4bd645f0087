# Text flies in: a tiny, soft tick (plays often, so kept quiet).
partials out.wav 0.05 sine "3200@1 4800@0.3" lowpass 6000 fade l 0.001 -0 0.05
