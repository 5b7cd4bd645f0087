#!/usr/bin/env python3
"""Searches for an input script that wins a level at every seed, by playing it headless.

  autoplay.py LEVEL [--difficulty casual|normal|veteran] [--search-seeds 1,2,3] [--verify-seeds 1-10]
                    [--rounds 6] [--plans 24] [--goal 3] [--jobs N] [--search-seed 1] [--from FILE]
                    [--binary build/isledefence] [--resources Resources] [--write FILE] [--store FILE]
  autoplay.py LEVEL --check FILE [--verify-seeds 1-10] [--rewrite]

A plan is a list of orders: build kind K on place P, or raise the tower on place P one level. The
plan is carried out the way a player would: each order waits until the purse holds its price, then
its two taps go in (the place, then the build button or the upgrade button 92 above the tower).
The waiting is measured, not guessed: the battle is run headless at each search seed and the money
read from the run's --trace (one line a second). The first runs place every order where the money
a battle without towers earns, less what the orders before it spend, holds its price at every one
of those seeds; each next run places them by the money the last run earned with its towers, so the
orders move earlier as the towers earn more, until the moments hold still. Every run checks that
each tower is really there at every seed (an order whose tower is missing waits 5 s longer, and is
left out when it misses again). A plan is thus one input script: the same taps at the same moments
whatever the seed.

The search draws plans at random (each with its own taste in tower kinds, places weighted by how
much road or sky they see), starting also from the orders of an earlier script (--from) or of the
store, then improves the best ones by small changes (another kind on a place, two orders swapped,
an upgrade instead of a build). A plan is scored by its worst seed. After every round the best
plans are played at every verify seed; one that wins them all keeping GOAL health ends the
search, and the first seed one of them loses joins the search seeds for the rounds after. The
best plan (most verify wins, then the least health, then the median) is kept:

  --write FILE   the script, with a header the tool writes: level, difficulty, what the verify
                 seeds gave, and the search's own parameters;
  --store FILE   the plan and its results, by level and difficulty, in a small JSON file
                 (tools/levels/bot-best.json) that tools/levels/balance-report.py reads.

--check FILE plays a script at the verify seeds and prints what each gave; with --rewrite it also
puts the tool's header, saying so, over a script it did not search for (the first level's, which
walks through the tutorial), in place of the comment lines it begins with. The result of the search
over a fixed budget is also a fair measure of how hard the level is, for comparing levels.
"""
import argparse
import fcntl
import json
import multiprocessing
import os
import random
import shutil
import statistics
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
# Runs of a plan at each seed to settle its orders' moments.
PASSES = 10
STORE = os.path.join(HERE, "bot-best.json")


def seed_list(text):
    """"1,2,5-7" -> [1, 2, 5, 6, 7]."""
    out = []
    for piece in text.split(","):
        if "-" in piece:
            a, b = piece.split("-")
            out.extend(range(int(a), int(b) + 1))
        elif piece.strip():
            out.append(int(piece))
    return out


def seed_text(seeds):
    seeds = sorted(seeds)
    if seeds and seeds == list(range(seeds[0], seeds[-1] + 1)) and len(seeds) > 2:
        return f"{seeds[0]}-{seeds[-1]}"
    return ",".join(map(str, seeds))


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

    def place_at(self, x, y):
        for i, (px, py) in enumerate(self.places):
            if abs(px - x) <= 1.5 and abs(py - y) <= 1.5:
                return i
        return None


# ----------------------------------------------------------------- plans
def normalise(level, plan):
    """Drops orders that cannot be carried out in their place in the list."""
    built, out = {}, []
    for order in plan:
        if order[0] == "build":
            if order[1] in built or order[2] not in level.kinds:
                continue
            built[order[1]] = 1
        else:
            if built.get(order[1], MAX_LEVEL) >= MAX_LEVEL or not level.can_upgrade(order[1]):
                continue
            built[order[1]] += 1
        out.append(tuple(order))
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
        if not plan:
            break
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


