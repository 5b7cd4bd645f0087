#!/usr/bin/env python3
"""Searches for an input script that wins a level, by playing it headless.

  autoplay.py LEVEL [--seed 7] [--rounds 6] [--plans 28] [--jobs N] [--goal STARS]
                    [--difficulty casual|normal|veteran]
                    [--binary build/isledefence] [--resources Resources] [--write FILE]

A plan is a list of orders: build kind K on place P, or raise the tower on place P
one level. The plan is carried out the way a player would: each order waits until
the purse holds its price, then its two taps go in (the place, then the build
button or the upgrade button 92 above the tower). Waiting is exact: every order is
placed by running the battle headless with the taps so far and reading the money
from the run's --trace (one line a second), and the next run checks that the
tower is really there. So a finished plan is an input script that plays the same
way every time for its seed.

The search draws plans at random (each with its own taste in tower kinds, places
weighted by how much road or sky they see), then improves the best ones by small
changes (another kind on a place, two orders swapped, an upgrade instead of a
build). It stops once a plan wins with GOAL stars or the rounds are used up, and
prints the best plans' outcomes; --write saves the best winning script with
comments. The outcome of the best plan over a fixed number of tries is also a
fair measure of how hard the level is, for comparing levels with each other.
"""
import argparse
import json
import multiprocessing
import os
import random
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(HERE))
import tower_catalogue  # noqa: E402

CATALOGUE = tower_catalogue.shared()
# The build menu's buttons (design units, y up), left then right, rows from the top; the catalogue
# says which kind each holds. The upgrade button's height over the tapped tower.
SLOTS = [(1124, 561), (1266, 561), (1124, 394), (1266, 394), (1124, 227), (1266, 227)]
BUTTONS = dict(zip(CATALOGUE.order(tower_catalogue.BUILD_MENU), SLOTS))
UPGRADE_DY = 92
TOP = 768
START_TAP = "1.0 tap 300 300"
# Level-1 reach of each kind and what it can shoot at, from the tower files.
REACH = {k: CATALOGUE.reach(k) for k in CATALOGUE.kinds}
GROUND = {k for k in CATALOGUE.kinds if CATALOGUE.shoots_ground(k)}
AIR = {k for k in CATALOGUE.kinds if CATALOGUE.shoots_air(k)}
AIR_CREEPS = ("rotorplane", "plane")
MAX_LEVEL = 5


# ----------------------------------------------------------------- the level
class Level:
    def __init__(self, resources, index):
        self.index = index
        path = os.path.join(resources, "ini", "maps", f"map{index}.xml")
        root = ET.parse(path).getroot()
        self.money = int(root.get("startscore"))
        self.health = int(root.get("healths"))
        excluded = set(filter(None, (root.get("exclude") or "").split(",")))
        self.kinds = [k for k in BUTTONS if k not in excluded]
        self.ground, self.sky = [], []
        for route in root.find("routes"):
            pts = [(float(p.get("x")), float(p.get("y"))) for p in route.find("main")]
            (self.sky if route.get("type") == "fly" else self.ground).extend(pts)
        self.places = [(float(p.get("x")), float(p.get("y"))) for p in root.find("towerplaces")]
        self.has_air = any(c.get("name", "").startswith(AIR_CREEPS) or
                           (w.get("defaultname") or "").startswith(AIR_CREEPS)
                           for w in root.find("waves") for c in [w] + list(w))
        catalogue = tower_catalogue.Catalogue(resources)
        self.cost = {k: catalogue.prices(k) for k in catalogue.kinds}

    def coverage(self, place, kind):
        """Lane points a level-1 tower of the kind would reach from the place."""
        r2 = REACH[kind] ** 2
        n = 0
        if kind in GROUND:
            n += sum(1 for x, y in self.ground if (x - place[0]) ** 2 + (y - place[1]) ** 2 <= r2)
        if kind in AIR:
            n += sum(1 for x, y in self.sky if (x - place[0]) ** 2 + (y - place[1]) ** 2 <= r2)
        return n

    def can_upgrade(self, place):
        return self.places[place][1] + UPGRADE_DY < TOP - 8


# ----------------------------------------------------------------- plans
def normalise(level, plan):
    """Drops orders that cannot be carried out in their place in the list."""
    built, out = {}, []
    for order in plan:
        if order[0] == "build":
            if order[1] in built:
                continue
            built[order[1]] = 1
        else:
            if built.get(order[1], MAX_LEVEL) >= MAX_LEVEL or not level.can_upgrade(order[1]):
                continue
            built[order[1]] += 1
        out.append(order)
    return out


