# Tesla discharge ends: the coil's hum sinking in pitch and fading away, a last spark or two.
partials hum.wav 0.8 sawtooth "100:78@1 200:156@0.35 300:234@0.1" lowpass 900 tremolo 25 30 fade q 0.01 -0 0.7
noise s1.wav 0.006 0.51 highpass 3000 fade l 0 -0 0.006
noise s2.wav 0.006 0.61 highpass 3000 fade l 0 -0 0.006
mix out.wav hum.wav:1 s1.wav:0.3:0.12 s2.wav:0.2:0.33
