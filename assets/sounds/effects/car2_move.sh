# Heavy car: the armoured jeep, a gritty diesel at 32 Hz firing with a clattering knock and the
# whine of its gears (loop of 1 s).
LOOP=1
engine diesel.wav 1.0 32 600 16
knock clatter.wav 1.0 16 2600
partials gears.wav 1.0 sine "740@1 741@0.5"
mix out.wav diesel.wav:1 clatter.wav:0.45 gears.wav:0.03
