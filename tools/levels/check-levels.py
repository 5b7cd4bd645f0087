#!/usr/bin/env python3
"""Checks level files against the rules the battle and the level map rely on.

  check-levels.py [--resources DIR] [N ...]

Checks DIR/ini/maps/mapN.xml (default: every level file present) and the island
location files, and prints one line per problem; exit status 1 when there is any.

What a level must satisfy:
  * the top element `map` with whole-number startscore, healths and
    1 <= star1 <= star2 <= star3 <= healths; `exclude` names only tower kinds;
  * routes with unique indexes, type "normal" or "fly", three lanes of equal,
    non-zero length whose side lanes run 12..22 units from the main lane; each
    route starts outside or at the edge of the field and ends outside it or at
    the player's base, with all other points inside the field;
  * 8..16 tower places inside the field, at least 45 from every lane and 70
    from each other, none under the score panel or the crystal counter;
  * 8..15 waves; known creep kinds; a wave with `count` has a full default
    entry; a wave's route type matches its creeps (air creeps on fly or mix
    waves, ground creeps on normal or mix waves); route positions exist for the
    creep's layer (or -1); every layer a level sends has a route of its own;
  * decorations of known kinds, of the level's own island, that keep off the roads and the tower places
    (the player's base may stand on the end of a road);
  * level 0: a tutorial step for every event of the first level's chain, text
    keys present in every language file, and a wave that opens with
    "rotorplane1" (it raises the helicopter step).
"""
import argparse
import math
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.dirname(HERE))
sys.dont_write_bytecode = True
import tower_catalogue  # noqa: E402

TOWERS = set(tower_catalogue.shared().kinds)
GROUND = {"infantry", "infantrysecond", "marine", "beret", "car0", "car1", "car2", "tank", "tank0", "tank1", "tank2"}
AIR = {"rotorplane0", "rotorplane1", "rotorplane2", "plane"}
LANES = {"", "random", "main", "left", "right"}
ROUTE_TYPES = {"", "normal", "fly", "mix"}
TUTORIAL_EVENTS = ["startgame", "selectplace", "selectackack", "startwave", "collectgold150", "buylaser",
                   "upglaser", "waverotorplanes", "buyflaregun", "upgflaregun", "finishgame", "failedgame"]
DECOR = {"tree0": 52, "tree1": 44, "tree2": 66, "tree3": 66, "tree4": 62, "tree5": 44, "tree6": 44, "tree7": 44,
         "stone": 26, "sandstone": 26, "icestone": 26, "wall": 0, "sandwall": 0, "snowwall": 0, "base": 0}
WALLS = {"wall", "sandwall", "snowwall"}
# The decorations each island may use (index // 9): its own plants, rocks and walls; the base is everyone's.
ISLAND_KINDS = [{"tree0", "tree1", "tree2", "tree3", "stone", "wall", "base"},
                {"tree4", "tree5", "sandstone", "sandwall", "base"},
                {"tree6", "tree7", "icestone", "snowwall", "base"}]
FIELD_W, FIELD_H = 1024, 768
# What the battle interface draws over the field's upper left corner (level units, y up): the
# score panel and, under its left end, the crystal counter.
INTERFACE = [("score panel", (0, 698, 482, 768)), ("crystal counter", (0, 634, 141, 698))]


def seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    L2 = dx * dx + dy * dy
    t = 0.0 if L2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / L2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def poly_dist(p, pts):
    if len(pts) == 1:
        return math.hypot(p[0] - pts[0][0], p[1] - pts[0][1])
    return min(seg_dist(p, a, b) for a, b in zip(pts, pts[1:]))


def inside(p, margin=0.0):
    return -margin <= p[0] <= FIELD_W + margin and -margin <= p[1] <= FIELD_H + margin


def lang_keys(resources):
    keys = {}
    folder = os.path.join(resources, "lang")
    if not os.path.isdir(folder):
        folder = os.path.join(ROOT, "Resources", "lang")
    for f in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if f.endswith(".plist"):
            text = open(os.path.join(folder, f), encoding="utf-8").read()
            keys[f] = set(re.findall(r"<key>([^<]*)</key>", text))
    return keys


