# Level won: a short brass fanfare, G4 C5 E5 rising to a held G5, then a full C major chord over
# a timpani roll and a soft cymbal (about 2 s).
brass g4.wav 0.16 392
brass c5.wav 0.16 523.25
brass e5.wav 0.16 659.26
brass g5.wav 0.62 783.99 2600 0.03
brass ch1.wav 0.95 261.63 1800 0.04
brass ch2.wav 0.95 392 2000 0.04
brass ch3.wav 0.95 523.25 2200 0.04
brass ch4.wav 0.95 659.26 2400 0.04
brass ch5.wav 0.95 1046.5 2800 0.04
mix chord.wav ch1.wav ch2.wav ch3.wav ch4.wav:0.8 ch5.wav:0.5
fx chord.wav chordf.wav fade q 0.01 -0 0.5
thump t1.wav 0.3 98 90
thump t2.wav 0.6 98 85
noise cym.wav 1.0 2.4 highpass 5000 $(decay 1.0 50) fade t 0.005 -0 0.2
mix dry.wav g4.wav:0.8 c5.wav:0.8:0.17 e5.wav:0.8:0.34 g5.wav:0.9:0.51 chordf.wav:1.2:1.05 \
  t1.wav:0.6:0.51 t1.wav:0.5:0.9 t1.wav:0.55:0.97 t2.wav:0.9:1.05 cym.wav:0.2:1.05
fx dry.wav out.wav reverb 30 50 60 100 0 -4
