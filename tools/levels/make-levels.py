#!/usr/bin/env python3
"""Writes the level files of the islands and the island location files.

  make-levels.py [--resources DIR] [--only N]

Writes DIR/ini/maps/map0.xml .. mapN.xml, one for each entry of LEVELS (default DIR: Resources/), and
DIR/ini/maps/locations/location1..3.xml (from assets/sprites/islands/LOCATIONS.txt).

Every level is described in LEVELS (the first island's below, the later islands' in
tools/levels/island<N>.py): its money, health and star
thresholds, the tower kinds it leaves out of the build menu, the control points
of its routes, how many tower places it gets, its decorations and its waves.
From that the script makes
  * the lanes: a smooth curve through the control points, cut into points about
    30 units apart (the main lane), with the left and right lanes 16 units to
    either side, derived the same way the level editor derives them;
  * the tower places: picked one by one where a tower would reach the most road
    not yet covered, never closer than 60 to a lane or 88 to another place;
  * the decorations: trees, stones, walls and the player's base where they keep
    clear of the roads, the places and the water of the ground picture, in the
    kinds of the level's island (ISLAND_DECOR);
  * the waves: each wave a list of groups (kind, count, spacing, route), written
    as creep entries; rewards per kind and health rates that grow from level to
    level and from wave to wave.
Nothing here draws: tools/ground-painter/paint.py paints the ground picture
from the written file (and this script asks it where that picture has water).

Output is deterministic (fixed seeds from the level index) and plain XML with
tab indents, as the level editor writes it.
"""
import argparse
import importlib.util
import math
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


sys.dont_write_bytecode = True   # keep tools/ free of caches


def _load_painter():
    path = os.path.join(ROOT, "tools", "ground-painter", "paint.py")
    module_spec = importlib.util.spec_from_file_location("ground_paint", path)
    mod = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(mod)
    return mod


paint = _load_painter()

FIELD_W, FIELD_H = 1024, 768
LANE_OFFSET = 16        # side lanes to either side of the main lane
POINT_STEP = 30         # spacing of lane points
PLACE_LANE_CLEAR = 60   # a tower place keeps this far from every lane
PLACE_SPACING = 88      # and this far from every other place
PLACE_REACH = 135       # range used to judge how much road a place covers

# Areas of the screen that the battle interface covers: the score panel in the
# upper left. Level 0 also keeps its tutorial bubble's corner free (the bubble
# takes taps while a step is shown, so no tower place may lie under it).
SCORE_PANEL = (0, 680, 380, 768)
# Tower places keep clear of the whole panel (it is 480 wide) and a tower's half width more,
# and of the crystal counter under the panel's left end (its backing, cartridges and count).
PLACE_KEEP_OUT = (0, 680, 470, 768)
CRYSTAL_COUNTER = (0, 634, 141, 698)
TUTORIAL_CORNER = [(0, 0, 700, 255), (0, 0, 235, 300)]

# ----------------------------------------------------------------- creeps
# Reward per creep (an infantry entry brings two companions who pay the same)
# and the spacing in seconds between two creeps of one group.
SCORE = {"infantry": 5, "infantrysecond": 5, "marine": 8, "beret": 12,
         "car0": 8, "car1": 12, "car2": 18,
         "tank": 20, "tank0": 16, "tank1": 26, "tank2": 36,
         "rotorplane0": 12, "rotorplane1": 15, "rotorplane2": 22, "plane": 30}
SPACING = {"infantry": 2.4, "infantrysecond": 1.0, "marine": 1.4, "beret": 1.6,
           "car0": 1.6, "car1": 1.8, "car2": 2.2,
           "tank": 3.0, "tank0": 2.6, "tank1": 3.2, "tank2": 3.8,
           "rotorplane0": 2.0, "rotorplane1": 2.0, "rotorplane2": 2.4, "plane": 4.0}
AIR = {"rotorplane0", "rotorplane1", "rotorplane2", "plane"}
HEALTH_RAMP = 0.03      # each wave of a level is this much tougher than the one before
GROUP_GAP = 3.5         # seconds between the last creep of a group and the next group
FIRST_DELAY = 1.0


def G(kind, n, route=0, gap=None, hp=1.0, lane=None):
    """A group of a wave: n creeps of one kind on one route position (-1: any)."""
    assert kind in SCORE, kind
    return dict(kind=kind, n=n, route=route, gap=SPACING[kind] if gap is None else gap, hp=hp,
                lane=lane or ("main" if kind == "infantry" else "random"))


