# Button entrance: a quick airy whoosh that rises as the button flies in, ending in a soft tick.
whoosh air.wav 0.28 500 3500 0.4
partials tick.wav 0.04 sine "2100@1 3300@0.3" fade l 0 -0 0.04
mix out.wav air.wav:1 tick.wav:0.25:0.25
