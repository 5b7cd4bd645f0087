# Bullet hits a vehicle: a glancing ricochet, a ping whose pitch slides down as it flies off.
partials whine.wav 0.4 sine "3400/2100@1 5200/3300@0.35 7100/4600@0.12" fade q 0.002 fade l 0 -0 0.4
clank tick.wav 0.1 1450
noise spark.wav 0.025 2.9 highpass 4000 fade l 0 -0 0.025
mix out.wav whine.wav:0.8 tick.wav:0.8 spark.wav:0.35
