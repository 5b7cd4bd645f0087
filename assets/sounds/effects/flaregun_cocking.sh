# Flare gun cocking: a ratchet winding, clicks coming faster, then the launcher locks with a clack.
t=0
layers=()
for gap in 0.07 0.06 0.05 0.045 0.04 0.035; do
  k=${#layers[@]}
  click "c$k.wav" 2800 0.025 "0.$((k + 2))"
  layers+=("c$k.wav:0.8:$t")
  t=$(awk -v t="$t" -v g="$gap" 'BEGIN { print t + g }')
done
click lock.wav 1200 0.06 1.9
thump lockbody.wav 0.1 220 130
mix -u dry.wav "${layers[@]}" "lock.wav:1:0.33" "lockbody.wav:0.7:0.33"
fx dry.wav out.wav reverb 10 50 20
