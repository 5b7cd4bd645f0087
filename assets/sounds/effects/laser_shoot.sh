# Laser burst: a bright beam, a falling pure tone with a buzzy edge, swept by a flanger, and a
# sizzle of high noise.
partials beam.wav 0.35 sine "2600/900@1 square=1300-450@0.2 5200/1800@0.25" flanger 0 3 0 70 8 fade q 0.003 fade l 0 -0 0.35
noise sizzle.wav 0.2 0.77 highpass 6000 fade l 0 -0 0.2
mix out.wav beam.wav:1 sizzle.wav:0.3
