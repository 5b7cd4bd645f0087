# Heavy car: the armoured jeep, a gritty diesel at 29 Hz firing with the whistle of its turbo
# beating slowly against itself, a clattering knock and gravel under its big tyres (loop of 1 s).
LOOP=1
engine diesel.wav 1.0 29 1100 16
knock clatter.wav 1.0 29 1800
partials turbo-raw.wav 1.0 sine "2650@1 2653@0.7 5300@0.15"
periodic turbo-raw.wav turbo.wav tremolo 2 40
gen gravel-raw.wav synth 1.0 whitenoise vol 0.5 synth 1.0 exp amod 11 0 0 5 35
periodic gravel-raw.wav gravel.wav bandpass 4200 1o
mix all.wav diesel.wav:1 clatter.wav:0.5 turbo.wav:0.08 gravel.wav:0.45
periodic all.wav out.wav highpass 110 highpass 110
