# Laser turret closes: air let out of its hydraulics in a falling hiss, then the flaps settling
# shut with a dull, low thunk.
whoosh hiss.wav 0.32 3500 700 0.61
thump thunk.wav 0.14 160 70
noise knock.wav 0.05 1.45 lowpass 900 fade l 0 -0 0.05
mix -u out.wav hiss.wav:0.6 thunk.wav:0.9:0.28 knock.wav:0.5:0.28