# ----------------------------------------------------------------- levels
# Balance. Start money climbs with the level (220 .. 520 on the first island) and so do the
# rewards; the health rates are what is left to make each level a little harder than the one
# before. Later levels send stronger kinds (tanks, gunships, planes), which is why their health
# rates may lie below an earlier level's. The rates are set by measurement: the least health the
# level's winning script keeps over seeds 1 to 10 at normal (tools/levels/bot-best.json,
# docs/balance.md). The bot's plans break off sharply: a few hundredths more on a rate can turn a
# plan that keeps 11 into one that loses. Every level has a winning script in tests/scenarios/ and
# is lost without towers.
# Route control points are in level units (x right, y up, field 1024 x 768);
# a route may start and end a little outside the field so creeps walk in.
LEVELS = [
    dict(  # 0 — the landing beach: the tutorial level
        note="First level: the tutorial builds one anti-aircraft gun, one laser and one flare gun.",
        startscore=300, healths=20, stars=(1, 12, 18), exclude=["firegun", "tesla", "nitrogen"],
        health=0.8, reward=2.0, delayonewave=6,
        routes=[
            ("normal", [(-40, 520), (140, 545), (300, 500), (410, 405), (540, 345), (700, 380),
                        (840, 470), (940, 470), (1064, 430)]),
            ("fly", [(600, 808), (700, 600), (830, 380), (1064, 230)]),
        ],
        places=9, forced_places=[(276, 420), (654, 450), (804, 540)],
        trees=["tree0", "tree1", "tree3", "tree2"], tree_count=16, stones=6,
        waves=[
            [G("infantry", 3)],
            [G("car0", 5)],
            [G("infantry", 3), G("car0", 3)],
            [G("car0", 4), G("infantry", 3)],
            [G("infantry", 4), G("car0", 5)],
            [G("rotorplane1", 3)],                       # the tutorial's helicopter wave
            [G("car0", 4), G("infantry", 3)],
            [G("rotorplane1", 2), G("car0", 4), G("infantry", 2)],
            [G("infantry", 4), G("car0", 4), G("rotorplane1", 3)],
        ]),
    dict(  # 1 — farmland: one long winding road, ground forces only
        note="A long winding farm road; only the anti-aircraft gun and the laser.",
        startscore=220, healths=20, stars=(1, 12, 18), exclude=["flaregun", "firegun", "tesla", "nitrogen"],
        health=0.95, reward=1.0, delayonewave=5,
        routes=[
            ("normal", [(140, 808), (150, 640), (290, 560), (540, 610), (780, 600), (900, 500),
                        (820, 380), (560, 370), (330, 330), (220, 210), (330, 100), (620, 110),
                        (820, 170), (1064, 150)]),
        ],
        places=12, trees=["tree0", "tree1", "tree3"], tree_count=14, stones=8, walls=2,
        waves=[
            [G("infantry", 3)],
            [G("car0", 5)],
            [G("infantry", 3), G("infantrysecond", 4)],
            [G("car0", 4), G("infantry", 2)],
            [G("infantrysecond", 8, gap=0.8), G("car0", 3)],
            [G("marine", 4), G("infantry", 2)],
            [G("car1", 3), G("car0", 4)],
            [G("infantry", 4), G("marine", 3), G("car0", 3)],
            [G("car1", 4), G("marine", 4), G("infantry", 3)],
        ]),
    dict(  # 2 — the river crossing: two roads joining before the bridge
        note="Two roads join before the bridge; the fire gun against massed infantry.",
        startscore=250, healths=20, stars=(1, 12, 18), exclude=["flaregun", "tesla", "nitrogen"],
        health=1.0, reward=1.1, delayonewave=5,
        routes=[
            ("normal", [(-40, 290), (180, 250), (380, 300), (540, 390), (680, 410), (800, 380),
                        (950, 400), (1064, 420)]),
            ("normal", [(400, 808), (410, 650), (480, 520), (570, 440), (680, 410)], {"join": 0}),
        ],
        places=12, trees=["tree0", "tree1", "tree3"], tree_count=16, stones=9,
        waves=[
            [G("infantry", 3, route=0)],
            [G("infantry", 3, route=1)],
            [G("car0", 4, route=0), G("car0", 3, route=1)],
            [G("infantrysecond", 10, route=-1, gap=0.7)],
            [G("infantry", 3, route=0), G("marine", 4, route=1)],
            [G("car1", 4, route=-1)],
            [G("infantry", 4, route=1), G("infantrysecond", 8, route=0, gap=0.7)],
            [G("marine", 5, route=0), G("car1", 3, route=1)],
            [G("beret", 3, route=-1), G("infantry", 4, route=-1)],
            [G("car1", 4, route=0), G("marine", 5, route=1), G("infantry", 4, route=-1)],
        ]),
    dict(  # 3 — the beach: helicopters come in from the sea
        note="Helicopters fly in from the sea; the flare gun returns.",
        startscore=320, healths=20, stars=(1, 12, 18), exclude=["tesla", "nitrogen"],
        health=0.95, reward=1.25, delayonewave=5,
        routes=[
            ("normal", [(1064, 600), (860, 640), (660, 570), (560, 430), (610, 290), (520, 160),
                        (320, 170), (180, 110), (120, -40)]),
            ("fly", [(-40, 700), (280, 560), (560, 470), (820, 300), (1064, 120)]),
        ],
        places=12, trees=["tree2"], tree_count=13, stones=7,
        waves=[
            [G("infantry", 3)],
            [G("car0", 5)],
            [G("rotorplane0", 3)],
            [G("infantry", 3), G("car1", 3)],
            [G("rotorplane0", 2), G("rotorplane1", 2)],
            [G("marine", 5), G("car0", 4)],
            [G("car1", 3), G("rotorplane1", 3)],
            [G("infantry", 4), G("beret", 3)],
            [G("rotorplane1", 4), G("rotorplane0", 3)],
            [G("car1", 4), G("marine", 4), G("rotorplane1", 3)],
        ]),
    dict(  # 4 — the jungle outpost: both roads end at the player's base
        note="Tanks arrive; both roads end at our base; the tesla coil joins.",
        startscore=410, healths=20, stars=(1, 12, 18), exclude=["nitrogen"],
        health=1.0, reward=1.45, delayonewave=5,
        routes=[
            ("normal", [(-40, 630), (190, 660), (360, 570), (400, 420), (300, 270), (380, 130),
                        (590, 120), (720, 220), (820, 300), (890, 320)]),
            ("normal", [(760, 808), (760, 640), (840, 520), (880, 410), (890, 320)]),
        ],
        base=(906, 322), base_walls=True,
        places=13, trees=["tree0", "tree3", "tree1"], tree_count=18, stones=6,
        waves=[
            [G("infantry", 3, route=0)],
            [G("car0", 3, route=1), G("car0", 2, route=0)],
            [G("tank0", 2, route=0)],
            [G("infantry", 3, route=1), G("car1", 2, route=0)],
            [G("tank0", 2, route=1), G("tank0", 1, route=0)],
            [G("marine", 5, route=-1), G("beret", 2, route=-1)],
            [G("tank0", 3, route=0), G("car1", 4, route=1)],
            [G("infantry", 4, route=-1), G("tank", 3, route=-1)],
            [G("car2", 3, route=0), G("beret", 4, route=1)],
            [G("tank", 3, route=0), G("tank0", 3, route=1), G("car1", 3, route=-1)],
            [G("beret", 4, route=1), G("tank1", 2, route=0), G("car2", 3, route=-1)],
        ]),
    dict(  # 5 — the red valley: a river, a long road and a flight path
        note="A long zig-zag road and a flight path across it; the nitrogen gun joins.",
        startscore=450, healths=20, stars=(1, 12, 18), exclude=[],
        health=1.2, reward=1.5, delayonewave=5,
        routes=[
            ("normal", [(1064, 650), (840, 680), (640, 610), (570, 470), (690, 340), (870, 270),
                        (830, 120), (600, 80), (400, 170), (250, 300), (-40, 300)]),
            ("fly", [(380, 808), (470, 540), (600, 280), (700, -40)]),
        ],
        places=13, trees=["tree0", "tree1", "tree3"], tree_count=16, stones=10,
        waves=[
            [G("infantry", 3), G("car0", 3)],
            [G("rotorplane0", 3)],
            [G("tank", 2), G("car1", 3)],
            [G("marine", 5), G("rotorplane1", 2)],
            [G("tank0", 3), G("infantry", 3)],
            [G("rotorplane1", 3), G("rotorplane0", 3)],
            [G("car2", 3), G("beret", 3)],
            [G("tank1", 2), G("tank0", 2)],
            [G("rotorplane2", 2), G("car1", 4)],
            [G("infantry", 5), G("marine", 4), G("beret", 3)],
            [G("tank1", 3), G("rotorplane1", 3)],
            [G("rotorplane2", 3), G("tank", 3), G("car2", 3)],
        ]),
    dict(  # 6 — the savanna highway: two roads from north and south meet at the exit
        note="Two asphalt roads meet at the exit; heavy armour, no aircraft.",
        startscore=460, healths=20, stars=(1, 12, 18), exclude=[],
        health=1.45, reward=1.5, delayonewave=5,
        routes=[
            ("normal", [(300, 808), (310, 620), (450, 520), (660, 560), (800, 500), (870, 420),
                        (960, 400), (1064, 400)]),
            ("normal", [(180, -40), (230, 140), (420, 230), (640, 220), (790, 290), (890, 350), (960, 400)],
             {"join": 0}),
        ],
        places=14, trees=["tree0", "tree2", "tree1"], tree_count=12, stones=9, walls=3,
        waves=[
            [G("infantry", 3, route=0), G("infantry", 3, route=1)],
            [G("car1", 4, route=-1)],
            [G("tank", 3, route=1)],
            [G("marine", 5, route=0), G("beret", 3, route=1)],
            [G("tank0", 3, route=0), G("car2", 2, route=1)],
            [G("tank1", 2, route=-1), G("infantry", 4, route=-1)],
            [G("car2", 4, route=0), G("car1", 4, route=1)],
            [G("tank1", 3, route=1), G("beret", 4, route=0)],
            [G("tank2", 2, route=0), G("tank", 3, route=1)],
            [G("infantry", 5, route=-1), G("marine", 5, route=-1), G("car2", 3, route=-1)],
            [G("tank2", 2, route=1), G("tank1", 3, route=0)],
            [G("tank2", 3, route=-1), G("car2", 4, route=-1), G("beret", 4, route=-1)],
        ]),
    dict(  # 7 — the rocky coast: two roads and the first aeroplanes
        note="Two roads climb from the coast to the north; aeroplanes appear.",
        startscore=480, healths=20, stars=(1, 12, 18), exclude=[],
        health=1.08, reward=1.6, delayonewave=5,
        routes=[
            ("normal", [(-40, 560), (170, 600), (350, 520), (470, 390), (620, 340), (760, 420),
                        (790, 580), (720, 808)]),
            ("normal", [(300, -40), (320, 130), (470, 210), (560, 290), (620, 340)], {"join": 0}),
            ("fly", [(1064, 690), (760, 560), (440, 430), (180, 260), (-40, 170)]),
        ],
        places=14, trees=["tree0", "tree1", "tree3"], tree_count=12, stones=12,
        waves=[
            [G("infantry", 3, route=0), G("car1", 3, route=1)],
            [G("rotorplane1", 4)],
            [G("tank0", 3, route=-1)],
            [G("marine", 5, route=1), G("rotorplane0", 3)],
            [G("plane", 2)],
            [G("tank1", 2, route=0), G("car2", 3, route=1)],
            [G("beret", 5, route=-1), G("rotorplane2", 2)],
            [G("tank", 3, route=0), G("tank0", 3, route=1)],
            [G("plane", 2), G("rotorplane1", 4)],
            [G("car2", 4, route=-1), G("tank1", 3, route=-1)],
            [G("infantry", 5, route=0), G("marine", 5, route=1), G("rotorplane2", 3)],
            [G("tank2", 2, route=-1), G("plane", 2)],
            [G("rotorplane2", 4), G("car2", 4, route=-1)],
            [G("tank2", 3, route=0), G("tank1", 3, route=1), G("plane", 3)],
        ]),
    dict(  # 8 — the last stand: three routes to the base
        note="Three routes converge on our base: everything the enemy has.",
        startscore=520, healths=20, stars=(1, 12, 18), exclude=[],
        health=0.95, reward=1.7, delayonewave=5,
        routes=[
            ("normal", [(-40, 180), (180, 140), (400, 210), (500, 350), (640, 420), (780, 470),
                        (880, 540)]),
            ("normal", [(130, 808), (170, 630), (340, 600), (500, 650), (660, 640), (800, 590),
                        (880, 540)]),
            ("fly", [(560, -40), (700, 200), (820, 420), (880, 540)]),
        ],
        base=(896, 548), base_walls=True,
        places=15, trees=["tree0", "tree3"], tree_count=10, stones=12, walls=2,
        waves=[
            [G("infantry", 3, route=0), G("infantry", 3, route=1)],
            [G("car1", 4, route=-1), G("rotorplane0", 3)],
            [G("tank0", 3, route=0), G("tank", 2, route=1)],
            [G("marine", 6, route=-1), G("beret", 3, route=-1)],
            [G("rotorplane1", 4), G("car2", 3, route=1)],
            [G("tank1", 3, route=-1)],
            [G("plane", 3), G("rotorplane2", 2)],
            [G("infantry", 5, route=1), G("tank0", 4, route=0)],
            [G("car2", 5, route=-1), G("beret", 4, route=-1)],
            [G("tank2", 2, route=0), G("tank1", 2, route=1), G("rotorplane2", 3)],
            [G("plane", 3), G("rotorplane1", 5)],
            [G("tank1", 4, route=-1), G("car2", 4, route=-1)],
            [G("marine", 6, route=0), G("beret", 5, route=1), G("plane", 2)],
            [G("tank2", 4, route=-1), G("rotorplane2", 4)],
            [G("tank2", 3, route=0), G("tank2", 3, route=1), G("plane", 4), G("car2", 4, route=-1)],
        ]),
]


