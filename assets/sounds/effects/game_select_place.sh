# An empty tower place is tapped: a softer, lower wooden tock.
partials tock.wav 0.11 sine "523.25@1 1046.5@0.2 1570@0.06" fade l 0.001 -0 0.11
thump body.wav 0.08 260 180
noise snap.wav 0.012 0.6 bandpass 1800 1o fade l 0 -0 0.012
mix out.wav tock.wav:0.8 body.wav:0.5 snap.wav:0.3