def plan_of_script(level, path):
    """The orders of an input script: each tap on a tower place followed by a tap on a build button
    (a build) or on the spot 92 above the place (an upgrade). Other lines are passed over."""
    kind_at = {xy: k for k, xy in BUTTONS.items()}
    plan, pending = [], None
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) != 4 or words[1] != "tap":
                continue
            x, y = float(words[2]), float(words[3])
            place = level.place_at(x, y)
            if pending is not None:
                px, py = level.places[pending]
                if (round(x), round(y)) in kind_at:
                    plan.append(("build", pending, kind_at[(round(x), round(y))]))
                    pending = None
                    continue
                if abs(x - px) <= 1.5 and abs(y - py - UPGRADE_DY) <= 1.5:
                    plan.append(("upgrade", pending))
                    pending = None
                    continue
            pending = place
    return normalise(level, plan)


# ----------------------------------------------------------------- playing
_OPENINGS = {}


def resources_args(resources):
    return ["--resources", resources] if resources else []


def game_env():
    return dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


class Player:
    def __init__(self, binary, level, seeds, difficulty="normal", resources=None):
        self.binary, self.level, self.seeds, self.difficulty = binary, level, list(seeds), difficulty
        self.resources = resources

    def run(self, lines, seed, work):
        script = os.path.join(work, "script.txt")
        trace = os.path.join(work, "trace.jsonl")
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([self.binary, "--headless", "--seed", str(seed), "--data-dir", data,
                        "--level", str(self.level.index), "--input", script, "--trace", trace,
                        "--difficulty", self.difficulty] + resources_args(self.resources),
                       env=game_env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=120)
        with open(trace) as f:
            return [json.loads(line) for line in f if line.strip()]

    def opening(self, seed, work):
        """The run with only the start tap, the same for every plan: played once a process."""
        key = (self.binary, self.level.index, self.difficulty, seed)
        if key not in _OPENINGS:
            _OPENINGS[key] = self.run([START_TAP], seed, work)
        return _OPENINGS[key]

    def play(self, plan):
        """Carries the plan out; returns (outcome per search seed, script lines with comments)."""
        work = tempfile.mkdtemp(prefix="autoplay-")
        try:
            return self._play(plan, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def _towers(self, line):
        have = {}
        for tw in line["towers"]:
            place = self.level.place_at(tw["x"], tw["y"])
            have[place] = (tw["kind"], tw["level"])
        return have

    def _order(self, order, towers):
        """(kind, price, button, comment, the tower's level after it) of an order, or None."""
        lv, place = self.level, order[1]
        x, y = lv.places[place]
        if order[0] == "build":
            if place in towers:
                return None
            kind = order[2]
            prices = lv.cost[kind]
            return kind, prices[0], BUTTONS[kind], f"# {kind} on ({x:.0f}, {y:.0f}), {prices[0]}", 1
        if place not in towers:
            return None         # its build did not take
        kind, have = towers[place]
        prices = lv.cost[kind]
        if have >= len(prices):
            return None
        return (kind, prices[have], (x, y + UPGRADE_DY),
                f"# {kind} on ({x:.0f}, {y:.0f}) to level {have + 1}, {prices[have]}", have + 1)

    def _schedule(self, plan, incomes, not_before, skipped):
        """Each order at the first moment the money earned by then, less what the orders before it
        spend, holds its price at every seed; `incomes` per seed: (time, money earned by then,
        state) of a run. Stops at the first order no seed's run leaves time for."""
        lv, towers, sched, t, spent = self.level, {}, [], 2.0, 0
        for j, order in enumerate(plan):
            if j in skipped:
                continue
            got = self._order(order, towers)
            if got is None:
                continue
            kind, price, button, what, new_level = got
            start = max(t, not_before.get(j, 0.0))
            whens = []
            for s in self.seeds:
                at = next(((tm, state) for tm, earned, state in incomes[s]
                           if tm >= start - 1e-6 and earned - spent >= price), None)
                if at is None or at[1] != "running":
                    break
                whens.append(at[0])
            if len(whens) < len(self.seeds):
                break
            when = round(max(start, max(whens)) + 0.1, 1)
            x, y = lv.places[order[1]]
            sched.append(dict(j=j, when=when, price=price, place=order[1], tower=(kind, new_level), what=what,
                              step=[f"{when:.1f} tap {x:.0f} {y:.0f}",
                                    f"{when + 0.5:.1f} tap {button[0]:.0f} {button[1]:.0f}"]))
            towers[order[1]] = (kind, new_level)
            spent += price
            t = when + 1.0
        return sched

    @staticmethod
    def _earned(trace, sched):
        """(time, money earned by then, state) of each trace line of a run of the schedule."""
        out = []
        for e in trace:
            spent = sum(o["price"] for o in sched if o["when"] + 0.5 <= e["time"] + 1e-6)
            out.append((e["time"], e["money"] + spent, e["state"]))
        return out

    def _first_missed(self, sched, traces):
        """The first order of the schedule whose tower is not there at some seed, or None."""
        for o in sched:
            for s in self.seeds:
                line = next((e for e in traces[s] if e["time"] >= o["when"] + 1.0 - 1e-6), traces[s][-1])
                kind, have = self._towers(line).get(o["place"], (None, 0))
                if kind != o["tower"][0] or have < o["tower"][1]:
                    return o
        final = {}
        for o in sched:
            final[o["place"]] = o["tower"]
        for s in self.seeds:
            if self._towers(traces[s][-1]) != final:
                return sched[-1]
        return None

    def _play(self, plan, work):
        """Finds the moments for the plan's orders by playing it again: the first schedule uses the
        money of a battle without towers, each next one the money the last run earned with its
        towers (orders move earlier as the towers earn more), until the schedule holds still. An
        order whose tower is missing at some seed waits 5 s longer; missed twice, it is left out."""
        openings = {s: self.opening(s, work) for s in self.seeds}
        incomes = {s: self._earned(openings[s], []) for s in self.seeds}
        not_before, skipped, misses = {}, set(), {}
        good, tried = ([], openings), set()
        for _ in range(PASSES):
            sched = self._schedule(plan, incomes, not_before, skipped)
            key = tuple((o["j"], o["when"]) for o in sched)
            if not sched or key in tried:
                break
            tried.add(key)
            taps = [START_TAP] + [line for o in sched for line in o["step"]]
            traces = {s: self.run(taps, s, work) for s in self.seeds}
            missed = self._first_missed(sched, traces)
            if missed is None:
                good = (sched, traces)
                incomes = {s: self._earned(traces[s], sched) for s in self.seeds}
                continue
            misses[missed["j"]] = misses.get(missed["j"], 0) + 1
            if misses[missed["j"]] >= 2:
                skipped.add(missed["j"])
            else:
                not_before[missed["j"]] = missed["when"] + 5.0
        sched, traces = good
        text = [START_TAP]
        for o in sched:
            text += [o["what"]] + o["step"]
        outcomes = [outcome_of(traces[s][-1]) for s in self.seeds]
        return outcomes, text


def outcome_of(end):
    return dict(state=end["state"], health=end["health"], wave=end["wave"][0], waves=end["wave"][1],
                killed=end["creeps_killed"], stars=end["results"]["stars"], money=end["money"],
                towers=sorted(f"{t['kind']}{t['level']}" for t in end["towers"]))


def fitness(outcomes):
    """A plan is as good as its worst seed: every seed won first, by the least health kept."""
    healths = [o["health"] for o in outcomes]
    if all(o["state"] == "won" for o in outcomes):
        return 10000 + min(healths) * 100 + statistics.mean(healths)
    per_seed = [5000 + o["health"] * 100 if o["state"] == "won" else o["wave"] * 100 + o["killed"]
                for o in outcomes]
    return min(statistics.mean(per_seed), 9999)


def _evaluate(job):
    player, plan = job
    try:
        outcomes, text = player.play(plan)
    except (subprocess.SubprocessError, OSError, ValueError) as error:
        return plan, [dict(state="error", error=str(error), health=0, wave=0, killed=0, stars=0)], []
    return plan, outcomes, text


def report_run(binary, level, script_text, seed, difficulty, resources=None):
    """The --report of the script's run at the seed."""
    work = tempfile.mkdtemp(prefix="autoplay-check-")
    try:
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write(script_text)
        out = subprocess.run([binary, "--headless", "--seed", str(seed), "--data-dir", os.path.join(work, "data"),
                              "--level", str(level), "--input", script, "--difficulty", difficulty,
                              "--report", "-"] + resources_args(resources),
                             env=game_env(), capture_output=True, text=True, timeout=120)
        report = json.loads(out.stdout)
    except (subprocess.SubprocessError, OSError, ValueError) as error:
        return dict(seed=seed, state="error", health=0, stars=0, error=str(error)[:200])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    won = report.get("state") == "won"
    return dict(seed=seed, state=report.get("state"), health=report.get("health", 0) if won else 0,
                stars=report.get("results", {}).get("stars", 0) if won else 0)


def _check(job):
    return report_run(*job)


def verdict(runs):
    healths = [r["health"] for r in runs]
    stars = sorted(r["stars"] for r in runs)
    return dict(wins=sum(r["state"] == "won" for r in runs), runs=len(runs), median=statistics.median(healths),
                least=min(healths), stars=stars[len(stars) // 2], least_stars=stars[0],
                lost=[r["seed"] for r in runs if r["state"] != "won"])


def rank(v):
    return (v["wins"], v["least"], v["median"])


# ----------------------------------------------------------------- writing
def result_line(args, level, v):
    lines = [f"# Level {level.index + 1} (map{level.index}) at {args.difficulty}: won at {v['wins']} of the seeds "
             f"{seed_text(args.verify)}, health {v['median']:g} median and {v['least']} least of {level.health}, "
             f"{v['stars']} star(s) median, {v['least_stars']} least."]
    if v["lost"]:
        lines.append(f"# Lost at seed(s) {seed_text(v['lost'])}.")
    return lines


def header(args, level, v, seeds, rounds_played):
    lines = result_line(args, level, v) + [f"# Written by tools/levels/autoplay.py {level.index} --difficulty {args.difficulty} "
              f"--search-seed {args.search_seed} --rounds {args.rounds} --plans {args.plans} --goal {args.goal}",
              f"# --search-seeds {seed_text(args.seeds)} --verify-seeds {seed_text(args.verify)}"
              + (f" --from {os.path.relpath(args.start, ROOT)}" if args.start else "")
              + f": {rounds_played} round(s), timed at seeds {seed_text(seeds)}.",
              "# Every order waits until the purse holds its price at each of those seeds; the upgrade",
              "# button sits 92 above the tower. Times in seconds of the run's clock, points in design",
              "# units (y up)."]
    return lines


def store(path, level, difficulty, entry):
    """Keeps the entry under the level and difficulty in the JSON file (other searches may write it
    at the same time: the file is locked while it is read and rewritten)."""
    with open(path + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        data = {}
        if os.path.exists(path):
            with open(path) as f:
                data = json.load(f)
        data.setdefault(f"map{level}", {})[difficulty] = entry
        with open(path + ".tmp", "w") as f:
            f.write(store_text(data))
        os.replace(path + ".tmp", path)
    os.remove(path + ".lock")


def order_text(order):
    return " ".join(map(str, order))


def order_of(text):
    words = text.split() if isinstance(text, str) else list(text)
    return (words[0], int(words[1])) + tuple(words[2:])


def store_text(data):
    """The store as JSON with one line an order: by level, then difficulty."""
    out = []
    for name in sorted(data, key=lambda n: int(n[3:])):
        by = []
        for difficulty in sorted(data[name]):
            entry = dict(data[name][difficulty])
            plan = [order_text(order_of(o)) for o in entry.pop("plan", [])]
            head = json.dumps(entry, sort_keys=True)[:-1]
            orders = ",\n".join("    " + json.dumps(o) for o in plan)
            by.append(f'  {json.dumps(difficulty)}: {head}, "plan": [\n{orders}\n  ]}}')
        out.append(f'{json.dumps(name)}: {{\n' + ",\n".join(by) + "\n }")
    return "{\n" + ",\n".join(out) + "\n}\n"


def stored_plan(path, level, difficulty):
    if not path or not os.path.exists(path):
        return None
    with open(path) as f:
        entry = json.load(f).get(f"map{level}", {})
    for d in (difficulty, "normal"):
        if d in entry:
            return [order_of(o) for o in entry[d]["plan"]]
    return None


# ----------------------------------------------------------------- main
def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("level", type=int)
    ap.add_argument("--search-seeds", dest="seeds", type=seed_list, default=seed_list("1,2,3"),
                    help="the game's seeds every plan is played at while searching")
    ap.add_argument("--verify-seeds", dest="verify", type=seed_list, default=seed_list("1-10"),
                    help="the seeds the best plans must win at")
    ap.add_argument("--search-seed", type=int, default=1, help="seed of the search itself")
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--plans", type=int, default=24, help="plans tried per round")
    ap.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) - 1)))
    ap.add_argument("--goal", type=int, default=3,
                    help="stop once a plan wins at every verify seed keeping at least this much health")
    ap.add_argument("--difficulty", default="normal", choices=["casual", "normal", "veteran"],
                    help="the difficulty the level is played at")
    ap.add_argument("--from", dest="start", help="also start from the orders of this input script")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "isledefence"))
    ap.add_argument("--resources", default=os.path.join(ROOT, "Resources"))
    ap.add_argument("--write", help="save the best script here")
    ap.add_argument("--store", nargs="?", const=STORE, help=f"keep the best plan and its results here ({STORE})")
    ap.add_argument("--check", help="only play this script at the verify seeds")
    ap.add_argument("--rewrite", action="store_true", help="with --check: write the script's header anew")
    args = ap.parse_args()

    pool = multiprocessing.Pool(args.jobs)
    if args.check:
        with open(args.check) as f:
            body = f.read()
        runs = pool.map(_check, [(args.binary, args.level, body, s, args.difficulty, args.resources) for s in args.verify])
        for r in runs:
            print(json.dumps(r))
        v = verdict(runs)
        print(json.dumps(v))
        if args.rewrite:
            level = Level(args.resources, args.level)
            lines = body.splitlines()
            while lines and lines[0].startswith("#"):
                lines.pop(0)
            head = result_line(args, level, v) + [
                f"# Checked by tools/levels/autoplay.py {args.level} --check --rewrite --verify-seeds "
                f"{seed_text(args.verify)}: the taps below were written, not searched for.",
                "# Times in seconds of the run's clock, points in design units (y up)."]
            with open(args.check, "w") as f:
                f.write("\n".join(head + lines) + "\n")
            print(f"wrote {args.check}")
        if args.store:
            level = Level(args.resources, args.level)
            store(args.store, args.level, args.difficulty,
                  dict(wins=v["wins"], runs=v["runs"], median=v["median"], least=v["least"], stars=v["stars"],
                       lost=v["lost"], verify_seeds=seed_text(args.verify), search=dict(checked=os.path.basename(args.check)),
                       plan=[list(o) for o in plan_of_script(level, args.check)]))
        return 0 if v["wins"] == v["runs"] else 1

    level = Level(args.resources, args.level)
    seeds = list(args.seeds)
    rng = random.Random(args.search_seed * 7919 + args.level)
    starts = [p for p in (plan_of_script(level, args.start) if args.start else None,
                          stored_plan(args.store, args.level, args.difficulty)) if p]
    best = []           # (fitness, plan, outcomes, text)
    chosen = None       # (verdict, plan, text)
    checked = set()
    rounds_played = 0
    for round_no in range(args.rounds):
        rounds_played = round_no + 1
        if not best:
            plans = starts + [mutate(level, p, rng) for p in starts for _ in range(args.plans // 3)]
            plans += [random_plan(level, rng) for _ in range(max(0, args.plans - len(plans)))]
        else:
            parents = [b[1] for b in best[:6]]
            plans = [mutate(level, rng.choice(parents), rng) for _ in range(args.plans * 3 // 4)]
            plans += [random_plan(level, rng) for _ in range(args.plans - len(plans))]
        player = Player(args.binary, level, seeds, args.difficulty, args.resources)
        played = [(fitness(outcomes), plan, outcomes, text)
                  for plan, outcomes, text in pool.map(_evaluate, [(player, p) for p in plans])]
        # The plans the search starts from are played at every verify seed whatever their score
        # at the search seeds, so that what the search keeps is never worse than where it began.
        candidates = played[:len(starts)] if round_no == 0 else []
        best = sorted(best + played, key=lambda b: -b[0])[:12]
        top = best[0][2]
        print(f"round {round_no + 1} at seeds {seed_text(seeds)}: best "
              + ", ".join(f"{o['state']} {o['health']}" for o in top)
              + f" ({' '.join(top[0].get('towers', []))})", flush=True)
        # The best few not yet played at every verify seed (once one is known, only those that win
        # at every search seed), and the starting plans.
        for n, (_, plan, outcomes, text) in enumerate(candidates + best[:3]):
            key = "\n".join(text)
            if not text or key in checked or (n >= len(candidates) and chosen and
                                              not all(o["state"] == "won" for o in outcomes)):
                continue
            checked.add(key)
            runs = pool.map(_check, [(args.binary, args.level, key + "\n", s, args.difficulty, args.resources)
                                      for s in args.verify])
            v = verdict(runs)
            print(f"  verified: {v['wins']}/{v['runs']} won, health {v['median']:g} median, {v['least']} least",
                  flush=True)
            if chosen is None or rank(v) > rank(chosen[0]):
                chosen = (v, plan, text)
        if chosen and chosen[0]["wins"] == chosen[0]["runs"] and chosen[0]["least"] >= args.goal:
            break
        # A verify seed the best plan loses is searched at from now on (its plans played again).
        if chosen and chosen[0]["lost"] and len(seeds) < 6:
            extra = next((s for s in chosen[0]["lost"] if s not in seeds), None)
            if extra is not None:
                seeds.append(extra)
                player = Player(args.binary, level, seeds, args.difficulty, args.resources)
                again = pool.map(_evaluate, [(player, b[1]) for b in best])
                best = sorted(((fitness(o), p, o, t) for p, o, t in again), key=lambda b: -b[0])
    pool.close()
    if chosen is None:
        print("no plan could be played")
        return 1
    v, plan, text = chosen
    print(json.dumps(v))
    if args.write:
        with open(args.write, "w") as f:
            f.write("\n".join(header(args, level, v, seeds, rounds_played) + text) + "\n")
        print(f"wrote {args.write}")
    if args.store:
        store(args.store, args.level, args.difficulty,
              dict(wins=v["wins"], runs=v["runs"], median=v["median"], least=v["least"], stars=v["stars"],
                   lost=v["lost"], verify_seeds=seed_text(args.verify), search_seeds=seed_text(seeds),
                   search=dict(search_seed=args.search_seed, rounds=args.rounds, rounds_played=rounds_played,
                               plans=args.plans, goal=args.goal), plan=[list(o) for o in plan]))
    return 0 if v["wins"] == v["runs"] else 1


if __name__ == "__main__":
    sys.exit(main())
