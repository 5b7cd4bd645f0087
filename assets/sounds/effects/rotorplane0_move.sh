# Light helicopter: a quick rotor, 7 blade thumps a second, and a high turbine (loop of 2 s).
LOOP=1
rotor out.wav 2.0 7 500 2600
