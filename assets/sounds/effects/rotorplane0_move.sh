# Light helicopter: a quick rotor, 7 blade thumps a second, a loud high turbine and the buzz of
# its tail rotor (loop of 2 s).
LOOP=1
rotor main.wav 2.0 7 600 3200
turbine whine.wav 2.0 3400
knock tail.wav 2.0 36 1400
mix out.wav main.wav:1 whine.wav:0.12 tail.wav:0.25
