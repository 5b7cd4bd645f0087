# Bullet hits a vehicle: a high metallic ping off armour plate.
clank ping.wav 0.35 2150
noise spark.wav 0.03 1.4 highpass 3000 fade l 0 -0 0.03
mix out.wav ping.wav:1 spark.wav:0.4