def check_level(path, index, resources, problems):
    def bad(msg):
        problems.append(f"{os.path.relpath(path, ROOT)}: {msg}")

    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        bad(f"cannot read: {e}")
        return
    if root.tag != "map":
        bad(f"top element is <{root.tag}>, not <map>")
    nums = {}
    for a in ("startscore", "healths", "star1", "star2", "star3"):
        v = root.get(a)
        if v is None or not re.fullmatch(r"-?\d+", v):
            bad(f"attribute {a} missing or not a whole number ({v!r})")
            nums[a] = 0
        else:
            nums[a] = int(v)
    if not (1 <= nums["star1"] <= nums["star2"] <= nums["star3"] <= nums["healths"]):
        bad("stars must satisfy 1 <= star1 <= star2 <= star3 <= healths: "
            f"{nums['star1']}, {nums['star2']}, {nums['star3']}, healths {nums['healths']}")
    if nums["startscore"] <= 0:
        bad("startscore must be positive")
    exclude = [k for k in root.get("exclude", "").split(",") if k]
    for k in exclude:
        if k not in TOWERS:
            bad(f"exclude names an unknown tower kind {k!r}")
    if set(exclude) >= TOWERS:
        bad("exclude leaves no tower kind")

    # routes
    routes = {}
    bases = [(float(d.get("x", 0)), float(d.get("y", 0))) for d in (root.find("decorations") or []) if d.tag.startswith("base")]
    rnode = root.find("routes")
    if rnode is None:
        bad("no <routes>")
        rnode = []
    for r in rnode:
        name = r.get("name", "0")
        if not re.fullmatch(r"\d+", name):
            bad(f"route name {name!r} is not an index")
            continue
        if int(name) in routes:
            bad(f"duplicate route index {name}")
            continue
        kind = r.get("type", "")
        if kind not in ("normal", "fly"):
            bad(f"route {name}: type {kind!r} (write normal or fly)")
        lanes = {}
        for lane in ("main", "left", "right"):
            node = r.find(lane)
            pts = [(float(p.get("x", 0)), float(p.get("y", 0))) for p in node] if node is not None else []
            lanes[lane] = pts
        n = len(lanes["main"])
        if n < 2 or len(lanes["left"]) != n or len(lanes["right"]) != n:
            bad(f"route {name}: lanes have {n}/{len(lanes['left'])}/{len(lanes['right'])} points")
            continue
        for side in ("left", "right"):
            for k, (p, q) in enumerate(zip(lanes["main"], lanes[side])):
                d = math.hypot(p[0] - q[0], p[1] - q[1])
                if not 12 <= d <= 22:
                    bad(f"route {name}: {side} lane point {k} lies {d:.1f} from the main lane")
                    break
        main = lanes["main"]
        # a route may walk in from outside and out again, but never leaves the field in between
        flags = [inside(p, 2) for p in main]
        a, b = 0, len(flags)
        while a < b and not flags[a]:
            a += 1
        while b > a and not flags[b - 1]:
            b -= 1
        if a == b or not all(flags[a:b]):
            bad(f"route {name}: leaves the field between its ends")
        for k, p in enumerate(main):
            if not inside(p, 70):
                bad(f"route {name}: point {k} ({p[0]:.0f}, {p[1]:.0f}) lies far outside the field")
                break
        if inside(main[0], -2):
            bad(f"route {name}: starts inside the field at ({main[0][0]:.0f}, {main[0][1]:.0f})")
        end_at_base = any(math.hypot(main[-1][0] - b[0], main[-1][1] - b[1]) < 40 for b in bases)
        if inside(main[-1], -2) and not end_at_base:
            bad(f"route {name}: ends inside the field at ({main[-1][0]:.0f}, {main[-1][1]:.0f}) and not at a base")
        routes[int(name)] = (kind, lanes, end_at_base)
    if not 1 <= len(routes) <= 3:
        bad(f"{len(routes)} routes (want 1 to 3)")
    n_ground = sum(1 for k, _, _ in routes.values() if k != "fly")
    n_fly = sum(1 for k, _, _ in routes.values() if k == "fly")
    all_lanes = [(k, lane) for k, lanes, _ in routes.values() for lane in lanes.values()]

    # tower places
    places = [(float(p.get("x", 0)), float(p.get("y", 0))) for p in (root.find("towerplaces") or [])]
    if not 8 <= len(places) <= 16:
        bad(f"{len(places)} tower places (want 8 to 16)")
    for i, p in enumerate(places):
        if not inside(p, -38):
            bad(f"tower place {i} ({p[0]:.0f}, {p[1]:.0f}) does not fit inside the field")
        d = min((poly_dist(p, lane) for _, lane in all_lanes), default=1e9)
        if d < 45:
            bad(f"tower place {i} ({p[0]:.0f}, {p[1]:.0f}) is {d:.0f} from a lane")
        for what, (x0, y0, x1, y1) in INTERFACE:
            if x0 - 38 < p[0] < x1 + 38 and y0 - 38 < p[1] < y1 + 38:
                bad(f"tower place {i} ({p[0]:.0f}, {p[1]:.0f}) lies under the {what}")
        for j, q in enumerate(places[:i]):
            d = math.hypot(p[0] - q[0], p[1] - q[1])
            if d < 70:
                bad(f"tower places {j} and {i} are {d:.0f} apart")

    # waves
    wnode = root.find("waves")
    waves = list(wnode.iter("wave")) if wnode is not None else []
    if not 8 <= len(waves) <= 15:
        bad(f"{len(waves)} waves (want 8 to 15)")
    first_names = []
    for wi, w in enumerate(waves, 1):
        rt = w.get("routetype", "")
        if rt not in ROUTE_TYPES:
            bad(f"wave {wi}: route type {rt!r}")
        dlane = w.get("defaultroutesubtype", "")
        if dlane not in LANES:
            bad(f"wave {wi}: default lane {dlane!r}")
        count = int(w.get("count", "0") or 0)
        entries = []
        defaults = dict(name=w.get("defaultname", ""), health=float(w.get("defaulthealthrate", 0) or 0),
                        score=float(w.get("defaultscore", 0) or 0), delay=float(w.get("defaultdelay", 0) or 0),
                        route=int(w.get("defaultrouteindex", 0) or 0), lane=dlane)
        if count < 0:
            bad(f"wave {wi}: negative count")
        elif count:
            if not defaults["name"] or not defaults["health"] or not defaults["score"] or not defaults["delay"]:
                bad(f"wave {wi}: count {count} needs a default name, health rate, score and delay")
            entries = [dict(defaults)] * count
        else:
            for c in w:
                e = dict(name=c.get("name", "") or defaults["name"],
                         health=float(c.get("healthrate", 0) or 0) or defaults["health"],
                         score=int(c.get("score", 0) or 0) or defaults["score"],
                         delay=float(c.get("delay", 0) or 0) or defaults["delay"],
                         route=int(c.get("routeindex", 0) or 0) or defaults["route"],
                         lane=(c.get("routesubtype", "") if c.get("routesubtype", "") not in ("", "random")
                               else defaults["lane"]))
                if c.get("routesubtype", "") not in LANES:
                    bad(f"wave {wi}: lane {c.get('routesubtype')!r}")
                entries.append(e)
        if not entries:
            bad(f"wave {wi}: no creeps")
            continue
        first_names.append(entries[0]["name"])
        kinds = {e["name"] for e in entries}
        for e in entries:
            if e["name"] not in GROUND | AIR:
                bad(f"wave {wi}: unknown creep kind {e['name']!r}")
                continue
            if e["health"] <= 0 or e["score"] <= 0 or e["delay"] <= 0:
                bad(f"wave {wi}: {e['name']} has health rate {e['health']}, score {e['score']}, delay {e['delay']}")
            air = e["name"] in AIR
            have = n_fly if air else n_ground
            if have == 0:
                bad(f"wave {wi}: {e['name']} needs a {'fly' if air else 'normal'} route and the level has none")
            elif not (e["route"] == -1 or 0 <= e["route"] < have):
                bad(f"wave {wi}: {e['name']} sent to route position {e['route']} of {have}")
        has_air = bool(kinds & AIR)
        has_ground = bool(kinds & GROUND)
        want = "mix" if has_air and has_ground else ("fly" if has_air else "normal")
        if (rt or "normal") != want:
            bad(f"wave {wi}: route type {rt or 'normal'!r} but its creeps want {want!r}")

    # decorations
    for d in root.find("decorations") or []:
        word = re.split(r"[0-9]", d.tag, maxsplit=1)[0]
        key = d.tag if word == "tree" else word
        if key not in DECOR:
            bad(f"decoration <{d.tag}> has no picture")
            continue
        own = ISLAND_KINDS[min(index // 9, len(ISLAND_KINDS) - 1)]
        if key not in own:
            bad(f"decoration <{d.tag}> belongs to another island than island {index // 9 + 1}")
        p = (float(d.get("x", 0)), float(d.get("y", 0)))
        if word == "base":
            continue
        if word in WALLS:
            probes, clear = [(p[0] - 62, p[1]), p, (p[0] + 62, p[1])], 30
        else:
            probes, clear = [p], DECOR[key]
        for q in probes:
            for k, lane in all_lanes:
                if k == "fly":
                    continue
                if poly_dist(q, lane) < clear + 16:
                    bad(f"decoration <{d.tag}> at ({p[0]:.0f}, {p[1]:.0f}) reaches onto a road")
                    break
            else:
                if any(math.hypot(q[0] - t[0], q[1] - t[1]) < clear + 38 for t in places):
                    bad(f"decoration <{d.tag}> at ({p[0]:.0f}, {p[1]:.0f}) covers a tower place")
                    break
                continue
            break

    # the first level's tutorial
    if index == 0:
        tnode = root.find("tutorial")
        events = {e.get("event"): e for e in (tnode.findall("event") if tnode is not None else [])}
        for ev in TUTORIAL_EVENTS:
            if ev not in events:
                bad(f"tutorial has no step for {ev!r}")
        keys = lang_keys(resources)
        for ev, e in events.items():
            if ev not in TUTORIAL_EVENTS:
                bad(f"tutorial step for unknown event {ev!r}")
            for lang, have in keys.items():
                if e.get("text", "") not in have:
                    bad(f"tutorial step {ev!r}: text key {e.get('text')!r} missing from lang/{lang}")
            if not re.fullmatch(r"-?\d+(\.\d+)?x-?\d+(\.\d+)?", e.get("arrow", "")):
                bad(f"tutorial step {ev!r}: arrow {e.get('arrow')!r} is not XxY")
            if e.get("closed", "false") not in ("true", "false"):
                bad(f"tutorial step {ev!r}: closed {e.get('closed')!r}")
        if "rotorplane1" not in first_names:
            bad("no wave opens with rotorplane1, so the helicopter steps never show")
        elif n_fly == 0:
            bad("the tutorial's helicopter wave has no fly route")
        if first_names and first_names[0] in AIR:
            bad("the first wave should be a ground wave")


def check_locations(resources, problems):
    for n in (1, 2, 3):
        path = os.path.join(resources, "ini", "maps", "locations", f"location{n}.xml")
        try:
            root = ET.parse(path).getroot()
        except (OSError, ET.ParseError) as e:
            problems.append(f"{os.path.relpath(path, ROOT)}: cannot read: {e}")
            continue
        locs = root.findall("location") if root.tag == "locations" else []
        if len(locs) != 9:
            problems.append(f"{os.path.relpath(path, ROOT)}: {len(locs)} locations (want 9 in <locations>)")
        for i, l in enumerate(locs, 1):
            m = re.fullmatch(r"(\d+)x(\d+)", l.get("point", ""))
            if not m or not (0 <= int(m.group(1)) <= 860 and 0 <= int(m.group(2)) <= 560):
                problems.append(f"{os.path.relpath(path, ROOT)}: location {i} point {l.get('point')!r}")


def main():
    p = argparse.ArgumentParser(description="Check level files and island location files.")
    p.add_argument("--resources", default=os.path.join(ROOT, "Resources"))
    p.add_argument("levels", nargs="*", type=int)
    a = p.parse_args()
    maps = os.path.join(a.resources, "ini", "maps")
    levels = a.levels or sorted(int(m.group(1)) for f in os.listdir(maps)
                                for m in [re.fullmatch(r"map(\d+)\.xml", f)] if m)
    problems = []
    for i in levels:
        check_level(os.path.join(maps, f"map{i}.xml"), i, a.resources, problems)
    if not a.levels:
        check_locations(a.resources, problems)
    problems = list(dict.fromkeys(problems))   # one line per distinct problem
    for line in problems:
        print(line)
    print(f"check-levels: {len(levels)} level files, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
