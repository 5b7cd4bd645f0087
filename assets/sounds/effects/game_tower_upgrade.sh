# A tower is upgraded: a rising chime (C6 E6 G6 C7) over a ratchet winding up, then a clunk as
# the new parts lock in.
bell n1.wav 0.35 1046.5
bell n2.wav 0.35 1318.51
bell n3.wav 0.35 1567.98
bell n4.wav 0.5 2093
for k in 0 1 2 3 4 5; do click "r$k.wav" 2600 0.02 "0.$((3 + k))"; done
thump lock.wav 0.2 200 80
clank steel.wav 0.22 520
mix out.wav n1.wav:0.4 n2.wav:0.4:0.07 n3.wav:0.4:0.14 n4.wav:0.45:0.21 \
  r0.wav:0.25 r1.wav:0.25:0.04 r2.wav:0.25:0.08 r3.wav:0.25:0.12 r4.wav:0.25:0.16 r5.wav:0.25:0.2 \
  lock.wav:0.6:0.26 steel.wav:0.3:0.26
