# A tower is tapped: a crisp metallic tick-ping (tower steel).
partials ping.wav 0.14 sine "1568@1 3136@0.35 4703@0.15" fade l 0.001 -0 0.14
noise snap.wav 0.01 0.5 highpass 3000 fade l 0 -0 0.01
mix out.wav ping.wav:1 snap.wav:0.4
