# Battle starts: a snare flam, then the soundfont's brass section and a trumpet on a C major stab
# over a timpani stroke, a bass drum and a crash, with a big drum blow under it all (about 1.3 s).
gm band.wav 1.3 drum:38:90:0:0.1 drum:38:127:0.04:0.1 \
  61:48:120:0.05:0.42 61:55:120:0.05:0.42 61:60:120:0.05:0.42 61:64:115:0.05:0.42 56:72:112:0.05:0.38 \
  47:36:127:0.05:0.8 drum:35:120:0.05:0.4 drum:49:110:0.05:1.2
thump boom.wav 0.7 110 40
mix dry.wav band.wav:1 boom.wav:0.3:0.05
fx dry.wav out.wav reverb 25 50 60 100 0 -6