def random_plan(level, rng, length=40):
    taste = {k: rng.random() ** 2 + 0.05 for k in level.kinds}
    if "nitrogen" in taste:
        taste["nitrogen"] *= 0.4
    plan, built = [], {}
    while len(plan) < length:
        free = [p for p in range(len(level.places)) if p not in built]
        want_build = free and (len(built) < 3 or rng.random() < 0.45)
        if want_build:
            need_air = level.has_air and not any(k in AIR and level.coverage(level.places[p], k) > 0
                                                 for p, k in built.items())
            kinds = [k for k in level.kinds if not need_air or k in AIR] or level.kinds
            options = [(p, k, level.coverage(level.places[p], k)) for p in free for k in kinds]
            weights = [(c ** 2) * taste[k] for p, k, c in options]
            if sum(weights) <= 0:
                break
            p, k, _ = rng.choices(options, weights)[0]
            built[p] = k
            plan.append(("build", p, k))
        else:
            ups = [p for p in built if level.can_upgrade(p)]
            if not ups:
                continue
            weights = [level.coverage(level.places[p], built[p]) + 1 for p in ups]
            plan.append(("upgrade", rng.choices(ups, weights)[0]))
    return normalise(level, plan)


def mutate(level, plan, rng):
    plan = list(plan)
    for _ in range(rng.randint(1, 3)):
        i = rng.randrange(len(plan))
        move = rng.random()
        if move < 0.3 and plan[i][0] == "build":        # another kind on the place
            plan[i] = ("build", plan[i][1], rng.choice(level.kinds))
        elif move < 0.55 and i + 1 < len(plan):         # two orders swap
            plan[i], plan[i + 1] = plan[i + 1], plan[i]
        elif move < 0.7:                                # a build on a new place instead
            free = [p for p in range(len(level.places)) if all(o[1] != p for o in plan)]
            if free:
                p = max(rng.sample(free, min(3, len(free))),
                        key=lambda q: max(level.coverage(level.places[q], k) for k in level.kinds))
                plan.insert(i, ("build", p, rng.choice(level.kinds)))
        elif move < 0.85:                               # an upgrade of a tower built earlier
            earlier = [o[1] for o in plan[:i] if o[0] == "build"]
            if earlier:
                plan.insert(i, ("upgrade", rng.choice(earlier)))
        else:
            del plan[i]
    return normalise(level, plan)


