# Nitrogen blast: a cold hissing burst of gas with a soft low whoomp and an icy glint on top.
noise hiss.wav 0.5 0.44 highpass 2000 lowpass 10000 flanger 0 2 0 60 3 $(decay 0.5 40) fade q 0.015 -0 0.15
noise whoomp.wav 0.25 1.5 lowpass 300 lowpass 400 fade q 0.01 fade l 0 -0 0.25
partials ice.wav 0.4 sine "5274@1 6645@0.6 7902@0.4" fade q 0.04 fade l 0 -0 0.4
mix out.wav hiss.wav:1 whoomp.wav:0.8 ice.wav:0.06:0.03
