# Level lost: the soundfont's muted trumpets falling by semitones (G4 F#4 F4), the last note, E4,
# held over a trombone and a soft timpani stroke, sagging with a slow wobble (about 2 s).
gm fall.wav 1.2 59:67:100:0:0.34 59:66:100:0.38:0.34 59:65:100:0.76:0.34
gm last.wav 1.0 59:64:104:0:0.9 57:52:90:0:0.9 47:40:80:0:0.9
fx last.wav sag.wav tremolo 5 25 fade q 0 -0 0.5
mix dry.wav fall.wav:1 sag.wav:1:1.14
fx dry.wav out.wav reverb 25 60 50 100 0 -6
