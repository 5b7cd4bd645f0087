# Second-line infantry on the move: a brisker march of lighter boots on loose stones, a wooden
# rifle stock knocking (the soundfont's low wood block) and a canteen clinking (loop of 1.8 s).
LOOP=1
march steps.wav 1.8 4 140 2400 0.53 2800
gm_loop kit.wav 1.8 $(steps_at 1.8 2 drum:77:80 0.05) $(steps_at 1.8 2 drum:80:45 0.95)
periodic kit.wav knocks.wav highpass 300
mix out.wav steps.wav:1 knocks.wav:0.7
