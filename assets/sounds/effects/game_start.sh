# Battle starts: a big drum hit under a brass stab (C major), short and bold.
thump boom.wav 0.7 110 40
noise skin.wav 0.35 0.5 lowpass 1200 $(decay 0.35 50)
brass b1.wav 0.8 130.81 1600 0.015
brass b2.wav 0.8 196 1800 0.015
brass b3.wav 0.8 261.63 2200 0.015
brass b4.wav 0.8 329.63 2400 0.015
mix stab.wav b1.wav b2.wav b3.wav b4.wav:0.8
fx stab.wav stabf.wav $(decay 0.8 30)
noise cym.wav 0.9 3.1 highpass 5000 $(decay 0.9 50)
mix dry.wav boom.wav:0.8 skin.wav:0.5 stabf.wav:2 cym.wav:0.12
fx dry.wav out.wav reverb 25 50 60 100 0 -6
