# A vehicle blows up: a deep blast with the soundfont's timpani and a concert bass drum under it,
# then metal debris clattering down (about 1.6 s).
explosion blast.wav 1.3 110 28 1100 2.7
gm drums.wav 1.6 47:33:127:0:1.2 drum:35:127:0:0.8 drum:49:70:0.02:1.4
clank scrap1.wav 0.12 740
clank scrap2.wav 0.10 1030
clank scrap3.wav 0.14 610
noise grit.wav 0.6 4.4 bandpass 2400 1o $(decay 0.6 40)
mix dry.wav blast.wav:1 drums.wav:0.9 scrap1.wav:0.25:0.42 scrap2.wav:0.18:0.61 scrap3.wav:0.2:0.83 grit.wav:0.15:0.35
fx dry.wav out.wav reverb 30 50 70 100 0 -6
