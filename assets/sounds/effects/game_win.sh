# Level won: a trumpet fanfare from the soundfont, G4 C5 E5 rising to a held G5 over a timpani
# roll on G, then the full brass section on a C major chord, the timpani on C and a crash
# (about 2.1 s).
roll=$(awk 'BEGIN { for (k = 0; k < 14; k++) printf "47:43:%d:%.3f:0.05 ", 60 + 4 * k, 0.51 + k * 0.035 }')
gm band.wav 2.1 56:67:105:0:0.15 56:72:108:0.17:0.15 56:76:112:0.34:0.15 56:79:118:0.51:0.52 $roll \
  61:48:118:1.05:0.95 61:55:118:1.05:0.95 61:60:118:1.05:0.95 61:64:112:1.05:0.95 61:67:112:1.05:0.95 \
  56:76:110:1.05:0.9 56:79:114:1.05:0.9 47:36:127:1.05:0.9 drum:49:105:1.05:1 drum:35:110:1.05:0.4
fx band.wav out.wav reverb 30 50 60 100 0 -4
