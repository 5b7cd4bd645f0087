# Berets on the move: a quick, light and crisp pace on hard ground, with the shake of their
# gear (the soundfont's shaker and maracas) on every step (loop of 1.6 s).
LOOP=1
march steps.wav 1.6 4 120 3000 0.29 4600
gm_loop gear.wav 1.6 $(steps_at 1.6 4 drum:82:70 0.02) $(steps_at 1.6 4 drum:70:50 0.09)
periodic gear.wav shake.wav highpass 3000
mix out.wav steps.wav:1 shake.wav:0.5
