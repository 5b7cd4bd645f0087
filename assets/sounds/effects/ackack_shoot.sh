# Ack-ack shot: the sharp supersonic crack of the round leaving the barrel (one steep pressure
# wave and a snap of bright noise), the boom of the muzzle blast under it, and the crack coming
# back off the ground a moment later, with the body of the soundfont's gunshot under it.
gen wave.wav synth 0.003 sawtooth 333 vol 0.5 fade l 0 -0 0.003
noise snap.wav 0.035 0.3 highpass 2500 fade l 0 -0 0.035
mix -u crack.wav wave.wav:0.9 snap.wav:0.9
thump boom.wav 0.3 90 35
noise blast.wav 0.22 1.2 highpass 250 lowpass 2500 fade q 0.003 fade l 0 -0 0.22
fx crack.wav echo.wav highpass 1200 lowpass 5000
gm shot-raw.wav 0.3 127:60:110:0:0.25
fx shot-raw.wav shot.wav lowpass 3000 fade l 0 -0 0.3
mix -u dry.wav crack.wav:1 boom.wav:0.45 blast.wav:0.35 echo.wav:0.3:0.085 shot.wav:0.5
fx dry.wav out.wav overdrive 6 10 reverb 20 50 40
