# Ack-ack bullet hit, for any target: a small dry impact with a touch of both flesh and metal.
noise smack.wav 0.16 0.9 bandpass 1600 1.2o fade l 0 -0 0.16
thump knock.wav 0.18 300 130
clank tink.wav 0.18 1900
mix out.wav smack.wav:1 knock.wav:0.8 tink.wav:0.2
