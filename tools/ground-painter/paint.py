#!/usr/bin/env python3
"""Paints the ground picture of a level from its level file.

  paint.py ini/maps/mapN.xml [--out FILE.svg] [--index N]

Reads the level's routes, tower places and decorations and writes a 1024 x 768
SVG of the battle field, by default assets/images/maps/map<N+1>.jpg.svg (the
picture of level N is numbered one higher than its level file). The content
pipeline (tools/build-content.sh --only images) turns it into
Resources/images/maps/map<N+1>.jpg and its half-size copy.

What it draws, bottom to top: terrain (base colour, soft patches, many small
tufts and specks), level details (coast, river, farm fields, burnt ground,
craters), pebbles, the roads along the lanes of every ground route (a band over
all three lanes with soft shoulders and wheel ruts; fly routes get no road),
bridges where a road crosses the river, fences, and a light/vignette overlay.
Light falls from the upper left, as on every other picture of the game.

The look of each level comes from THEMES (by level index, wrapping round for
the later islands); every random choice uses a generator seeded from the level
index, so the same level file always gives the same picture. Water, craters,
fields and fences keep clear of the roads, the tower places and the
decorations written in the level file; where a level's layout leaves no room
for a detail, the detail gets smaller or is left out.

Level files use y pointing up from the lower-left corner; SVG y points down,
so every point is drawn at (x, 768 - y).
"""
import argparse
import math
import os
import random
import re
import sys
import xml.etree.ElementTree as ET

W, H = 1024, 768

# Half width of a road band, measured from the main lane. The side lanes run
# about 16 units from the main lane; the band leaves room for the widest tank.
ROAD_HALF = 34
# How far a painted detail keeps from the things on the field (design units).
PLACE_CLEAR = 50          # a tower place (the marker is 76 px, towers a little larger)
DECOR_RADIUS = {"tree0": 70, "tree1": 62, "tree2": 88, "tree3": 88,
                "tree4": 84, "tree5": 60, "tree6": 62, "tree7": 62,
                "stone": 30, "sandstone": 30, "icestone": 30,
                "wall": 76, "sandwall": 76, "snowwall": 76, "base": 66}
DECOR_DEFAULT_RADIUS = 50


# ----------------------------------------------------------------- level file
class Level:
    def __init__(self):
        self.index = 0
        self.routes = []        # (index, type, main, left, right), by ascending index
        self.places = []        # (x, y)
        self.decorations = []   # (name, kind word, x, y)

    def ground_routes(self):
        return [r for r in self.routes if r[1] != "fly"]

    def fly_routes(self):
        return [r for r in self.routes if r[1] == "fly"]


def _points(node):
    pts = []
    if node is None:
        return pts
    for p in node:
        pts.append((float(p.get("x", 0)), float(p.get("y", 0))))
    return pts


def load_level(path, index=None):
    root = ET.parse(path).getroot()
    lv = Level()
    if index is None:
        m = re.search(r"map(\d+)\.xml$", os.path.basename(path))
        index = int(m.group(1)) if m else 0
    lv.index = index
    routes = {}
    for r in root.find("routes") if root.find("routes") is not None else []:
        idx = int(float(r.get("name", 0)))
        if idx in routes:
            continue  # the first route with an index wins, as in the battle
        kind = "fly" if r.get("type", "") == "fly" else "normal"
        routes[idx] = (idx, kind, _points(r.find("main")), _points(r.find("left")), _points(r.find("right")))
    lv.routes = [routes[k] for k in sorted(routes)]
    lv.places = _points(root.find("towerplaces"))
    deco = root.find("decorations")
    if deco is not None:
        for d in deco:
            word = re.split(r"[0-9]", d.tag, maxsplit=1)[0]
            lv.decorations.append((d.tag, word, float(d.get("x", 0)), float(d.get("y", 0))))
    return lv


def decor_radius(name, word):
    if word == "tree":
        return DECOR_RADIUS.get(name, DECOR_RADIUS["tree3"])
    return DECOR_RADIUS.get(word, DECOR_DEFAULT_RADIUS)


# ----------------------------------------------------------------- geometry
def densify(pts, step=8.0):
    """The polyline through pts with extra points so that no gap exceeds step."""
    if len(pts) < 2:
        return list(pts)
    out = [pts[0]]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        n = max(1, int(math.ceil(math.hypot(bx - ax, by - ay) / step)))
        for k in range(1, n + 1):
            t = k / n
            out.append((ax + (bx - ax) * t, ay + (by - ay) * t))
    return out


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L2 = dx * dx + dy * dy
    t = 0.0 if L2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / L2))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def poly_dist(p, pts):
    if not pts:
        return 1e9
    if len(pts) == 1:
        return math.hypot(p[0] - pts[0][0], p[1] - pts[0][1])
    return min(seg_dist(p, a, b) for a, b in zip(pts, pts[1:]))


