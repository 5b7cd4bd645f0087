# Ack-ack shot: a short punchy gun report, a hard crack, a low boom and a snap of gas, driven.
noise crack.wav 0.16 0.3 lowpass 6000 fade l 0 -0 0.16
thump boom.wav 0.24 170 45
noise blast.wav 0.12 1.2 bandpass 700 1.5o fade l 0 -0 0.12
mix dry.wav crack.wav:0.6 boom.wav:1 blast.wav:0.7
fx dry.wav out.wav overdrive 10 10 lowpass 9000