# ----------------------------------------------------------------- playing
class Player:
    def __init__(self, binary, level, seed, difficulty="normal"):
        self.binary, self.level, self.seed, self.difficulty = binary, level, seed, difficulty

    def run(self, lines, work):
        script = os.path.join(work, "script.txt")
        trace = os.path.join(work, "trace.jsonl")
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        subprocess.run([self.binary, "--headless", "--seed", str(self.seed), "--data-dir", data,
                        "--level", str(self.level.index), "--input", script, "--trace", trace,
                        "--difficulty", self.difficulty],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=120)
        with open(trace) as f:
            return [json.loads(line) for line in f if line.strip()]

    def play(self, plan):
        """Carries the plan out; returns (outcome, script lines with comments)."""
        work = tempfile.mkdtemp(prefix="autoplay-")
        try:
            return self._play(plan, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def _play(self, plan, work):
        lv = self.level
        taps, text = [START_TAP], [START_TAP]
        towers = {}        # place -> [kind, level]
        t = 2.0
        trace = self.run(taps, work)
        for order in plan:
            place = order[1]
            if order[0] == "upgrade" and place not in towers:
                continue        # its build did not take
            x, y = lv.places[place]
            if order[0] == "build":
                kind, price = order[2], lv.cost[order[2]][0]
                button = BUTTONS[kind]
                what = f"# {kind} on ({x:.0f}, {y:.0f}), {price}"
            else:
                kind = towers[place][0]
                price = lv.cost[kind][towers[place][1]]
                button = (x, y + UPGRADE_DY)
                what = f"# {kind} on ({x:.0f}, {y:.0f}) to level {towers[place][1] + 1}, {price}"
            at = next((e for e in trace if e["time"] >= t - 1e-6 and e["money"] >= price), None)
            if at is None or at["state"] != "running":
                break
            when = round(max(t, at["time"]) + 0.1, 1)
            step = [f"{when:.1f} tap {x:.0f} {y:.0f}", f"{when + 0.5:.1f} tap {button[0]:.0f} {button[1]:.0f}"]
            new_trace = self.run(taps + step, work)
            check = next((e for e in new_trace if e["time"] >= when + 1.0), new_trace[-1])
            have = {(round(tw["x"]), round(tw["y"])): (tw["kind"], tw["level"]) for tw in check["towers"]}
            expect_level = 1 if order[0] == "build" else towers[place][1] + 1
            if have.get((round(x), round(y))) != (kind, expect_level):
                continue        # the taps did not take: skip the order, keep the old trace
            taps += step
            text += [what] + step
            towers[place] = [kind, expect_level]
            trace = new_trace
            t = when + 1.0
        end = trace[-1]
        outcome = dict(state=end["state"], health=end["health"], wave=end["wave"][0], waves=end["wave"][1],
                       killed=end["creeps_killed"], stars=end["results"]["stars"], money=end["money"],
                       towers=sorted(f"{k}{l}" for k, l in towers.values()))
        return outcome, text


def fitness(outcome):
    if outcome["state"] == "won":
        return 10000 + outcome["health"] * 100
    return outcome["wave"] * 100 + outcome["killed"]


def _evaluate(job):
    player, plan = job
    try:
        outcome, text = player.play(plan)
    except (subprocess.SubprocessError, OSError, ValueError) as error:
        return plan, dict(state="error", error=str(error), health=0, wave=0, killed=0, stars=0), []
    return plan, outcome, text


# ----------------------------------------------------------------- main
def write_script(args, level, winner):
    o = winner[2]
    with open(args.write, "w") as f:
        f.write(f"# Wins level {args.level} with {o['stars']} star(s), health {o['health']} of {level.health}, "
                f"with --seed {args.seed}.\n"
                f"# Found by tools/levels/autoplay.py {args.level} --search-seed {args.search_seed}: every order\n"
                "# waits until the purse holds its price; the upgrade button sits 92 above the tower.\n"
                "# Times in seconds of the run's clock, points in design units (y up).\n")
        f.write("\n".join(winner[3]) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("level", type=int)
    ap.add_argument("--seed", type=int, default=7, help="the game's random seed (the balance tests use 7)")
    ap.add_argument("--search-seed", type=int, default=1, help="seed of the search itself")
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--plans", type=int, default=28, help="plans tried per round")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--goal", type=int, default=3, help="stop once a plan wins with this many stars")
    ap.add_argument("--difficulty", default="normal", choices=["casual", "normal", "veteran"],
                    help="the difficulty the level is played at")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "isledefence"))
    ap.add_argument("--resources", default=os.path.join(ROOT, "Resources"))
    ap.add_argument("--write", help="save the best winning script here")
    args = ap.parse_args()

    level = Level(args.resources, args.level)
    player = Player(args.binary, level, args.seed, args.difficulty)
    rng = random.Random(args.search_seed * 7919 + args.level)
    pool = multiprocessing.Pool(args.jobs)
    best = []          # (fitness, plan, outcome, text)
    for round_no in range(args.rounds):
        if not best:
            plans = [random_plan(level, rng) for _ in range(args.plans)]
        else:
            parents = [b[1] for b in best[:6]]
            plans = [mutate(level, rng.choice(parents), rng) for _ in range(args.plans * 3 // 4)]
            plans += [random_plan(level, rng) for _ in range(args.plans - len(plans))]
        for plan, outcome, text in pool.map(_evaluate, [(player, p) for p in plans]):
            best.append((fitness(outcome), plan, outcome, text))
        best.sort(key=lambda b: -b[0])
        best = best[:12]
        top = best[0][2]
        print(f"round {round_no + 1}: best {top['state']} health {top['health']} stars {top.get('stars', 0)} "
              f"wave {top['wave']} killed {top['killed']} {' '.join(top.get('towers', []))}", flush=True)
        # The best winner so far is kept after every round, so a search cut short keeps it.
        if args.write and top["state"] == "won":
            write_script(args, level, best[0])
        if top["state"] == "won" and top["stars"] >= args.goal:
            break
    pool.close()
    for f, plan, outcome, _ in best[:5]:
        print(json.dumps(outcome))
    winner = best[0]
    if args.write and winner[2]["state"] == "won":
        write_script(args, level, winner)
        print(f"wrote {args.write}")
    return 0 if winner[2]["state"] == "won" else 1


if __name__ == "__main__":
    sys.exit(main())
