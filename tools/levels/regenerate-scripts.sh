#!/usr/bin/env bash
# Searches every level's winning script again and the bot's best at each difficulty.
#   tools/levels/regenerate-scripts.sh [--binary build/isledefence] [LEVEL ...]   (default: all)
# At normal the best plan becomes tests/scenarios/mapN-win.txt; at each difficulty the plan and what
# it gave at seeds 1 to 10 go to tools/levels/bot-best.json, which tools/levels/balance-report.py
# reads. Each search starts from the level's present script (and the stored plan). JOBS (8),
# ROUNDS (3), PLANS (16) and GOAL (6) set the normal search's budget, OTHER_ROUNDS (1) and
# OTHER_PLANS (8) the other difficulties'; DIFFICULTIES ("casual veteran") names those. PARALLEL
# (1) levels are searched at once, each with JOBS processes. ROUNDS=1 PLANS=1 only plays the
# present plans again (after a change of the fight, say), timed anew, and keeps what they give.
# The first level's script walks through its tutorial and is written by hand: it is only played
# at seeds 1 to 10 and its header written anew, and what it gives at each difficulty is stored as
# the bot's best there.
set -uo pipefail
cd "$(dirname "$0")/../.."
binary=build/isledefence
if [ "${1:-}" = --binary ]; then binary=$2; shift 2; fi
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  levels=($(ls Resources/ini/maps/ | sed -n 's/^map\([0-9]*\)\.xml$/\1/p' | sort -n))
fi

one_level() {
  local level=$1 script=tests/scenarios/map$1-win.txt from=() rewrite=() difficulty
  local common=(--binary "$binary" --jobs "${JOBS:-8}" --store)
  if [ "$level" = 0 ]; then
    for difficulty in normal ${DIFFICULTIES-casual veteran}; do
      rewrite=()
      [ "$difficulty" = normal ] && rewrite=(--rewrite)
      python3 tools/levels/autoplay.py 0 "${common[@]}" --difficulty "$difficulty" --check "$script" \
        "${rewrite[@]}" | tail -1 | sed "s/^/level file 0 $difficulty: /"
    done
    return
  fi
  [ -f "$script" ] && from=(--from "$script")
  python3 tools/levels/autoplay.py "$level" "${common[@]}" --rounds "${ROUNDS:-3}" --plans "${PLANS:-16}" \
    --goal "${GOAL:-6}" "${from[@]}" --write "$script.new" | tail -2 | head -1 | sed "s/^/level file $level normal: /"
  if [ -s "$script.new" ]; then mv "$script.new" "$script"; else rm -f "$script.new"; echo "level file $level: no script"; fi
  for difficulty in ${DIFFICULTIES-casual veteran}; do
    python3 tools/levels/autoplay.py "$level" "${common[@]}" --difficulty "$difficulty" --goal 99 \
      --rounds "${OTHER_ROUNDS:-1}" --plans "${OTHER_PLANS:-8}" --from "$script" | tail -1 \
      | sed "s/^/level file $level $difficulty: /"
  done
}
export -f one_level
export binary
printf '%s\n' "${levels[@]}" | xargs -P "${PARALLEL:-1}" -I{} bash -c 'one_level {}'
