# Level map settles on an island: a soft wooden "thock" and a two-note chime ringing over it.
thump thock.wav 0.15 240 170
noise knock.wav 0.03 0.3 bandpass 900 1o fade l 0 -0 0.03
bell g.wav 0.45 783.99
bell d.wav 0.4 1174.66
mix out.wav thock.wav:0.8 knock.wav:0.3 g.wav:0.4:0.01 d.wav:0.32:0.06
