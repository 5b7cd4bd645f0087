# Tank0: the light tank, a petrol engine revving high at 44 Hz firing, quick bright track links
# (10 a second) with their loose pins jingling, and the squeal of its road wheels (loop of 2 s).
LOOP=1
engine motor.wav 2.0 44 2200 8
tracks clatter.wav 2.0 20 1500
knock pins.wav 2.0 20 5200
partials squeal.wav 2.0 sine "3150@1 3151.5@0.6"
periodic squeal.wav wheels.wav tremolo 5 90
mix all.wav motor.wav:0.8 clatter.wav:1.1 pins.wav:0.4 wheels.wav:0.14
periodic all.wav out.wav highpass 70
