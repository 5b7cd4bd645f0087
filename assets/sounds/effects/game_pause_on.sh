# Pause opens: two soft mallet notes going down (E5 then A4), like things coming to rest.
partials hi.wav 0.3 sine "659.26@1 1318.51@0.25 1977.77@0.06" fade l 0.004 -0 0.3
partials lo.wav 0.36 sine "440@1 880@0.25 1320@0.06" fade l 0.004 -0 0.36
mix out.wav hi.wav:0.6 lo.wav:0.6:0.12