def _island_levels(name):
    """The level table of a later island, from tools/levels/<name>.py."""
    module_spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, name + ".py"))
    mod = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(mod)
    return mod.levels(G)


# levels 9..17 on the second island
LEVELS += _island_levels("island2")
# levels 18..26 on the third island
LEVELS += _island_levels("island3")

# ----------------------------------------------------------------- geometry
def resample(ctrl, step=POINT_STEP, tail=None):
    """Points about step apart along a smooth curve through ctrl. With tail, the
    curve leaves the last control point heading for tail (used where a road runs
    into another one, so that it meets it along its direction)."""
    per = 40
    dense = paint.catmull_rom(list(ctrl) + ([tail] if tail else []), per=per)
    if tail:
        dense = dense[:(len(ctrl) - 1) * per + 1]
    acc = [0.0]
    for a, b in zip(dense, dense[1:]):
        acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = acc[-1]
    n = max(1, int(round(total / step)))
    out, j = [], 0
    for k in range(n + 1):
        s = total * k / n
        while j < len(acc) - 2 and acc[j + 1] < s:
            j += 1
        seg = acc[j + 1] - acc[j] or 1.0
        t = (s - acc[j]) / seg
        a, b = dense[j], dense[j + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def side_lanes(main, d=LANE_OFFSET):
    """Left and right lanes: each point d units from the main point along the
    bisector of the neighbouring segments' left normals, as the editor does."""
    left, right = [], []
    n = len(main)
    for i in range(n):
        a = (main[1][0] - main[0][0], main[1][1] - main[0][1]) if i == 0 else \
            (main[i][0] - main[i - 1][0], main[i][1] - main[i - 1][1])
        b = (main[n - 1][0] - main[n - 2][0], main[n - 1][1] - main[n - 2][1]) if i == n - 1 else \
            (main[i + 1][0] - main[i][0], main[i + 1][1] - main[i][1])

        def unit_left(v):
            L = math.hypot(v[0], v[1]) or 1.0
            return (-v[1] / L, v[0] / L)
        na, nb = unit_left(a), unit_left(b)
        m = ((na[0] + nb[0]) / 2, (na[1] + nb[1]) / 2)
        L = math.hypot(m[0], m[1]) or 1.0
        m = (m[0] / L, m[1] / L)
        left.append((main[i][0] + m[0] * d, main[i][1] + m[1] * d))
        right.append((main[i][0] - m[0] * d, main[i][1] - m[1] * d))
    return left, right


def whole(pts):
    return [(int(math.floor(x)), int(math.floor(y))) for x, y in pts]


def make_routes(plan):
    """Lanes of every route. A route given as (type, points, {"join": k}) runs
    along its own points to the nearest point of route k's main lane and from
    there shares route k's lanes point for point, so joined roads are one road."""
    routes = []
    for item in plan["routes"]:
        kind, ctrl = item[0], item[1]
        opts = item[2] if len(item) > 2 else {}
        if "join" in opts:
            host = routes[opts["join"]]
            j = min(range(len(host["main"])), key=lambda i: math.hypot(host["main"][i][0] - ctrl[-1][0],
                                                                        host["main"][i][1] - ctrl[-1][1]))
            assert j + 2 < len(host["main"]), "a road must join another before its end"
            own = resample(list(ctrl[:-1]) + [host["main"][j]], tail=host["main"][j + 2])
            main = own[:-1] + list(host["main"][j:])
            left, right = side_lanes(main)
            k = len(own) - 1
            routes.append(dict(type=kind, main=whole(own[:-1]) + host["main"][j:],
                               left=whole(left[:k]) + host["left"][j:], right=whole(right[:k]) + host["right"][j:]))
            continue
        main = resample(ctrl)
        left, right = side_lanes(main)
        routes.append(dict(type=kind, main=whole(main), left=whole(left), right=whole(right)))
    return routes


class LaneIndex:
    """Nearest-lane distances, answered from dense lane points in a grid."""
    CELL = 40

    def __init__(self, routes, kinds):
        self.cells = {}
        for r in routes:
            if r["type"] not in kinds:
                continue
            for lane in (r["main"], r["left"], r["right"]):
                for x, y in paint.densify(lane, 3):
                    self.cells.setdefault((int(x // self.CELL), int(y // self.CELL)), []).append((x, y))

    def dist(self, p, cap=200.0):
        """Distance from p to the nearest lane, or cap when none is that close."""
        best2 = cap * cap
        r = int(cap // self.CELL) + 1
        cx, cy = int(p[0] // self.CELL), int(p[1] // self.CELL)
        for i in range(cx - r, cx + r + 1):
            for j in range(cy - r, cy + r + 1):
                for x, y in self.cells.get((i, j), ()):
                    d2 = (x - p[0]) ** 2 + (y - p[1]) ** 2
                    if d2 < best2:
                        best2 = d2
        return math.sqrt(best2)


def in_rect(p, rect, margin=0):
    x0, y0, x1, y1 = rect
    return x0 - margin <= p[0] <= x1 + margin and y0 - margin <= p[1] <= y1 + margin


# ----------------------------------------------------------------- tower places
def make_places(index, plan, routes, water):
    count = plan["places"]
    keep_out = [PLACE_KEEP_OUT, CRYSTAL_COUNTER] + (TUTORIAL_CORNER if index == 0 else [])
    # what a tower should cover: ground roads fully, flight paths a little less
    targets = []
    for r in routes:
        w = 1.0 if r["type"] == "normal" else 0.6
        for p in paint.densify(r["main"], 10):
            if 0 <= p[0] <= FIELD_W and 0 <= p[1] <= FIELD_H:
                targets.append([p[0], p[1], w])
    ground_lanes = LaneIndex(routes, ("normal",))
    fly_lanes = LaneIndex(routes, ("fly",))
    ground_mains = LaneIndex([dict(r, left=[], right=[]) for r in routes if r["type"] == "normal"], ("normal",))
    cands = []
    for gx in range(48, FIELD_W - 47, 6):
        for gy in range(48, FIELD_H - 47, 6):
            p = (gx, gy)
            if any(in_rect(p, k, 40) for k in keep_out):
                continue
            if water(gx, gy) < 55:
                continue
            if ground_lanes.dist(p, 80) < PLACE_LANE_CLEAR or fly_lanes.dist(p, 80) < 46:
                continue
            if ground_mains.dist(p, 160) > 140:
                continue
            cands.append(p)
    chosen = []
    cover = [0] * len(targets)
    for f in plan.get("forced_places", []):
        assert ground_lanes.dist(f, 80) >= PLACE_LANE_CLEAR and fly_lanes.dist(f, 80) >= 46, f"place {f} is too near a lane"
        assert all(math.hypot(f[0] - q[0], f[1] - q[1]) >= PLACE_SPACING for q in chosen), f"place {f} is too near another"
        chosen.append(f)
        for i, t in enumerate(targets):
            if (t[0] - f[0]) ** 2 + (t[1] - f[1]) ** 2 <= PLACE_REACH ** 2:
                cover[i] += 1
    R2 = PLACE_REACH ** 2
    near, near_road = {}, {}
    for c in cands:
        near_road[c] = ground_mains.dist(c, 160)
        near[c] = [i for i, t in enumerate(targets) if (t[0] - c[0]) ** 2 + (t[1] - c[1]) ** 2 <= R2]
    while len(chosen) < count:
        best, best_score = None, -1.0
        for c in cands:
            if any((c[0] - q[0]) ** 2 + (c[1] - q[1]) ** 2 < PLACE_SPACING ** 2 for q in chosen):
                continue
            s = sum(targets[i][2] * (0.4 ** cover[i]) for i in near[c])
            # slightly prefer places close to the road: towers there reach both sides of a bend
            s -= 0.02 * near_road[c]
            if s > best_score + 1e-9:
                best, best_score = c, s
        if best is None:
            print(f"make-levels: level {index}: room for only {len(chosen)} tower places", file=sys.stderr)
            break
        chosen.append(best)
        for i in near[best]:
            cover[i] += 1
    return chosen


# ----------------------------------------------------------------- decorations
# The plans name the green island's kinds; the later islands swap them for their own,
# one for one (a tree for a tree cluster, a sprite for a sprite), after the layout is made:
# the desert has date palms and dry thorn shrubs, red rock and mud-brick
# walls; the north has snow-laden spruces and snowy shrubs, ice-bound rocks and walls under snow.
ISLAND_DECOR = [
    {},
    {"tree0": "tree4", "tree1": "tree5", "tree2": "tree4", "tree3": "tree5", "stone": "sandstone", "wall": "sandwall"},
    {"tree0": "tree7", "tree1": "tree6", "tree2": "tree7", "tree3": "tree7", "stone": "icestone", "wall": "snowwall"},
]


def make_decorations(index, plan, routes, places, water, rng):
    decos = []   # (name, x, y)
    ground = [r for r in routes if r["type"] == "normal"]

    lanes = LaneIndex(ground, ("normal",))

    def road_clear(p, r):
        return lanes.dist(p, r + 1) >= r

    def place_clear(p, r):
        return all(math.hypot(p[0] - q[0], p[1] - q[1]) >= r for q in places)

    def deco_clear(p, r):
        for name, x, y in decos:
            word = re.split(r"[0-9]", name, maxsplit=1)[0]
            rr = paint.decor_radius(name, word)
            if math.hypot(p[0] - x, p[1] - y) < 0.75 * (r + rr):
                return False
        return True

    # the player's base where roads end, guarded by two walls
    if plan.get("base"):
        bx, by = plan["base"]
        decos.append(("base", bx, by))
        if plan.get("base_walls"):
            for dy in (92, -92):
                p = (bx + 8, by + dy)
                ends = [(p[0] - 60, p[1]), p, (p[0] + 60, p[1])]
                if all(road_clear(e, 48) and place_clear(e, 72) for e in ends):
                    decos.append(("wall", p[0], p[1]))
    # loose walls: old defence lines in the open
    made, tries = 0, 0
    while made < plan.get("walls", 0) and tries < 3000:
        tries += 1
        p = (rng.uniform(90, FIELD_W - 90), rng.uniform(60, FIELD_H - 60))
        if in_rect(p, SCORE_PANEL, 60):
            continue
        ends = [(p[0] - 60, p[1]), p, (p[0] + 60, p[1])]
        if not all(road_clear(e, 48) and place_clear(e, 72) and water(e[0], e[1]) > 30 for e in ends):
            continue
        if not deco_clear(p, 76):
            continue
        decos.append(("wall", p[0], p[1]))
        made += 1
    # trees grow in clumps: a few clump centres, trees scattered around them
    kinds = plan["trees"]
    want = plan["tree_count"]
    clumps = [(rng.uniform(0, FIELD_W), rng.uniform(0, FIELD_H)) for _ in range(5)]
    trees, tries = 0, 0
    while trees < want and tries < 6000:
        tries += 1
        if rng.random() < 0.7:
            cx, cy = clumps[rng.randrange(len(clumps))]
            p = (cx + rng.gauss(0, 110), cy + rng.gauss(0, 110))
        else:
            p = (rng.uniform(0, FIELD_W), rng.uniform(0, FIELD_H))
        if not (15 <= p[0] <= FIELD_W - 15 and 15 <= p[1] <= FIELD_H - 15):
            continue
        name = kinds[0] if rng.random() < 0.55 else kinds[rng.randrange(len(kinds))]
        r = paint.DECOR_RADIUS[name]
        if not road_clear(p, r + 20) or not place_clear(p, r + 32) or water(p[0], p[1]) < r + 18:
            continue
        if not deco_clear(p, r):
            continue
        decos.append((name, p[0], p[1]))
        trees += 1
    # stones beside the roads and in the open
    made, tries = 0, 0
    while made < plan.get("stones", 0) and tries < 4000:
        tries += 1
        p = (rng.uniform(30, FIELD_W - 30), rng.uniform(30, FIELD_H - 30))
        if not road_clear(p, 54) or not place_clear(p, 66) or water(p[0], p[1]) < 24:
            continue
        if not deco_clear(p, 40):
            continue
        decos.append(("stone", p[0], p[1]))
        made += 1
    # trees from the top of the field down, so lower trees overlap higher ones
    fixed = [d for d in decos if not d[0].startswith("tree")]
    tree_list = sorted((d for d in decos if d[0].startswith("tree")), key=lambda d: (-d[2], d[1]))
    # each island dresses the layout in its own plants, rocks and walls
    look = ISLAND_DECOR[index // 9]
    return [(look.get(name, name), x, y) for name, x, y in fixed + tree_list]


# ----------------------------------------------------------------- waves
def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return s if s else "0"


def reward(kind, plan):
    return max(1, int(round(SCORE[kind] * plan.get("reward", 1.0))))


def wave_xml(i, groups, plan):
    kinds = [g["kind"] for g in groups]
    air = [k in AIR for k in kinds]
    rt = "fly" if all(air) else ("mix" if any(air) else "normal")
    hr = plan["health"] * (1 + HEALTH_RAMP * i)
    first = groups[0]
    attrs = (f'index="{i + 1}" routetype="{rt}" defaultname="{first["kind"]}" defaulthealthrate="{fmt(hr)}" '
             f'defaultscore="{reward(first["kind"], plan)}" defaultdelay="{fmt(first["gap"])}" '
             f'defaultroutesubtype="{first["lane"]}" defaultrouteindex="0"')
    if len(groups) == 1 and first["route"] == 0 and first["hp"] == 1.0:
        return [f'\t\t<wave {attrs} count="{first["n"]}"/>']
    lines = [f"\t\t<wave {attrs}>"]
    for gi, g in enumerate(groups):
        for k in range(g["n"]):
            if k == 0:
                delay = FIRST_DELAY if gi == 0 else GROUP_GAP
            else:
                delay = g["gap"]
            e = f'name="{g["kind"]}"'
            if g["hp"] != 1.0:
                e += f' healthrate="{fmt(hr * g["hp"])}"'
            e += f' score="{reward(g["kind"], plan)}" delay="{fmt(delay)}"'
            if g["lane"] != "random":
                e += f' routesubtype="{g["lane"]}"'
            if g["route"] != 0:
                e += f' routeindex="{g["route"]}"'
            lines.append(f"\t\t\t<creep {e}/>")
    lines.append("\t\t</wave>")
    return lines


# ----------------------------------------------------------------- tutorial
def tutorial_xml(routes, tutorial_places):
    """The first level's guided steps. Each arrow points at what the step is about:
    a tower place (the arrow's tip stops just left of the marker), a build button,
    or the spot where the enemy comes in."""
    ground = [r for r in routes if r["type"] == "normal"][0]
    fly = [r for r in routes if r["type"] == "fly"][0]

    def entry(route):
        for x, y in route["main"]:
            if 70 <= x <= FIELD_W - 40 and 40 <= y <= FIELD_H - 60:
                return (x + 40, y)
        return route["main"][0]

    g_entry = entry(ground)
    # The tutorial builds only three towers, so it points at the places chosen
    # for them in the level's description: the gun inside the first bend, the
    # laser by the middle of the road, the flare gun under the flight path.
    first, second, third = tutorial_places
    f_entry = entry(fly)

    def pt(p):
        return f"{int(round(p[0]))}x{int(round(p[1]))}"
    button_ackack = "1100x561"     # just left of the anti-aircraft gun's build button
    steps = [
        ("startgame", "tutorial_startgame", pt(first), False),
        ("selectplace", "tutorial_selectplace", button_ackack, False),
        ("selectackack", "tutorial_selectackack", pt(first), False),
        ("startwave", "tutorial_startwave", pt(g_entry), True),
        ("collectgold150", "tutorial_collectgold150", pt(second), False),
        ("buylaser", "tutorial_buylaser", pt(second), False),
        ("upglaser", "tutorial_upglaser", pt(second), True),
        ("waverotorplanes", "tutorial_waverotorplanes", pt(f_entry), True),
        # The helicopter wave holds the generator while these two steps are open
        # and no coins come in meanwhile, so both can be closed by a tap: a player
        # who has spent everything is never stuck.
        ("buyflaregun", "tutorial_buyflaregun", pt(third), True),
        ("upgflaregun", "tutorial_upgflaregun", pt(third), True),
        # the results window is open under these two: no arrow (0x0 keeps it off the screen)
        ("finishgame", "tutorial_finishgame", "0x0", True),
        ("failedgame", "tutorial_failedgame", "0x0", True),
    ]
    lines = ["\t<tutorial>"]
    for ev, key, arrow, closed in steps:
        lines.append(f'\t\t<event event="{ev}" text="{key}" arrow="{arrow}" closed="{"true" if closed else "false"}"/>')
    lines.append("\t</tutorial>")
    return lines


# ----------------------------------------------------------------- file
def level_xml(index, plan):
    rng = random.Random(1009 * (index + 1))
    routes = make_routes(plan)
    water = paint.nominal_water(index)
    places = make_places(index, plan, routes, water)
    decos = make_decorations(index, plan, routes, places, water, rng)
    lo, mid, hi = plan["stars"]
    attrs = (f'startscore="{plan["startscore"]}" healths="{plan["healths"]}" star1="{lo}" star2="{mid}" star3="{hi}"')
    if plan["exclude"]:
        attrs += f' exclude="{",".join(plan["exclude"])}"'
    lines = ['<?xml version="1.0"?>', f"<map {attrs}>",
             f"\t<!-- Level {index}, island {index // 9 + 1} location {index % 9 + 1}. {plan['note']} "
             "Made by tools/levels/make-levels.py; the level editor rewrites routes, tower places and decorations. -->",
             "\t<routes>"]
    for k, r in enumerate(routes):
        lines.append(f'\t\t<route name="{k}" type="{r["type"]}">')
        for lane in ("main", "left", "right"):
            lines.append(f"\t\t\t<{lane}>")
            for x, y in r[lane]:
                lines.append(f'\t\t\t\t<point x="{x}" y="{y}"/>')
            lines.append(f"\t\t\t</{lane}>")
        lines.append("\t\t</route>")
    lines.append("\t</routes>")
    lines.append("\t<towerplaces>")
    for x, y in places:
        lines.append(f'\t\t<place x="{x:.2f}" y="{y:.2f}"/>')
    lines.append("\t</towerplaces>")
    lines.append(f'\t<waves defaultdelayonewave="{fmt(plan["delayonewave"])}">')
    for i, groups in enumerate(plan["waves"]):
        lines.extend(wave_xml(i, groups, plan))
    lines.append("\t</waves>")
    if index == 0:
        lines.extend(tutorial_xml(routes, plan["forced_places"]))
    lines.append("\t<decorations>")
    for name, x, y in decos:
        z = 10 if "tree" in name else (1 if "stone" in name else 0)
        lines.append(f'\t\t<{name} x="{int(x)}" y="{int(y)}" z="{z}"/>')
    lines.append("\t</decorations>")
    lines.append("</map>")
    return "\n".join(lines) + "\n"


def locations_files():
    """location1..3.xml from the island art's list of marker points."""
    src = os.path.join(ROOT, "assets", "sprites", "islands", "LOCATIONS.txt")
    islands = {}
    current = None
    with open(src, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"island (\d+)", line)
            if m:
                current = int(m.group(1))
                islands[current] = []
                continue
            m = re.match(r"\s+location (\d+): point=(\d+)x(\d+)", line)
            if m and current is not None:
                islands[current].append((int(m.group(1)), m.group(2) + "x" + m.group(3)))
    out = {}
    for n, locs in sorted(islands.items()):
        if [k for k, _ in locs] != list(range(1, 10)):
            raise SystemExit(f"make-levels: {src}: island {n} does not list locations 1 to 9 in order")
        lines = ['<?xml version="1.0"?>', "<locations>"]
        lines += [f'\t<location point="{p}"/>' for _, p in locs]
        lines.append("</locations>")
        out[n] = "\n".join(lines) + "\n"
    return out


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"make-levels: {os.path.relpath(path, ROOT)}")


def main():
    p = argparse.ArgumentParser(description="Write the level files and the island location files.")
    p.add_argument("--resources", default=os.path.join(ROOT, "Resources"))
    p.add_argument("--only", type=int, help="write only this level")
    a = p.parse_args()
    maps = os.path.join(a.resources, "ini", "maps")
    for i, plan in enumerate(LEVELS):
        if a.only is not None and a.only != i:
            continue
        write(os.path.join(maps, f"map{i}.xml"), level_xml(i, plan))
    if a.only is None:
        for n, text in locations_files().items():
            write(os.path.join(maps, "locations", f"location{n}.xml"), text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
