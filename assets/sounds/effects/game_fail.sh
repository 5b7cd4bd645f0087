# Level lost: muted brass falling by semitones (G4 F#4 F4), the last note, E4, held and sagging
# down with a slow wobble (about 2 s).
brass n1.wav 0.36 392 1000
brass n2.wav 0.36 369.99 1000
brass n3.wav 0.36 349.23 1000
brass n4r.wav 1.0 329.63 900 0.04 311.13
fx n4r.wav n4.wav tremolo 5 25 fade q 0 -0 0.5
thump low.wav 0.5 90 70
mix dry.wav n1.wav:1 n2.wav:1:0.38 n3.wav:1:0.76 n4.wav:1:1.14 low.wav:0.4:1.14
fx dry.wav out.wav reverb 25 60 50 100 0 -6
