# Tank2: the heaviest tank, a huge slow diesel at 20 Hz firing, its gearbox grinding, and the
# heavy, dull clank of 6 wide links a second, all of it dark (loop of 2 s).
LOOP=1
engine diesel.wav 2.0 20 300 22
gen grind-raw.wav synth 2.0 whitenoise vol 0.5
periodic grind-raw.wav grind.wav bandpass 650 0.5o tremolo 6 70
tracks ring.wav 2.0 12 330
periodic ring.wav clatter.wav lowpass 1800 lowpass 2200
mix all.wav diesel.wav:1 grind.wav:0.5 clatter.wav:1.4
periodic all.wav out.wav lowpass 850 lowpass 1000