def catmull_rom(ctrl, per=16):
    """A smooth curve through the control points (centripetal-free uniform form)."""
    if len(ctrl) < 3:
        return densify(ctrl, 6)
    pts = [ctrl[0]] + list(ctrl) + [ctrl[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(ctrl[-1])
    return out


class Obstacles:
    """Things on the field a painted detail must keep clear of: circles (x, y, r)."""

    def __init__(self):
        self.circles = []

    def add(self, x, y, r):
        self.circles.append((x, y, r))

    def clear_of(self, x, y, r, gap=0.0):
        for cx, cy, cr in self.circles:
            if (cx - x) ** 2 + (cy - y) ** 2 < (cr + r + gap) ** 2:
                return False
        return True

    def dist(self, x, y):
        """Distance from (x, y) to the nearest obstacle edge (negative inside one)."""
        best = 1e9
        for cx, cy, cr in self.circles:
            d = math.hypot(cx - x, cy - y) - cr
            if d < best:
                best = d
        return best


def road_samples(lv):
    """Dense points along every lane of every ground route."""
    out = []
    for r in lv.ground_routes():
        for lane in r[2:]:
            out.extend(densify(lane, 10))
    return out


def obstacles_for(lv, roads=True, places=True, decorations=True):
    ob = Obstacles()
    if roads:
        for x, y in road_samples(lv):
            ob.add(x, y, ROAD_HALF - 14)   # lanes are 16 off the centre; the band is 34
    if places:
        for x, y in lv.places:
            ob.add(x, y, PLACE_CLEAR)
    if decorations:
        for name, word, x, y in lv.decorations:
            ob.add(x, y, decor_radius(name, word))
    return ob


# ----------------------------------------------------------------- themes
# Colours follow assets/STYLE.md (grass #6f9a3a / #4f7a2a, sand #c9b27a / #a08850,
# road #b59a6a, water #2b6f9e / #4f9fd0).
GRASS = dict(base="#6a9438", patches=("#5b8431", "#7aa546", "#839f4a", "#4f7a2a"),
             tuft_dark="#4a7026", tuft_light="#8fba55", speck="#5a6e2e", kind="grass")
LUSH = dict(base="#639a3a", patches=("#4f8a2e", "#78ac48", "#5c9440", "#88b450"),
            tuft_dark="#3f6e24", tuft_light="#92c45a", speck="#4d6a2a", kind="grass")
JUNGLE = dict(base="#4f7f30", patches=("#3f6c26", "#5f9038", "#466f2a", "#6c9a3c"),
              tuft_dark="#355c1f", tuft_light="#78a848", speck="#3d5422", kind="grass")
DRYGRASS = dict(base="#8c9a48", patches=("#9aa352", "#7a8a3e", "#a89a5a", "#6f8238"),
                tuft_dark="#66742f", tuft_light="#b4b86a", speck="#7d6f48", kind="grass")
SAVANNA = dict(base="#a8a055", patches=("#b8aa60", "#968f48", "#c0b070", "#8a8a44"),
               tuft_dark="#7c7636", tuft_light="#cfc27a", speck="#8a7650", kind="grass")
SAND = dict(base="#d2bc84", patches=("#c9b27a", "#dcc896", "#bfa56c", "#e2d2a2"),
            tuft_dark="#a08850", tuft_light="#eadbb0", speck="#a8905c", kind="sand")
EARTH = dict(base="#9a7650", patches=("#8a6844", "#a8845a", "#7c5e3c", "#b08e62"),
             tuft_dark="#6e5234", tuft_light="#b89870", speck="#6a4e32", kind="earth")
ROCKY = dict(base="#8e8a6a", patches=("#7e7a5e", "#a09a78", "#6f7a52", "#9a9070"),
             tuft_dark="#5e6444", tuft_light="#b0aa88", speck="#5c5846", kind="earth")
SCORCHED = dict(base="#6e6446", patches=("#5a5038", "#7e7450", "#4a4232", "#857a56"),
                tuft_dark="#4a4430", tuft_light="#8e8660", speck="#3a3428", kind="earth")
# More greens of the first island, so that each of its levels has a look of its own and
# all of them read as the green island: a sunny coastal meadow, a riverside meadow, the
# open fields, green hills with rock showing through, and grass torn up by the fighting.
SEAGRASS = dict(base="#76a244", patches=("#86b04e", "#689638", "#94b85a", "#5e8a34"),
                tuft_dark="#557d2c", tuft_light="#a6c96a", speck="#6a7a3a", kind="grass")
MEADOW = dict(base="#5d9236", patches=("#4c8030", "#6ea442", "#58883a", "#7cae4c"),
              tuft_dark="#3d6a22", tuft_light="#8cc056", speck="#4a6428", kind="grass")
FIELDS = dict(base="#7c9c3e", patches=("#8aa846", "#6c8e36", "#98ae52", "#76943c"),
              tuft_dark="#5a7a2a", tuft_light="#aac462", speck="#6e7034", kind="grass")
HILLS = dict(base="#688e3c", patches=("#5a8034", "#7a9c4a", "#7c8a62", "#8e9a72"),
             tuft_dark="#4a6a2c", tuft_light="#94b45e", speck="#5c6448", kind="grass")
TORNGRASS = dict(base="#5f8434", patches=("#52742e", "#6c9040", "#66703a", "#767a46"),
                 tuft_dark="#445e26", tuft_light="#88a654", speck="#4a4a30", kind="grass")

DIRT = dict(kind="dirt", body="#b59a6a", shoulder="#8c7448", rut="#7c6440", speck_dark="#96794e",
            speck_light="#cdb489")
SANDTRACK = dict(kind="dirt", body="#ab8f5e", shoulder="#8e744a", rut="#785c34", speck_dark="#967c50",
                 speck_light="#d0b98a")
GRAVEL = dict(kind="dirt", body="#c4ae88", shoulder="#7c5e40", rut="#8c7658", speck_dark="#a08a68",
              speck_light="#ddd0b4")
REDDIRT = dict(kind="dirt", body="#b48a5e", shoulder="#7e5e3c", rut="#76563a", speck_dark="#94704a",
               speck_light="#c9a47a")
ASPHALT = dict(kind="asphalt", body="#5e605c", shoulder="#8e7c5a", rut="#454744", speck_dark="#4e504c",
               speck_light="#767872")

# Every level: terrain, road, and its details. Coast: centre (level coords) and
# radius of the water, drawn where it stays clear of what is on the field, and
# optionally beach=(dry, wet), the shore's two colours (sand by default).
# River: control points (level coords) and width.
THEMES = [
    dict(terrain=LUSH, road=DIRT, coast=dict(centre=(-70, -70), radius=360, wobble=26),
         pebbles=90, flowers=True),
    dict(terrain=GRASS, road=DIRT, farms=7, fences=0.55, pebbles=110, flowers=True),
    dict(terrain=DRYGRASS, road=DIRT, pebbles=130,
         river=dict(points=[(905, 800), (880, 640), (915, 470), (860, 300), (890, 150), (850, -30)], width=50)),
    dict(terrain=SEAGRASS, road=SANDTRACK, coast=dict(centre=(-160, 930), radius=640, wobble=30),
         pebbles=80, shells=True),
    dict(terrain=JUNGLE, road=REDDIRT, craters=6, pebbles=120, flowers=True),
    dict(terrain=MEADOW, road=GRAVEL, pebbles=160, flowers=True,
         river=dict(points=[(130, 800), (150, 620), (95, 440), (120, 300), (70, 140), (95, -30)], width=46)),
    dict(terrain=FIELDS, road=ASPHALT, craters=9, fences=0.4, pebbles=140),
    dict(terrain=HILLS, road=ASPHALT, coast=dict(centre=(1880, 420), radius=905, wobble=24),
         craters=7, pebbles=200),
    dict(terrain=TORNGRASS, road=ASPHALT, craters=18, burnt=9, pebbles=170),
]

# The second island: a desert of pale dunes, red rock and dry scrub, with an
# oasis pool, a wadi and a rocky bay in the east; roads of trodden sand, the
# later ones gravel and asphalt where the army has been building.
DUNES = dict(base="#d6bd82", patches=("#cdb275", "#e0ca96", "#c3a468", "#e6d4a6"),
             tuft_dark="#a88c56", tuft_light="#efe0b6", speck="#a48a58", kind="sand")
REDSAND = dict(base="#c89c68", patches=("#bc8c5a", "#d4ac78", "#b07e50", "#dcb886"),
               tuft_dark="#94683e", tuft_light="#e4c494", speck="#8e643e", kind="sand")
SCRUB = dict(base="#b8a56a", patches=("#aa9a5c", "#c6b47a", "#9c9256", "#cdbf88"),
             tuft_dark="#867a42", tuft_light="#d8cc92", speck="#7e6e46", kind="grass")
REDROCK = dict(base="#a8744c", patches=("#986642", "#b8845a", "#8a5a3a", "#c49468"),
               tuft_dark="#74503a", tuft_light="#c89e74", speck="#6a4630", kind="earth")
SALTPAN = dict(base="#cfc4a4", patches=("#c2b692", "#ddd4b8", "#b4a884", "#e6dfca"),
               tuft_dark="#9c9070", tuft_light="#f0ead8", speck="#8e8466", kind="earth")
# The tracks are packed darker than the sand and rock they cross, so that the lanes stand out
# on every level (held by the test LaneContrastTest).
DESERTTRACK = dict(kind="dirt", body="#94744a", shoulder="#725634", rut="#60462a", speck_dark="#806238",
                   speck_light="#b89870")
REDTRACK = dict(kind="dirt", body="#6e4a30", shoulder="#50341f", rut="#4a2e1c", speck_dark="#5e3e26",
                speck_light="#94704e")
# crushed dark grit over the pale salt
SALTTRACK = dict(kind="dirt", body="#8a7a60", shoulder="#6a5c46", rut="#5a4c38", speck_dark="#786a52",
                 speck_light="#a89a80")
DUSTASPHALT = dict(kind="asphalt", body="#6a6560", shoulder="#a08660", rut="#4e4a46", speck_dark="#58544e",
                   speck_light="#8a847a")

THEMES += [
    # 9: the landing beach of the desert island, the sea in the south-east
    dict(terrain=DUNES, road=DESERTTRACK, coast=dict(centre=(1190, -170), radius=460, wobble=26),
         pebbles=70, shells=True),
    # 10: the dunes, one long track and a second one joining it
    dict(terrain=DUNES, road=DESERTTRACK, craters=3, pebbles=110),
    # 11: the oasis: a pool among palms in the middle of the field
    dict(terrain=SCRUB, road=DESERTTRACK, coast=dict(centre=(470, 430), radius=78, wobble=10),
         pebbles=90, flowers=True),
    # 12: the red canyon: red rock and our base at the roads' end
    dict(terrain=REDROCK, road=REDTRACK, craters=5, pebbles=190),
    # 13: the wadi: a stream through the sand, crossed by both roads
    dict(terrain=REDSAND, road=REDTRACK, pebbles=130,
         river=dict(points=[(610, 800), (570, 620), (640, 440), (580, 240), (630, 60), (600, -30)], width=44)),
    # 14: the desert highway
    dict(terrain=SCRUB, road=DUSTASPHALT, craters=8, fences=0.3, pebbles=120),
    # 15: the salt flats, burnt by the fighting
    dict(terrain=SALTPAN, road=SALTTRACK, craters=12, burnt=7, pebbles=150),
    # 16: the eastern cliffs over the bay
    dict(terrain=REDSAND, road=REDTRACK, coast=dict(centre=(1560, 380), radius=590, wobble=24),
         craters=6, pebbles=170),
    # 17: the desert fortress
    dict(terrain=REDROCK, road=DUSTASPHALT, craters=16, burnt=8, pebbles=170),
]

# The third island: the frozen north. Snow with wind-blown drifts, grey rock
# and frost-bitten tundra, frozen lakes, a river and the cold sea; tracks of
# packed grey snow, asphalt near the enemy's harbour and fortress.
SNOW = dict(base="#e0e7ec", patches=("#d0dae2", "#eef3f6", "#c4d0da", "#e6edf1"),
            tuft_dark="#a9b8c4", tuft_light="#ffffff", speck="#94a4b2", kind="sand")
TUNDRA = dict(base="#b2bcae", patches=("#cdd6d2", "#e2e8e8", "#96a290", "#bcc6ba"),
              tuft_dark="#74826e", tuft_light="#eaf0f0", speck="#63705e", kind="grass")
ICEROCK = dict(base="#b6bec6", patches=("#a2acb6", "#d6dee4", "#8e98a2", "#e4eaef"),
               tuft_dark="#6e7882", tuft_light="#eef2f5", speck="#5a646e", kind="earth")
SLUSH = dict(base="#c2c6c4", patches=("#acb0ac", "#d8dcdc", "#989c96", "#e4e8e8"),
             tuft_dark="#787c76", tuft_light="#eef0f0", speck="#686a64", kind="earth")
SNOWTRACK = dict(kind="dirt", body="#a4a49c", shoulder="#7c7e7a", rut="#6c6c66", speck_dark="#8a8a82",
                 speck_light="#dcdedb")
# over grey tundra, rock and slush the packed snow would not show: trodden dark grit instead
ROCKTRACK = dict(kind="dirt", body="#6e6c64", shoulder="#54534e", rut="#4a4944", speck_dark="#5e5c56",
                 speck_light="#908e86")
# the shore of the cold sea and the lake: drifted snow, dark wet shingle at the water
FROSTSHORE = ("#eef3f6", "#9eabb6")
FROSTASPHALT = dict(kind="asphalt", body="#5a5f64", shoulder="#98a0a8", rut="#43474c", speck_dark="#4b4f54",
                    speck_light="#7c8288")

THEMES += [
    # 18: the frozen shore, the sea in the north
    dict(terrain=SNOW, road=SNOWTRACK, coast=dict(centre=(560, 1240), radius=600, wobble=26, beach=FROSTSHORE),
         pebbles=60),
    # 19: the pine forest
    dict(terrain=TUNDRA, road=ROCKTRACK, pebbles=90),
    # 20: the ice lake between the two roads
    dict(terrain=SNOW, road=SNOWTRACK, coast=dict(centre=(480, 390), radius=96, wobble=12, beach=FROSTSHORE),
         pebbles=70),
    # 21: the frozen river from west to east
    dict(terrain=SNOW, road=SNOWTRACK, pebbles=80,
         river=dict(points=[(-30, 400), (200, 430), (420, 380), (640, 420), (860, 370), (1060, 400)], width=46,
                    frozen=True)),
    # 22: the mountain pass: grey rock, shell holes
    dict(terrain=ICEROCK, road=ROCKTRACK, craters=6, pebbles=200),
    # 23: the radar station: churned snow, craters and scorch marks
    dict(terrain=SLUSH, road=ROCKTRACK, craters=12, burnt=6, pebbles=140),
    # 24: the glacier over the eastern sea
    dict(terrain=SNOW, road=SNOWTRACK, coast=dict(centre=(1560, 300), radius=620, wobble=24, beach=FROSTSHORE),
         pebbles=70),
    # 25: the northern highway
    dict(terrain=TUNDRA, road=FROSTASPHALT, craters=8, fences=0.3, pebbles=120),
    # 26: the last fortress
    dict(terrain=SLUSH, road=FROSTASPHALT, craters=18, burnt=9, pebbles=170),
]


def theme_for(index):
    return THEMES[index % len(THEMES)]


def nominal_water(index):
    """Where the level's water may lie at most, for tools that lay out a level:
    a function (x, y) -> distance from the point to that water (<= 0 inside)."""
    th = theme_for(index)
    shapes = []
    if "coast" in th:
        c = th["coast"]
        shapes.append(("coast", c["centre"], c["radius"] + c["wobble"] + 24))   # water + foam
    if "river" in th:
        r = th["river"]
        shapes.append(("river", catmull_rom(r["points"]), r["width"] / 2 + 14))

    def dist(x, y):
        best = 1e9
        for kind, geo, size in shapes:
            if kind == "coast":
                d = math.hypot(x - geo[0], y - geo[1]) - size
            else:
                d = poly_dist((x, y), geo) - size
            best = min(best, d)
        return best
    return dist


# ----------------------------------------------------------------- SVG output
def f1(v):
    s = "%.1f" % v
    return "0" if s in ("-0.0", "0.0") else (s[:-2] if s.endswith(".0") else s)


def sv(p):
    """Level point -> SVG coordinates text."""
    return f1(p[0]) + "," + f1(H - p[1])


def path_d(pts, closed=False, smooth=True):
    """An SVG path through level points; smooth: quadratic curves through the midpoints."""
    if not pts:
        return ""
    if len(pts) < 3 or not smooth:
        d = "M" + " L".join(sv(p) for p in pts)
        return d + ("Z" if closed else "")
    d = ["M" + sv(pts[0])]
    for i in range(1, len(pts) - 1):
        mid = ((pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2)
        d.append("Q" + sv(pts[i]) + " " + sv(mid))
    d.append("L" + sv(pts[-1]))
    return " ".join(d) + ("Z" if closed else "")


class Svg:
    def __init__(self):
        self.defs = []
        self.body = []
        self.filters = {}

    def blur(self, std):
        key = f1(std)
        if key not in self.filters:
            fid = "b" + key.replace(".", "_")
            self.filters[key] = fid
            self.defs.append(f'<filter id="{fid}" x="-20%" y="-20%" width="140%" height="140%">'
                             f'<feGaussianBlur stdDeviation="{key}"/></filter>')
        return f'filter="url(#{self.filters[key]})"'

    def add(self, s):
        self.body.append(s)

    def text(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">']
        out.append("<defs>")
        out.extend(self.defs)
        out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


class Batch:
    """Many small subpaths of one colour, written as a single path."""

    def __init__(self):
        self.parts = []

    def add(self, d):
        self.parts.append(d)

    def emit(self, svg, attrs):
        if self.parts:
            svg.add(f'<path {attrs} d="' + "".join(self.parts) + '"/>')


# ----------------------------------------------------------------- painting
def blob_path(cx, cy, r, rng, n=9, jag=0.25):
    """A soft irregular closed shape in SVG coordinates."""
    pts = []
    ph = rng.random() * 6.283
    for k in range(n):
        a = ph + k * 6.2832 / n
        rr = r * (1 - jag + 2 * jag * rng.random())
        pts.append((cx + rr * math.cos(a), cy + rr * 0.8 * math.sin(a)))
    d = "M" + f1((pts[-1][0] + pts[0][0]) / 2) + "," + f1((pts[-1][1] + pts[0][1]) / 2)
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        d += " Q" + f1(a[0]) + "," + f1(a[1]) + " " + f1((a[0] + b[0]) / 2) + "," + f1((a[1] + b[1]) / 2)
    return d + "Z"


def paint_terrain(svg, th, rng):
    t = th["terrain"]
    svg.add(f'<rect width="{W}" height="{H}" fill="{t["base"]}"/>')
    # broad soft patches
    g = [f'<g {svg.blur(22)}>']
    for _ in range(46):
        cx, cy = rng.uniform(-40, W + 40), rng.uniform(-40, H + 40)
        col = rng.choice(t["patches"])
        g.append(f'<path fill="{col}" opacity="{f1(rng.uniform(0.35, 0.75))}" d="{blob_path(cx, cy, rng.uniform(50, 140), rng)}"/>')
    g.append("</g>")
    svg.add("".join(g))
    # smaller patches, sharper
    g = [f'<g {svg.blur(7)}>']
    for _ in range(70):
        cx, cy = rng.uniform(0, W), rng.uniform(0, H)
        col = rng.choice(t["patches"])
        g.append(f'<path fill="{col}" opacity="{f1(rng.uniform(0.3, 0.6))}" d="{blob_path(cx, cy, rng.uniform(14, 40), rng, 7, 0.35)}"/>')
    g.append("</g>")
    svg.add("".join(g))
    # fine texture: tufts (grass), cracks (earth), ripples (sand), specks (all)
    dark, light, speck = Batch(), Batch(), Batch()
    kind = t["kind"]
    n = {"grass": 2600, "earth": 1300, "sand": 900}[kind]
    for _ in range(n):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        if kind == "grass":
            b = dark if rng.random() < 0.55 else light
            h = rng.uniform(3.0, 6.5)
            sp = rng.uniform(1.2, 2.6)
            b.add(f"M{f1(x - sp)},{f1(y)}l{f1(-sp * 0.6)},{f1(-h * 0.8)}M{f1(x)},{f1(y)}l{f1(rng.uniform(-0.8, 0.8))},{f1(-h)}"
                  f"M{f1(x + sp)},{f1(y)}l{f1(sp * 0.6)},{f1(-h * 0.8)}")
        elif kind == "earth":
            b = dark if rng.random() < 0.7 else light
            d = f"M{f1(x)},{f1(y)}"
            for _k in range(rng.randint(2, 4)):
                d += f"l{f1(rng.uniform(-7, 7))},{f1(rng.uniform(-5, 5))}"
            b.add(d)
        else:
            b = dark if rng.random() < 0.5 else light
            w = rng.uniform(6, 14)
            b.add(f"M{f1(x - w)},{f1(y)}q{f1(w)},{f1(-rng.uniform(2, 4))} {f1(2 * w)},0")
    for _ in range(2200):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        s = rng.uniform(0.8, 1.8)
        speck.add(f"M{f1(x)},{f1(y)}h{f1(s)}v{f1(s)}h{f1(-s)}z")
    width = {"grass": 1.2, "earth": 1.0, "sand": 1.1}[kind]
    dark.emit(svg, f'fill="none" stroke="{t["tuft_dark"]}" stroke-width="{width}" stroke-linecap="round" opacity="0.55"')
    light.emit(svg, f'fill="none" stroke="{t["tuft_light"]}" stroke-width="{width}" stroke-linecap="round" opacity="0.45"')
    speck.emit(svg, f'fill="{t["speck"]}" opacity="0.45"')
    if th.get("flowers"):
        fl = {"#f2e6a0": Batch(), "#ffffff": Batch(), "#e7a0b8": Batch()}
        cols = list(fl)
        for _ in range(160):
            # flowers grow in little groups
            cx, cy = rng.uniform(0, W), rng.uniform(0, H)
            col = cols[rng.randrange(len(cols))]
            for _k in range(rng.randint(2, 5)):
                x, y = cx + rng.uniform(-9, 9), cy + rng.uniform(-9, 9)
                fl[col].add(f"M{f1(x)},{f1(y)}m-1.3,0a1.3,1.3 0 1,0 2.6,0a1.3,1.3 0 1,0 -2.6,0")
        for col in cols:
            fl[col].emit(svg, f'fill="{col}" opacity="0.8"')


def paint_coast(svg, lv, th, rng, ob):
    """Sea around a centre outside the field, pulled back from everything on the field."""
    c = th["coast"]
    cx, cy = c["centre"]
    n = 720
    # phases of the shoreline wobble
    waves = [(rng.uniform(0, 6.283), k, c["wobble"] / k ** 0.7) for k in (3, 7, 13, 23)]
    gap = 14.0
    radii = []
    for i in range(n):
        a = i * 2 * math.pi / n
        r = c["radius"] + sum(amp * math.sin(k * a * 4 + ph) for ph, k, amp in waves) / 1.7
        ux, uy = math.cos(a), math.sin(a)
        for ox, oy, orr in ob.circles:
            px, py = ox - cx, oy - cy
            along = px * ux + py * uy
            if along <= 0:
                continue
            perp = abs(px * uy - py * ux)
            if perp < orr + gap:
                hit = along - math.sqrt((orr + gap) ** 2 - perp ** 2)
                r = min(r, hit)
        radii.append(max(0.0, r))
    # gentle slopes only, never growing past a limit
    for _ in range(3):
        for i in range(n):
            radii[i] = min(radii[i], radii[i - 1] + 4, radii[(i + 1) % n] + 4)
    # a shore that stays out of the field everywhere draws nothing
    if not any(0 <= cx + r * math.cos(i * 2 * math.pi / n) <= W and 0 <= cy + r * math.sin(i * 2 * math.pi / n) <= H
               for i, r in enumerate(radii)):
        return

    def ring(offset, smooth_pts=True):
        pts = []
        for i in range(0, n, 2):
            a = i * 2 * math.pi / n
            r = max(0.0, radii[i] + offset)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return path_d(pts, closed=True, smooth=smooth_pts)

    # the shore: a dry band and a darker wet strip at the waterline; sandy unless
    # the theme names its own (snow and shingle in the north)
    dry, wet = c.get("beach") or ("#d9c48e" if th["terrain"]["kind"] != "sand" else "#e6d5a4", "#bfa670")
    svg.add(f'<path fill="{dry}" opacity="0.9" {svg.blur(7)} d="{ring(36)}"/>')
    svg.add(f'<path fill="{wet}" opacity="0.85" {svg.blur(3)} d="{ring(10)}"/>')
    svg.add(f'<path fill="#58b0c8" {svg.blur(1.5)} d="{ring(0)}"/>')
    svg.add(f'<path fill="#3f92b8" {svg.blur(8)} d="{ring(-26)}"/>')
    svg.add(f'<path fill="#2b6f9e" {svg.blur(16)} d="{ring(-70)}"/>')
    svg.add(f'<path fill="#22598a" {svg.blur(24)} d="{ring(-150)}"/>')
    svg.add(f'<path fill="none" stroke="#ffffff" stroke-width="3" opacity="0.55" {svg.blur(1)} d="{ring(-3)}"/>')
    svg.add(f'<path fill="none" stroke="#e8f6fa" stroke-width="2" opacity="0.3" stroke-dasharray="26 18" '
            f'{svg.blur(0.8)} d="{ring(-18)}"/>')
    svg.add(f'<path fill="none" stroke="#e8f6fa" stroke-width="1.6" opacity="0.2" stroke-dasharray="14 30" '
            f'{svg.blur(0.8)} d="{ring(-46)}"/>')
    # glints on the deeper water
    gl = Batch()
    for _ in range(90):
        a = rng.uniform(0, 2 * math.pi)
        i = int(a / (2 * math.pi) * n) % n
        r = radii[i] - rng.uniform(30, 260)
        if r <= 0:
            continue
        x, y = cx + r * math.cos(a), H - (cy + r * math.sin(a))
        if not (0 <= x <= W and 0 <= y <= H):
            continue
        w = rng.uniform(4, 10)
        gl.add(f"M{f1(x - w)},{f1(y)}q{f1(w)},-2.5 {f1(2 * w)},0")
    gl.emit(svg, 'fill="none" stroke="#d8f0f8" stroke-width="1.4" stroke-linecap="round" opacity="0.35"')
    return radii


def coast_dist_fn(th, radii):
    """(x, y) -> distance to the painted water (<= 0 inside)."""
    if "coast" not in th or not radii:
        return lambda x, y: 1e9
    cx, cy = th["coast"]["centre"]
    n = len(radii)

    def dist(x, y):
        a = math.atan2(y - cy, x - cx) % (2 * math.pi)
        return math.hypot(x - cx, y - cy) - radii[int(a / (2 * math.pi) * n) % n]
    return dist


def river_path(th):
    r = th["river"]
    return catmull_rom(r["points"]), r["width"]


def river_fits(lv, th):
    pts, width = river_path(th)
    ob = obstacles_for(lv, roads=False)
    for p in densify(pts, 6):
        if not ob.clear_of(p[0], p[1], width / 2, 8):
            return False
    return True


def streaks_along(dense, rng, count, spread, wmin, wmax):
    """Short strokes along a stream (ripples, drifted snow), up to spread from its middle."""
    out = Batch()
    for _ in range(count):
        i = rng.randrange(1, len(dense) - 1)
        (x0, y0), (x1, y1) = dense[i - 1], dense[i + 1]
        tx, ty = x1 - x0, y1 - y0
        L = math.hypot(tx, ty) or 1
        tx, ty = tx / L, ty / L
        off = rng.uniform(-spread, spread)
        x, y = dense[i][0] - ty * off, dense[i][1] + tx * off
        w = rng.uniform(wmin, wmax)
        out.add(f"M{sv((x - tx * w, y - ty * w))}L{sv((x + tx * w, y + ty * w))}")
    return out


def paint_frozen_river(svg, pts, width, rng):
    """Ice from bank to bank: snowy banks, pale blue ice, white cracks and wind-swept snow."""
    d = path_d(pts, smooth=True)
    svg.add(f'<path fill="none" stroke="#c6d2dc" stroke-width="{width + 24}" stroke-linecap="round" opacity="0.8" '
            f'{svg.blur(5)} d="{d}"/>')
    svg.add(f'<path fill="none" stroke="#9fb6c8" stroke-width="{width + 6}" stroke-linecap="round" opacity="0.85" '
            f'{svg.blur(1.5)} d="{d}"/>')
    svg.add(f'<path fill="none" stroke="#bfe4f4" stroke-width="{width}" stroke-linecap="round" {svg.blur(1.0)} d="{d}"/>')
    svg.add(f'<path fill="none" stroke="#8cc4e2" stroke-width="{width * 0.45}" stroke-linecap="round" opacity="0.7" '
            f'{svg.blur(6)} d="{d}"/>')
    dense = densify(pts, 4)
    cracks = Batch()
    for _ in range(34):
        i = rng.randrange(2, len(dense) - 2)
        x, y = dense[i]
        off = rng.uniform(-width * 0.35, width * 0.35)
        x, y = x + rng.uniform(-3, 3), y + off
        c = f"M{sv((x, y))}"
        for _k in range(rng.randint(2, 4)):
            x, y = x + rng.uniform(-9, 9), y + rng.uniform(-6, 6)
            c += f"L{sv((x, y))}"
        cracks.add(c)
    drifts = streaks_along(dense, rng, 26, width * 0.3, 8, 18)
    drifts.emit(svg, f'fill="none" stroke="#f4f8fb" stroke-width="4" stroke-linecap="round" opacity="0.55" {svg.blur(1.5)}')
    cracks.emit(svg, 'fill="none" stroke="#ffffff" stroke-width="1.2" stroke-linejoin="round" opacity="0.75"')


def paint_river(svg, th, rng):
    pts, width = river_path(th)
    if th["river"].get("frozen"):
        paint_frozen_river(svg, pts, width, rng)
        return
    d = path_d(pts, smooth=True)
    svg.add(f'<path fill="none" stroke="#8a7a52" stroke-width="{width + 26}" stroke-linecap="round" opacity="0.7" '
            f'{svg.blur(5)} d="{d}"/>')
    svg.add(f'<path fill="none" stroke="#6e6240" stroke-width="{width + 8}" stroke-linecap="round" opacity="0.8" '
            f'{svg.blur(2)} d="{d}"/>')
    svg.add(f'<path fill="none" stroke="#4f9fd0" stroke-width="{width}" stroke-linecap="round" {svg.blur(1.2)} d="{d}"/>')
    svg.add(f'<path fill="none" stroke="#2b6f9e" stroke-width="{width * 0.55}" stroke-linecap="round" {svg.blur(5)} d="{d}"/>')
    # light ripples drift along the stream
    rip = streaks_along(densify(pts, 4), rng, 70, width * 0.35, 5, 11)
    rip.emit(svg, 'fill="none" stroke="#cdeaf6" stroke-width="1.5" stroke-linecap="round" opacity="0.45"')


def clear_mask(svg, lv, mid):
    """A mask that hides ground details on the roads (with a margin) and around
    the tower places, so fields and scorch marks never reach into them."""
    parts = [f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">',
             f'<rect width="{W}" height="{H}" fill="#ffffff"/>',
             '<g fill="none" stroke="#000000" stroke-linecap="round" stroke-linejoin="round">']
    for r in lv.ground_routes():
        if len(r[2]) >= 2:
            parts.append(f'<path stroke-width="{2 * ROAD_HALF + 18}" d="{path_d(r[2])}"/>')
        for lane in (r[3], r[4]):
            if len(lane) >= 2:
                parts.append(f'<path stroke-width="50" d="{path_d(lane)}"/>')
    parts.append("</g>")
    for x, y in lv.places:
        parts.append(f'<circle cx="{f1(x)}" cy="{f1(H - y)}" r="46" fill="#000000"/>')
    for name, word, x, y in lv.decorations:
        if word in ("stone", "wall", "base"):
            parts.append(f'<circle cx="{f1(x)}" cy="{f1(H - y)}" r="{decor_radius(name, word) * 0.7:.0f}" fill="#000000"/>')
    parts.append("</mask>")
    svg.defs.append("".join(parts))
    return f'mask="url(#{mid})"'


def paint_farms(svg, lv, th, rng, ob, water):
    """Ploughed and planted plots; the roads run between them."""
    count = th.get("farms", 0)
    if not count:
        return
    cols = ("#8d7a45", "#a5914f", "#7f8c3c", "#9a8748")
    out = [f'<g {clear_mask(svg, lv, "farmmask")}>']
    made, tries, taken = 0, 0, []
    while made < count and tries < 3000:
        tries += 1
        cx, cy = rng.uniform(60, W - 60), rng.uniform(60, H - 60)
        w, h = rng.uniform(110, 210), rng.uniform(80, 150)
        if any(abs(cx - x) < (w + ww) / 2 + 12 and abs(cy - y) < (h + hh) / 2 + 12 for x, y, ww, hh in taken):
            continue
        ang = rng.uniform(-20, 20)
        ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        corners = [(cx + ca * dx - sa * dy, cy + sa * dx + ca * dy)
                   for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]
        if any(water(p[0], p[1]) < 20 for i in range(4) for p in densify([corners[i], corners[(i + 1) % 4]], 12)):
            continue
        taken.append((cx, cy, w, h))
        made += 1
        col = cols[rng.randrange(len(cols))]
        out.append(f'<path fill="{col}" opacity="0.8" d="M{sv(corners[0])} L{sv(corners[1])} L{sv(corners[2])} L{sv(corners[3])}Z"/>')
        rows, rows2 = Batch(), Batch()
        n = int(h / 7)
        for k in range(1, n):
            for batch, shift in ((rows, 0), (rows2, -2)):
                dy = -h / 2 + k * h / n + shift
                a = (cx + ca * (-w / 2 + 3) - sa * dy, cy + sa * (-w / 2 + 3) + ca * dy)
                b = (cx + ca * (w / 2 - 3) - sa * dy, cy + sa * (w / 2 - 3) + ca * dy)
                batch.add(f"M{sv(a)}L{sv(b)}")
        sub = Svg()
        rows.emit(sub, 'fill="none" stroke="#5e4e2c" stroke-width="2" opacity="0.45"')
        green = "#6f9a3a" if rng.random() < 0.5 else "#c8b46a"
        rows2.emit(sub, f'fill="none" stroke="{green}" stroke-width="1.6" opacity="0.6" stroke-dasharray="3 2"')
        out.extend(sub.body)
        # a grassy border, darker on the lower-right side
        out.append(f'<path fill="none" stroke="#4f7a2a" stroke-width="3" opacity="0.5" '
                   f'd="M{sv(corners[0])} L{sv(corners[1])} L{sv(corners[2])} L{sv(corners[3])}Z"/>')
    out.append("</g>")
    svg.add(f'<g {svg.blur(0.7)}>' + "".join(out) + "</g>")


def paint_burnt(svg, lv, th, rng, ob, water):
    count = th.get("burnt", 0)
    g = [f'<g {svg.blur(9)}>']
    made = 0
    for _ in range(300):
        if made >= count:
            break
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(35, 70)
        if water(x, y) < r or ob.dist(x, y) < r * 0.4:
            continue
        made += 1
        g.append(f'<path fill="#2e2a22" opacity="{f1(rng.uniform(0.35, 0.55))}" d="{blob_path(x, H - y, r, rng, 10, 0.3)}"/>')
    g.append("</g>")
    svg.add("".join(g))


def paint_craters(svg, lv, th, rng, ob, water):
    count = th.get("craters", 0)
    made = 0
    for _ in range(600):
        if made >= count:
            break
        x, y = rng.uniform(30, W - 30), rng.uniform(30, H - 30)
        r = rng.uniform(12, 30)
        if not ob.clear_of(x, y, r * 1.5, 4) or water(x, y) < r * 1.6 + 10:
            continue
        made += 1
        ob.add(x, y, r * 1.3)
        sx, sy = x, H - y
        # thrown-out soil
        spray = [f'<g {svg.blur(2.5)}>']
        for _k in range(9):
            a = rng.uniform(0, 6.283)
            d = r * rng.uniform(1.0, 1.55)
            spray.append(f'<ellipse cx="{f1(sx + d * math.cos(a))}" cy="{f1(sy + d * math.sin(a))}" '
                         f'rx="{f1(r * rng.uniform(0.2, 0.4))}" ry="{f1(r * rng.uniform(0.15, 0.3))}" '
                         f'fill="#5a4a34" opacity="0.45"/>')
        spray.append("</g>")
        svg.add("".join(spray))
        # rim: lit on the upper left, shaded lower right
        svg.add(f'<circle cx="{f1(sx)}" cy="{f1(sy)}" r="{f1(r * 1.18)}" fill="#8a7658" opacity="0.8" {svg.blur(1.5)}/>')
        svg.add(f'<circle cx="{f1(sx - r * 0.12)}" cy="{f1(sy - r * 0.12)}" r="{f1(r * 1.1)}" fill="#a8936e" opacity="0.6" {svg.blur(1.5)}/>')
        # bowl: its upper-left inner wall lies in shadow
        svg.add(f'<circle cx="{f1(sx)}" cy="{f1(sy)}" r="{f1(r)}" fill="#3e3326"/>')
        svg.add(f'<circle cx="{f1(sx + r * 0.22)}" cy="{f1(sy + r * 0.22)}" r="{f1(r * 0.78)}" fill="#5e4e38" {svg.blur(r * 0.12)}/>')
        svg.add(f'<circle cx="{f1(sx + r * 0.05)}" cy="{f1(sy + r * 0.05)}" r="{f1(r * 0.35)}" fill="#2e261c" opacity="0.7" {svg.blur(r * 0.1)}/>')


def paint_pebbles(svg, lv, th, rng, water, count):
    shade, body, lit = Batch(), Batch(), Batch()
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        if water(x, y) < 12:
            continue
        sx, sy = x, H - y
        rx, ry = rng.uniform(1.8, 4.2), rng.uniform(1.4, 3.2)

        def ell(cx, cy, a, b):
            return f"M{f1(cx - a)},{f1(cy)}a{f1(a)},{f1(b)} 0 1,0 {f1(2 * a)},0a{f1(a)},{f1(b)} 0 1,0 {f1(-2 * a)},0"
        shade.add(ell(sx + 1.3, sy + 1.3, rx, ry))
        body.add(ell(sx, sy, rx, ry))
        lit.add(ell(sx - rx * 0.3, sy - ry * 0.35, rx * 0.45, ry * 0.4))
    shade.emit(svg, 'fill="#1d2327" opacity="0.35"')
    body.emit(svg, 'fill="#9a968a"')
    lit.emit(svg, 'fill="#d8d4c6" opacity="0.8"')
    if th.get("shells"):
        sh = Batch()
        for _ in range(60):
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            if water(x, y) < 6 or water(x, y) > 90:
                continue
            sh.add(f"M{f1(x)},{f1(H - y)}m-2,0a2,1.6 0 1,0 4,0a2,1.6 0 1,0 -4,0")
        sh.emit(svg, 'fill="#f4ead4" opacity="0.9"')


def lanes_of(route):
    return [lane for lane in route[2:] if len(lane) >= 2]


def paint_roads(svg, lv, th, rng):
    road = th["road"]
    ground = lv.ground_routes()
    if not ground:
        return
    # The band is the main lane stroked at the full width plus each side lane
    # stroked at a narrower width, so that it covers the lanes even where the
    # side lanes do not run exactly beside the main one.
    def band(width_main, width_side, attrs):
        out = []
        for r in ground:
            main, left, right = r[2], r[3], r[4]
            if len(main) >= 2:
                out.append(f'<path {attrs} stroke-width="{f1(width_main)}" d="{path_d(main)}"/>')
            for lane in (left, right):
                if len(lane) >= 2:
                    out.append(f'<path {attrs} stroke-width="{f1(width_side)}" d="{path_d(lane)}"/>')
        return "".join(out)

    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    # shoulders, all roads first so a joining road never darkens another
    svg.add(f'<g {svg.blur(6)} opacity="0.45">' + band(2 * ROAD_HALF + 22, 40, common + f' stroke="{road["shoulder"]}"') + "</g>")
    svg.add(f'<g {svg.blur(2.2)}>' + band(2 * ROAD_HALF + 4, 30, common + f' stroke="{road["shoulder"]}" opacity="0.7"') + "</g>")
    svg.add(f'<g {svg.blur(1.6)}>' + band(2 * ROAD_HALF, 28, common + f' stroke="{road["body"]}"') + "</g>")
    # texture of the road surface, kept inside the band by a mask
    svg.defs.append(f'<mask id="roadmask" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">'
                    + band(2 * ROAD_HALF - 6, 22, common + ' stroke="#ffffff"') + "</mask>")
    dark, light, patch = Batch(), Batch(), []
    samples = []
    for r in ground:
        samples.extend(densify(r[2], 6))
    for _ in range(min(2600, len(samples) * 4)):
        x, y = samples[rng.randrange(len(samples))]
        x += rng.uniform(-ROAD_HALF, ROAD_HALF)
        y += rng.uniform(-ROAD_HALF, ROAD_HALF)
        s = rng.uniform(0.8, 2.2)
        (dark if rng.random() < 0.6 else light).add(f"M{f1(x)},{f1(H - y)}h{f1(s)}v{f1(s * 0.8)}h{f1(-s)}z")
    for _ in range(len(samples) // 12):
        x, y = samples[rng.randrange(len(samples))]
        col = road["speck_dark"] if rng.random() < 0.6 else road["speck_light"]
        patch.append(f'<path fill="{col}" opacity="0.5" d="{blob_path(x + rng.uniform(-20, 20), H - y + rng.uniform(-20, 20), rng.uniform(8, 20), rng, 7, 0.35)}"/>')
    svg.add('<g mask="url(#roadmask)">'
            + f'<g {svg.blur(3)}>' + "".join(patch) + "</g>")
    dark.emit(svg, f'fill="{road["speck_dark"]}" opacity="0.7"')
    light.emit(svg, f'fill="{road["speck_light"]}" opacity="0.6"')
    if road["kind"] == "asphalt":
        cracks = Batch()
        for _ in range(len(samples) // 10):
            x, y = samples[rng.randrange(len(samples))]
            x += rng.uniform(-ROAD_HALF, ROAD_HALF)
            y += rng.uniform(-ROAD_HALF, ROAD_HALF)
            d = f"M{f1(x)},{f1(H - y)}"
            for _k in range(rng.randint(2, 4)):
                d += f"l{f1(rng.uniform(-8, 8))},{f1(rng.uniform(-8, 8))}"
            cracks.add(d)
        cracks.emit(svg, 'fill="none" stroke="#3a3c3a" stroke-width="1" opacity="0.6"')
    svg.add("</g>")
    # wheel ruts along the side lanes (and a fainter trodden line on the main one)
    ruts = []
    for r in ground:
        for k, lane in enumerate(r[2:]):
            if len(lane) < 2:
                continue
            d = path_d(lane)
            strength = 0.22 if k == 0 else 0.4
            ruts.append(f'<path fill="none" stroke="{road["rut"]}" stroke-width="9" opacity="{strength}" '
                        f'stroke-linecap="round" stroke-linejoin="round" d="{d}"/>')
            ruts.append(f'<path fill="none" stroke="{road["rut"]}" stroke-width="3.5" opacity="{strength}" '
                        f'stroke-linecap="round" stroke-linejoin="round" d="{d}"/>')
            if k > 0:
                # the rut's far (lower-right) wall catches the light
                ruts.append(f'<path fill="none" stroke="{road["speck_light"]}" stroke-width="1.6" opacity="0.35" '
                            f'transform="translate(2.5,2.5)" stroke-linecap="round" stroke-linejoin="round" d="{d}"/>')
    svg.add(f'<g {svg.blur(1.3)}>' + "".join(ruts) + "</g>")
    if road["kind"] == "asphalt":
        # worn, broken edge lines just inside the band
        edges = []
        for r in ground:
            if len(r[2]) < 2:
                continue
            for side in (1, -1):
                edges.append(f'<path fill="none" stroke="#d8d4c0" stroke-width="2" opacity="0.3" '
                             f'stroke-dasharray="20 9 6 11" d="{path_d(offset_line(r[2], side * (ROAD_HALF - 6)))}"/>')
        svg.add(f'<g {svg.blur(0.6)}>' + "".join(edges) + "</g>")


def offset_line(pts, d):
    """The polyline moved sideways by d (to the left of the walking direction when d > 0)."""
    out = []
    for i, (x, y) in enumerate(pts):
        (x0, y0), (x1, y1) = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
        tx, ty = x1 - x0, y1 - y0
        L = math.hypot(tx, ty) or 1
        out.append((x - ty / L * d, y + tx / L * d))
    return out


def paint_bridges(svg, lv, th):
    if "river" not in th:
        return
    pts, width = river_path(th)
    river = densify(pts, 6)
    for r in lv.ground_routes():
        main = densify(r[2], 4)
        inside = [poly_dist(p, river) < width / 2 + 16 for p in main]
        i = 0
        while i < len(main):
            if not inside[i]:
                i += 1
                continue
            j = i
            while j + 1 < len(main) and inside[j + 1]:
                j += 1
            a, b = max(0, i - 4), min(len(main) - 1, j + 4)
            stretch = main[a:b + 1]
            if len(stretch) >= 2:
                d = path_d(stretch, smooth=False)
                deck_w = 2 * ROAD_HALF + 10
                svg.add(f'<path fill="none" stroke="#1d2327" stroke-width="{deck_w}" opacity="0.4" '
                        f'transform="translate(6,6)" {svg.blur(3)} d="{d}"/>')
                svg.add(f'<path fill="none" stroke="#5b4326" stroke-width="{deck_w + 6}" d="{d}"/>')
                svg.add(f'<path fill="none" stroke="#8e6c42" stroke-width="{deck_w - 4}" d="{d}"/>')
                planks = Batch()
                dense = densify(stretch, 7)
                for k in range(1, len(dense) - 1):
                    (x0, y0), (x1, y1) = dense[k - 1], dense[k + 1]
                    tx, ty = x1 - x0, y1 - y0
                    L = math.hypot(tx, ty) or 1
                    nx, ny = -ty / L, tx / L
                    h = deck_w / 2 - 3
                    x, y = dense[k]
                    planks.add(f"M{sv((x + nx * h, y + ny * h))}L{sv((x - nx * h, y - ny * h))}")
                planks.emit(svg, 'fill="none" stroke="#5e4528" stroke-width="1.4" opacity="0.8"')
                # rails: the left one lit, the right one in shade
                for sgn, col in ((1, "#b08a58"), (-1, "#4a361e")):
                    rail = []
                    for k in range(len(dense)):
                        k0, k1 = max(0, k - 1), min(len(dense) - 1, k + 1)
                        (x0, y0), (x1, y1) = dense[k0], dense[k1]
                        tx, ty = x1 - x0, y1 - y0
                        L = math.hypot(tx, ty) or 1
                        nx, ny = -ty / L, tx / L
                        x, y = dense[k]
                        off = sgn * (deck_w / 2 + 1)
                        rail.append((x + nx * off, y + ny * off))
                    svg.add(f'<path fill="none" stroke="{col}" stroke-width="4" stroke-linecap="round" d="{path_d(rail, smooth=False)}"/>')
            i = j + 1


def paint_fences(svg, lv, th, rng, ob_fixed, water):
    share = th.get("fences", 0)
    if not share:
        return
    posts, rails, shadows = Batch(), Batch(), Batch()
    ground = lv.ground_routes()
    off = ROAD_HALF + 13
    for r in ground:
        main = densify(r[2], 5)
        if len(main) < 3:
            continue
        for side in (1, -1):
            k = 0
            while k < len(main) - 1:
                # a stretch of fence of random length, then a gap
                length = rng.randint(14, 40)
                build = rng.random() < share
                run = []
                for m in range(k, min(len(main) - 1, k + length)):
                    (x0, y0), (x1, y1) = main[max(0, m - 1)], main[m + 1]
                    tx, ty = x1 - x0, y1 - y0
                    L = math.hypot(tx, ty) or 1
                    nx, ny = -ty / L, tx / L
                    p = (main[m][0] + nx * off * side, main[m][1] + ny * off * side)
                    clear = (0 < p[0] < W and 0 < p[1] < H and ob_fixed.clear_of(p[0], p[1], 6, 0)
                             and water(p[0], p[1]) > 12
                             and all(poly_dist(p, rr[2]) > off - 2 for rr in ground if len(rr[2]) > 1))
                    if build and clear:
                        run.append(p)
                    else:
                        if len(run) > 6:
                            _fence(run, posts, rails, shadows)
                        run = []
                if len(run) > 6:
                    _fence(run, posts, rails, shadows)
                k += length + rng.randint(6, 20)
    shadows.emit(svg, 'fill="none" stroke="#1d2327" stroke-width="3" opacity="0.3" stroke-linecap="round"')
    rails.emit(svg, 'fill="none" stroke="#6e5030" stroke-width="2.6" stroke-linecap="round"')
    rails.emit(svg, 'fill="none" stroke="#b08a58" stroke-width="1" stroke-linecap="round" transform="translate(-0.6,-0.6)"')
    posts.emit(svg, 'fill="#4a361e"')


def _fence(run, posts, rails, shadows):
    d = "M" + " L".join(sv(p) for p in run)
    rails.add(d)
    shadows.add("M" + " L".join(f1(p[0] + 2.5) + "," + f1(H - p[1] + 3) for p in run))
    for i in range(0, len(run), 3):
        x, y = run[i]
        posts.add(f"M{f1(x - 2.4)},{f1(H - y - 2.4)}h4.8v4.8h-4.8z")


def paint_light(svg):
    svg.defs.append('<linearGradient id="sun" x1="0" y1="0" x2="1" y2="1">'
                    '<stop offset="0" stop-color="#fffbe8" stop-opacity="0.10"/>'
                    '<stop offset="0.5" stop-color="#fffbe8" stop-opacity="0"/>'
                    '<stop offset="1" stop-color="#000000" stop-opacity="0.10"/></linearGradient>')
    svg.defs.append(f'<radialGradient id="vignette" cx="{W / 2}" cy="{H / 2}" r="{f1(math.hypot(W, H) / 2)}" '
                    'gradientUnits="userSpaceOnUse">'
                    '<stop offset="0.55" stop-color="#000000" stop-opacity="0"/>'
                    '<stop offset="1" stop-color="#000000" stop-opacity="0.34"/></radialGradient>')
    svg.add(f'<rect width="{W}" height="{H}" fill="url(#sun)"/>')
    svg.add(f'<rect width="{W}" height="{H}" fill="url(#vignette)"/>')
    svg.add(f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" fill="none" stroke="#000000" stroke-width="10" '
            f'opacity="0.14" {svg.blur(4)}/>')


def paint(lv):
    th = theme_for(lv.index)
    rng = random.Random(7919 * (lv.index + 1))
    svg = Svg()
    ob_all = obstacles_for(lv)                 # roads, places, decorations
    ob_fixed = obstacles_for(lv, roads=False)  # places and decorations only
    svg.add(f'<!-- level {lv.index}: routes {len(lv.routes)}, tower places {len(lv.places)}, '
            f'decorations {len(lv.decorations)} -->')
    paint_terrain(svg, th, random.Random(rng.random()))
    water = lambda x, y: 1e9
    if "coast" in th:
        radii = paint_coast(svg, lv, th, random.Random(rng.random()), ob_all)
        water = coast_dist_fn(th, radii)
    if "river" in th:
        if river_fits(lv, th):
            paint_river(svg, th, random.Random(rng.random()))
            pts, width = river_path(th)
            coast = water
            water = lambda x, y, coast=coast, pts=pts, width=width: min(coast(x, y), poly_dist((x, y), pts) - width / 2)
        else:
            print(f"paint: note: level {lv.index}: the river would run over a tower place or a decoration; left out",
                  file=sys.stderr)
    ob_detail = obstacles_for(lv)
    paint_farms(svg, lv, th, random.Random(rng.random()), ob_detail, water)
    paint_burnt(svg, lv, th, random.Random(rng.random()), ob_detail, water)
    paint_craters(svg, lv, th, random.Random(rng.random()), ob_detail, water)
    paint_pebbles(svg, lv, th, random.Random(rng.random()), water, th.get("pebbles", 100))
    paint_roads(svg, lv, th, random.Random(rng.random()))
    paint_bridges(svg, lv, th)
    paint_fences(svg, lv, th, random.Random(rng.random()), ob_fixed, water)
    paint_light(svg)
    return svg.text()


def main():
    p = argparse.ArgumentParser(description="Paint the ground picture of a level from its level file.")
    p.add_argument("level", help="level file ini/maps/mapN.xml")
    p.add_argument("--index", type=int, help="level index (default: N from the file name)")
    p.add_argument("--out", help="SVG to write (default: assets/images/maps/map<N+1>.jpg.svg)")
    a = p.parse_args()
    try:
        lv = load_level(a.level, a.index)
    except (OSError, ET.ParseError) as e:
        print(f"paint: error: cannot read {a.level}: {e}", file=sys.stderr)
        return 1
    out = a.out
    if not out:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        out = os.path.join(os.path.dirname(root), "assets", "images", "maps", f"map{lv.index + 1}.jpg.svg")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    text = paint(lv)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"paint: {a.level} -> {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
