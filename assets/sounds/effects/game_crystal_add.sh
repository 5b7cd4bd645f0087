# Crystal drop: a bright sparkle, four glassy notes running up (E6 B6 E7 G#7) with a shimmer of
# high noise and a short echo.
bell n1.wav 0.3 1318.51
bell n2.wav 0.3 1975.53
bell n3.wav 0.35 2637.02
bell n4.wav 0.4 3322.44
noise shimmer.wav 0.4 1.7 highpass 7000 $(decay 0.4 50) fade h 0.03 -0 0.05
mix dry.wav n1.wav:0.4 n2.wav:0.4:0.045 n3.wav:0.4:0.09 n4.wav:0.45:0.135 shimmer.wav:0.15:0.02
fx dry.wav out.wav pad 0 0.15 echo 0.8 0.7 90 0.3
