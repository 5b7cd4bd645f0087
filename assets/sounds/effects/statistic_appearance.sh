# Results card lands: a soft heavy thump with a slap of card on the table.
thump boom.wav 0.3 150 55
noise slap.wav 0.07 0.8 lowpass 2500 highpass 200 fade l 0 -0 0.07
noise rattle.wav 0.12 1.9 bandpass 1200 1o $(decay 0.12 40)
mix out.wav boom.wav:1 slap.wav:0.6 rattle.wav:0.15:0.03
