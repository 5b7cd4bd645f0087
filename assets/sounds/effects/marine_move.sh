# Marines on the move: heavy boots sinking into wet sand, four slow steps a loop, each a dull low
# thud (the soundfont's low conga and bass drum, softened) over the soft crunch of the sand, and
# their heavy kit knocking (loop of 2.2 s).
LOOP=1
gm_loop thuds.wav 2.2 $(steps_at 2.2 4 drum:64:70) $(steps_at 2.2 4 drum:35:45 0.01)
march boots.wav 2.2 4 70 520 0.71 1700
periodic thuds.wav dull.wav lowpass 900 reverb 10 50 20
mix out.wav dull.wav:1 boots.wav:0.6
