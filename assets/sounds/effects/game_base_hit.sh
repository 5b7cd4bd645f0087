# A creep got through to the base: an alarm of the soundfont's brass, two stabs a semitone apart
# over a timpani stroke and a low drum (about 1.1 s).
gm alarm.wav 1.1 61:52:120:0:0.16 61:53:120:0.2:0.45 61:40:110:0.2:0.45 47:40:127:0:0.6 drum:35:110:0.2:0.4
thump boom.wav 0.5 90 45
mix dry.wav alarm.wav:1 boom.wav:0.35:0.2
fx dry.wav out.wav reverb 20 50 50 100 0 -6
