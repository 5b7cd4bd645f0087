#!/usr/bin/env python3
"""Enemy units of the creep sheet: cars, tanks, helicopters, the plane, their
shadows and the electric shock frames drawn over every unit (the soldiers are
in creep_soldiers.py).

Run from anywhere:  python3 tools/art/creep_units.py
Writes assets/sprites/creep/<kind>/*.svg.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creep_svg import (Svg, Rng, circle, ellipse, rect, poly, path, capsule,
                       num, write, repo_root, rot, OUTLINE)

OUT = os.path.join(repo_root(), "assets", "sprites", "creep")

# shared palette
OLIVE = ("#5d6b3a", "#7f8f4f", "#3d4727")
SAND = ("#c9b27a", "#e0cd9a", "#a08850")
STEEL = ("#7b8690", "#a9b3bb", "#4a535b")
RED = ("#b8352b", "#d8574a", "#84241d")
SKIN = ("#d9a877", "#ecc79e", "#b5814f")
BOOT = "#2b2a25"
GUN = ("#34393e", "#5b6369", "#1f2326")
WOOD = ("#7a5433", "#9a7048", "#553a22")
GLASS = ("#2f5a73", "#6cc3f0", "#1f3d50")
TREAD = ("#34383b", "#5d6469", "#202325")


def frame(w, h):
    s = Svg(w, h)
    return s, "translate(%s %s)" % (num(w / 2.0), num(h / 2.0))


def centred(w, h, draw):
    """A frame whose drawing callback works around the picture's centre."""
    svg, c = frame(w, h)
    draw(svg)
    svg.body = ['<g transform="%s">\n%s\n</g>' % (c, "\n".join(svg.body))]
    return svg


def outlined(sil, draw, w=3.2):
    def f(svg):
        svg.outline(sil, w=w)
        draw(svg)
    return f


def shadow_of(sil, sd, opacity=0.4, scale=1.0):
    def f(svg):
        shapes = [s.moved("scale(%s)" % num(scale)) for s in sil] if scale != 1.0 else sil
        svg.shadow(shapes, sd=sd, opacity=opacity)
    return f


# Soldiers are drawn by creep_soldiers.py; their shock frames are made here with the others.
SOLDIER_KINDS = ("infantry", "infantrysecond", "marine", "beret")


# ---------------------------------------------------------------------------
# electric shock drawn over a unit (5 frames, 0.25 s)
# ---------------------------------------------------------------------------

SHOCK_ENV = [0.55, 1.0, 0.85, 0.6, 0.3]


def shock_frame(rx, ry, seed, n, bolts=4):
    w = int(math.ceil(2 * rx + 22))
    h = int(math.ceil(2 * ry + 22))
    w += w % 2
    h += h % 2
    env = SHOCK_ENV[n - 1]
    rng = Rng(seed * 31 + n * 7)
    return centred(w, h, lambda svg: _shock(svg, rx, ry, rng, env, n, bolts))


def _shock(svg, rx, ry, rng, env, n, bolts):
    inner = svg.body
    glow = svg.blur(max(2.0, min(rx, ry) * 0.25))
    inner.append('<g filter="url(#%s)"><ellipse cx="0" cy="0" rx="%s" ry="%s" fill="#9fe8ff" opacity="%s"/></g>' % (
        glow, num(rx * 0.85), num(ry * 0.85), num(0.30 * env)))

    def zigzag(p0, p1, jit):
        ln = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        segs = max(3, int(ln / 3.5))
        nx, ny = -(p1[1] - p0[1]) / ln, (p1[0] - p0[0]) / ln
        out = [p0]
        off = 0.0
        for i in range(1, segs):
            t = i / float(segs)
            off = max(-jit, min(jit, off + rng.range(-1, 1) * jit * 0.9))
            out.append((p0[0] + (p1[0] - p0[0]) * t + nx * off, p0[1] + (p1[1] - p0[1]) * t + ny * off))
        out.append(p1)
        return out

    def bolt():
        a = rng.range(0, 2 * math.pi)
        b = a + math.pi + rng.range(-1.0, 1.0)
        p0 = (math.cos(a) * rx * rng.range(0.75, 1.0), math.sin(a) * ry * rng.range(0.75, 1.0))
        p1 = (math.cos(b) * rx * rng.range(0.45, 0.95), math.sin(b) * ry * rng.range(0.45, 0.95))
        main = zigzag(p0, p1, 2.0 + min(rx, ry) * 0.12)
        k = len(main) // 2
        c = rng.range(0, 2 * math.pi)
        p2 = (main[k][0] + math.cos(c) * rx * 0.45, main[k][1] + math.sin(c) * ry * 0.45)
        return [main, zigzag(main[k], p2, 1.5)]

    nb = bolts if n in (2, 3) else max(2, bolts - 1 - (n == 5))
    big = min(rx, ry) > 18
    wide, core = (3.6, 1.4) if big else (2.8, 1.1)
    gl = svg.blur(1.2)
    for i in range(nb):
        for j, b in enumerate(bolt()):
            d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in b)
            sc = 1.0 if j == 0 else 0.7
            inner.append('<path d="%s" fill="none" stroke="#6cc3f0" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round" opacity="%s" filter="url(#%s)"/>' % (
                d, num(wide * sc), num(0.9 * env), gl))
            inner.append('<path d="%s" fill="none" stroke="#f2fdff" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round" opacity="%s"/>' % (
                d, num(core * sc), num(min(1.0, env + 0.2))))
    # sparks
    for i in range(3 + bolts):
        a = rng.range(0, 2 * math.pi)
        rr = rng.range(0.3, 1.05)
        x, y = math.cos(a) * rx * rr, math.sin(a) * ry * rr
        inner.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (
            num(x), num(y), num(rng.range(0.7, 1.3) * (1.3 if big else 1.0)), num(env)))


# ---------------------------------------------------------------------------
# cars (drawn 25 % larger: the game shows them at about 0.8)
# ---------------------------------------------------------------------------

TYRE = ("#2d2f31", "#55595c", "#1b1c1d")


def wheel(svg, x, y, l, w):
    sh = rect(x - l / 2, y - w / 2, l, w, w * 0.45)
    svg.cel(sh, TYRE[0], TYRE[1], TYRE[2], d=1.0)
    for i in (-1, 0, 1):
        svg.line(x + i * l * 0.26, y - w / 2 + 1, x + i * l * 0.26, y + w / 2 - 1, "#151617", 1.0, 0.8)


def contact(sil):
    """Soft shadow hugging a car (cars have no shadow frame of their own)."""
    return lambda svg: svg.shadow(sil, sd=2.2, opacity=0.38, dx=1.5, dy=1.5)


def jeep():
    C = ("#66753f", "#8a9a57", "#434d29")
    wheels = [(-15, -12.5), (-15, 12.5), (15, -12.5), (15, 12.5)]
    body = path("M-25 -9 Q-25 -11.5 -22 -11.5 L22 -11.5 Q26 -11.5 26.5 -8 L26.5 8 Q26 11.5 22 11.5 L-22 11.5 Q-25 11.5 -25 9 Z")
    spare = circle(-26.5, 0, 5.5)
    sil = [rect(x - 6, y - 3.4, 12, 6.8, 3) for x, y in wheels] + [body, rect(-29, -5, 5, 10, 2)]

    def draw(svg):
        for x, y in wheels:
            wheel(svg, x, y, 12, 6.8)
        svg.cel(rect(-29, -5, 5, 10, 2), TYRE[0], TYRE[1], TYRE[2], d=1.0)
        svg.cel(body, C[0], C[1], C[2], d=2.0)
        # hood, lit towards the front
        hood = path("M9 -10 L23 -10 Q25 -10 25 -7 L25 7 Q25 10 23 10 L9 10 Z")
        svg.cel(hood, C[1], "#a3b36a", C[0], d=1.2)
        svg.line(11, 0, 24, 0, C[2], 1.0, 0.7)
        svg.fill(poly([(13, -6.5), (19, -3.8), (13, -1.1)]), RED[0])
        svg.fill(poly([(13, 1.1), (19, 3.8), (13, 6.5)]), RED[0])
        svg.fill(circle(24.3, -8, 1.4), "#fff3b8")
        svg.fill(circle(24.3, 8, 1.4), "#fff3b8")
        # folded windscreen
        svg.cel(rect(6, -10.5, 3, 21, 1), GLASS[0], GLASS[1], GLASS[2], d=0.8)
        # open cabin
        cab = rect(-11, -9.5, 16.5, 19, 2)
        svg.fill(cab, "#2a3019")
        for y in (-8.5, 1.5):
            svg.cel(rect(-2, y, 6, 7, 1.5), "#4d4030", "#6b5a44", "#33291e", d=0.8)
        svg.cel(rect(-10.5, -8.5, 6, 17, 1.5), "#4d4030", "#6b5a44", "#33291e", d=0.8)
        svg.stroke(circle(4.2, -5, 2.6), "#1d2327", 1.2)
        # cargo at the back: jerrycans
        svg.cel(rect(-23, -9.5, 8, 7, 1), C[2], C[0], "#2c331b", d=0.8)
        svg.cel(rect(-23, 2.5, 8, 7, 1), C[2], C[0], "#2c331b", d=0.8)
        # machine gun on its post
        svg.fill(circle(-8, 0, 3.2), GUN[2])
        svg.cel(capsule(-11, 0, 14, 0, 2.6), GUN[0], GUN[1], GUN[2], d=0.8)
        svg.cel(rect(-7, -3, 6, 6, 1.2), GUN[0], GUN[1], GUN[2], d=0.8)
        svg.fill(circle(14, 0, 1.1), "#101214")
    return sil, draw, (70, 50)


def armoured_car():
    C = ("#646b55", "#878f74", "#43483a")
    wheels = [(-19, -14), (-19, 14), (0, -14), (0, 14), (19, -14), (19, 14)]
    hullp = [(-29, -11), (20, -12.5), (31, -6), (31, 6), (20, 12.5), (-29, 11)]
    hull = poly(hullp)
    tur = circle(-3, 0, 8)
    sil = [rect(x - 5.5, y - 3.6, 11, 7.2, 3) for x, y in wheels] + [hull, tur, capsule(-3, 0, 20, 0, 3)]

    def draw(svg):
        for x, y in wheels:
            wheel(svg, x, y, 11, 7.2)
        svg.cel(hull, C[0], C[1], C[2], d=2.2)
        # sloped front plate
        svg.cel(poly([(17, -11), (20, -11.5), (29.5, -5.5), (29.5, 5.5), (20, 11.5), (17, 11)]), C[1], "#a1a98c", C[0], d=1.0)
        svg.fill(rect(24, -2.5, 1.6, 5, 0.5), "#1d2327")
        svg.fill(rect(-27, -9, 9, 18, 1.2), C[2])
        for i in range(4):
            svg.line(-26, -7 + i * 4.6, -19, -7 + i * 4.6, "#2c3026", 1.2)
        # red band across the hull
        svg.fill(rect(6, -11.8, 3.2, 23.6), RED[0])
        svg.fill(rect(-15, -10.5, 6, 4, 1), C[2])
        svg.fill(rect(-15, 6.5, 6, 4, 1), C[2])
        # turret
        svg.cel(capsule(2, 0, 20, 0, 3), GUN[0], GUN[1], GUN[2], d=0.8)
        svg.fill(circle(20, 0, 1.2), "#101214")
        svg.stroke(circle(-3, 0, 8.6), "#1d2327", 1.2, 0.6)
        svg.cel(tur, C[0], C[1], C[2], d=1.8)
        svg.cel(circle(-5, -1.5, 3.4), C[2], C[0], "#2c3026", d=0.9)
        svg.fill(circle(-6, -3.5, 1.2), "#ffffff", extra='opacity="0.35"')
    return sil, draw, (78, 54)


def rocket_truck():
    C = SAND
    D = ("#6b7440", "#8c965a", "#4a5030")
    wheels = [(-24, -13.5), (-24, 13.5), (-11, -13.5), (-11, 13.5), (23, -13.5), (23, 13.5)]
    chassis = rect(-34, -10, 64, 20, 2)
    cab = path("M17 -11.5 L29 -11.5 Q34 -11.5 34 -7 L34 7 Q34 11.5 29 11.5 L17 11.5 Z")
    rack = rect(-32, -9.5, 42, 19, 1.5)
    sil = [rect(x - 5.5, y - 3.4, 11, 6.8, 3) for x, y in wheels] + [chassis, cab, rack]

    def draw(svg):
        for x, y in wheels:
            wheel(svg, x, y, 11, 6.8)
        svg.cel(chassis, "#8a7446", C[2], "#5e4f30", d=1.2)
        svg.cel(cab, C[0], C[1], C[2], d=2.0)
        svg.cel(rect(27, -10, 5, 20, 1.5), GLASS[0], GLASS[1], GLASS[2], d=0.8)
        svg.line(29.5, -9, 29.5, 9, "#1d2327", 0.8, 0.7)
        svg.cel(rect(18, -9.5, 7, 19, 1), C[1], "#efe0b8", C[0], d=1.0)
        svg.fill(rect(12, -7, 4, 14, 1), "#5e4f30")
        # launcher: a box of eight tubes aimed forward
        svg.cel(rack, D[0], D[1], D[2], d=1.6)
        for i in range(4):
            y = -7.2 + i * 4.8
            svg.cel(capsule(-30, y, 10.5, y, 3.6), D[1], "#a8b271", D[0], d=0.8)
            svg.cel(capsule(8.5, y, 13.5, y, 3.6), RED[0], RED[1], RED[2], d=0.7)
        svg.fill(rect(-20, -9.5, 2.4, 19), D[2])
        svg.fill(rect(-4, -9.5, 2.4, 19), D[2])
    return sil, draw, (88, 52)


CARS = {"car0": jeep, "car1": armoured_car, "car2": rocket_truck}


def car_frame(kind):
    sil, draw, (w, h) = CARS[kind]()
    def f(svg):
        contact(sil)(svg)
        outlined(sil, draw, 3.4)(svg)
    return centred(w, h, f)


# ---------------------------------------------------------------------------
# tanks: hull, two track frames, swivelling turret, shadow
# ---------------------------------------------------------------------------

TANKS = {
    # length, width over tracks, track width, colours, turret style, barrel
    "tank0": dict(L=52, W=32, tw=7, C=OLIVE, tur="round", tr=8.5, bl=23, bw=3.0, mark="band"),
    "tank": dict(L=58, W=36, tw=8, C=SAND, tur="round", tr=10.5, bl=28, bw=3.6, mark="tip"),
    "tank1": dict(L=64, W=40, tw=9, C=("#55633a", "#788752", "#38421f"), tur="wedge", tr=12.5, bl=33, bw=4.0, mark="band"),
    "tank2": dict(L=70, W=46, tw=10, C=("#4f5546", "#737a67", "#33382c"), tur="heavy", tr=15, bl=38, bw=5.2, mark="stripes"),
}


def tank_dims(k):
    t = TANKS[k]
    return int(t["L"] + 12), int(t["W"] + 8)


def hull_shape(t):
    L, W, tw = t["L"], t["W"], t["tw"]
    hw = W / 2 - tw * 0.55
    return poly([(-L / 2 + 1, -hw), (L / 2 - 5, -hw), (L / 2 - 0.5, -hw + 3),
                 (L / 2 - 0.5, hw - 3), (L / 2 - 5, hw), (-L / 2 + 1, hw)])


def track_shapes(t):
    L, W, tw = t["L"], t["W"], t["tw"]
    return [rect(-L / 2 - 1.5, s * (W / 2 - tw / 2) - tw / 2, L + 3, tw, 2.2) for s in (-1, 1)]


def tank_tracks(kind, phase):
    t = TANKS[kind]
    L, W, tw = t["L"], t["W"], t["tw"]
    sil = track_shapes(t)

    def draw(svg):
        for i, s in enumerate((-1, 1)):
            sh = sil[i]
            svg.cel(sh, TREAD[0], TREAD[1], TREAD[2], d=1.0)
            cid = svg.clip([sh])
            step = 4.0
            x = -L / 2 - 1.5 - step + phase * step / 2
            bars = []
            yc = s * (W / 2 - tw / 2)
            while x < L / 2 + 3:
                bars.append(rect(x, yc - tw / 2, 1.8, tw).svg(fill="#6a7176"))
                bars.append(rect(x + 1.8, yc - tw / 2, 0.7, tw).svg(fill="#1b1d1f"))
                x += step
            svg.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(bars)))
            # centre guide line
            svg.line(-L / 2, yc, L / 2, yc, "#24272a", 1.0, 0.55)
    return sil, draw


def tank_base(kind):
    t = TANKS[kind]
    L, W, tw, C = t["L"], t["W"], t["tw"], t["C"]
    hull = hull_shape(t)
    hw = W / 2 - tw * 0.55
    sil = [hull]

    def draw(svg):
        svg.cel(hull, C[0], C[1], C[2], d=2.2)
        # lit front glacis
        svg.cel(poly([(L / 2 - 10, -hw + 1.5), (L / 2 - 5.5, -hw + 1.5), (L / 2 - 2, -hw + 4),
                      (L / 2 - 2, hw - 4), (L / 2 - 5.5, hw - 1.5), (L / 2 - 10, hw - 1.5)]),
                C[1], C[1], C[0], d=0.9)
        svg.line(L / 2 - 10, -hw + 2, L / 2 - 10, hw - 2, C[2], 1.0, 0.8)
        svg.fill(circle(L / 2 - 3.5, -hw + 4.5, 1.3), "#fff3b8")
        svg.fill(circle(L / 2 - 3.5, hw - 4.5, 1.3), "#fff3b8")
        # engine deck with grilles at the back
        ex = -L / 2 + 3
        ew = L * 0.3
        svg.cel(rect(ex, -hw + 2.5, ew, 2 * hw - 5, 1.2), C[2], C[0], "#252b17" if C is OLIVE else C[2], d=0.8)
        n = int(ew / 3.2)
        for i in range(n):
            x = ex + 1.8 + i * 3.2
            svg.line(x, -hw + 4.5, x, hw - 4.5, "#1d2327", 1.1, 0.55)
        # fenders/tool boxes along the sides
        for s in (-1, 1):
            svg.fill(rect(-L / 2 + ew + 5, s * (hw - 1.6) - 1.2, L * 0.36, 2.4, 0.8), C[2])
        # exhausts
        svg.fill(rect(-L / 2 + 0.2, -hw + 3.5, 2.4, 3.2, 0.8), "#2b2d2f")
        svg.fill(rect(-L / 2 + 0.2, hw - 6.7, 2.4, 3.2, 0.8), "#2b2d2f")
        if t["mark"] == "band":
            svg.fill(rect(-L / 2 + ew + 4, -hw, 3, 2 * hw), RED[0], extra='opacity="0.9"')
        elif t["mark"] == "stripes":
            for s in (-1, 1):
                svg.fill(poly([(L / 2 - 14, s * hw), (L / 2 - 10, s * hw), (L / 2 - 13, s * (hw - 5)), (L / 2 - 17, s * (hw - 5))]), RED[0])
                svg.fill(poly([(L / 2 - 20, s * hw), (L / 2 - 16, s * hw), (L / 2 - 19, s * (hw - 5)), (L / 2 - 23, s * (hw - 5))]), RED[0])
        elif t["mark"] == "tip":
            svg.fill(rect(-L / 2 + ew + 4, -hw + 1.5, 4.5, 4.5, 1), RED[0])
            svg.fill(rect(-L / 2 + ew + 4, hw - 6, 4.5, 4.5, 1), RED[0])
    return sil, draw


def turret_shapes(t):
    r = t["tr"]
    if t["tur"] == "round":
        body = ellipse(-1.5, 0, r * 1.12, r)
    elif t["tur"] == "wedge":
        body = poly([(-r * 1.05, -r * 0.85), (r * 0.35, -r * 0.95), (r * 1.05, -r * 0.45),
                     (r * 1.05, r * 0.45), (r * 0.35, r * 0.95), (-r * 1.05, r * 0.85)])
    else:
        body = poly([(-r * 1.15, -r * 0.8), (-r * 0.6, -r * 1.0), (r * 0.55, -r * 0.95), (r * 1.05, -r * 0.4),
                     (r * 1.05, r * 0.4), (r * 0.55, r * 0.95), (-r * 0.6, r * 1.0), (-r * 1.15, r * 0.8)])
    barrel = capsule(r * 0.6, 0, t["bl"], 0, t["bw"])
    parts = [barrel, body]
    if t["tur"] in ("wedge", "heavy"):
        parts.insert(0, rect(t["bl"] - 4.5, -t["bw"] * 0.85, 5, t["bw"] * 1.7, 1))
    return parts


def tank_turret(kind):
    t = TANKS[kind]
    C = t["C"]
    r = t["tr"]
    parts = turret_shapes(t)
    sil = parts

    def draw(svg):
        bl, bw = t["bl"], t["bw"]
        svg.cel(parts[-2], GUN[0] if t["tur"] != "round" else C[2], GUN[1] if t["tur"] != "round" else C[0], GUN[2], d=bw * 0.3)
        svg.fill(rect(r * 0.6, -bw / 2, 4, bw), C[2])
        if t["tur"] in ("wedge", "heavy"):
            svg.cel(parts[0], GUN[0], GUN[1], GUN[2], d=0.8)
        svg.fill(circle(bl, 0, bw * 0.3), "#101214")
        body = parts[-1]
        svg.stroke(body, "#1d2327", 1.2, 0.4)
        svg.cel(body, C[0], C[1], C[2], d=r * 0.2)
        # commander's cupola and hatch
        svg.stroke(circle(-r * 0.35, -r * 0.38, r * 0.34), "#1d2327", 1.0, 0.5)
        svg.cel(circle(-r * 0.35, -r * 0.38, r * 0.32), C[0], C[1], C[2], d=0.9)
        svg.fill(circle(-r * 0.35, -r * 0.38, r * 0.14), C[2])
        svg.cel(rect(-r * 0.55, r * 0.12, r * 0.5, r * 0.45, 1), C[2], C[0], C[2], d=0.6)
        if t["tur"] == "heavy":
            svg.fill(rect(-r * 1.1, -r * 0.7, r * 0.3, r * 1.4, 1), C[2])
            svg.fill(rect(r * 0.15, -r * 0.9, 2.6, r * 1.8), RED[0])
        elif t["mark"] == "band":
            svg.fill(circle(r * 0.1, r * 0.45, r * 0.16), RED[0])
        svg.fill(circle(-r * 0.7, -r * 0.55, 1.2), "#ffffff", extra='opacity="0.35"')
    return sil, draw


def turret_dims(kind):
    t = TANKS[kind]
    w = int(math.ceil(2 * (t["bl"] + t["bw"] / 2 + 4)))
    w += w % 2
    h = int(2 * (t["tr"] * 1.05 + 4))
    return w, h + h % 2


def tank_shadow(kind):
    t = TANKS[kind]
    sil = track_shapes(t) + [hull_shape(t)] + turret_shapes(t)
    w, h = tank_dims(kind)
    bw, _ = turret_dims(kind)
    return centred(max(w, bw) + 6, h + 6, shadow_of(sil, 2.2, 0.42))


# ---------------------------------------------------------------------------
# helicopters: body (shown at 0.8), rotor and rotor glow around the hub at
# (+20, 0) of the body picture, shadow at the displayed size
# ---------------------------------------------------------------------------

HUB = 20.0
HELI_SCALE = 0.8

HELIS = {
    "rotorplane0": dict(C=OLIVE, blades=2, dia=84, frame=(108, 36)),
    "rotorplane1": dict(C=SAND, blades=4, dia=94, frame=(116, 40)),
    "rotorplane2": dict(C=("#4a5446", "#6b7666", "#30372e"), blades=4, dia=100, frame=(128, 56)),
}


def heli_scout():
    C = OLIVE
    boom = poly([(4, -3.2), (-44, -1.8), (-48, -1.8), (-48, 1.8), (-44, 1.8), (4, 3.2)])
    stab = rect(-37, -8.5, 5, 17, 2)
    fin = rect(-50, -2.4, 6, 4.8, 1.5)
    cabin = ellipse(16, 0, 19, 10)
    bubble = ellipse(27, 0, 12, 9)
    skids = [capsule(5, s * 12, 33, s * 12, 2.2) for s in (-1, 1)]
    sil = skids + [boom, stab, fin, cabin, bubble]

    def draw(svg):
        for s in (-1, 1):
            svg.line(12, s * 9, 12, s * 12, "#2b2d2f", 1.6)
            svg.line(26, s * 8.5, 26, s * 12, "#2b2d2f", 1.6)
        for sk in skids:
            svg.cel(sk, "#3a3d40", "#62686d", "#222426", d=0.6)
        svg.cel(boom, C[0], C[1], C[2], d=1.0)
        svg.fill(rect(-30, -2.6, 3.5, 5.2), RED[0])
        svg.cel(stab, C[0], C[1], C[2], d=0.9)
        svg.cel(fin, C[2], C[0], "#2c331b", d=0.8)
        # tail rotor, turning edge-on
        svg.fill(rect(-52, 2.6, 9, 1.8, 0.9), "#2b2d2f", extra='opacity="0.8"')
        svg.cel(cabin, C[0], C[1], C[2], d=2.0)
        svg.cel(bubble, GLASS[0], GLASS[1], GLASS[2], d=1.6)
        svg.stroke(path("M20 -7.5 Q27 0 20 7.5"), "#1d2327", 1.0, 0.6)
        svg.fill(ellipse(29, -3.6, 4.5, 2.2, "rotate(-20 29 -3.6)"), "#ffffff", extra='opacity="0.45"')
        # engine cowling under the rotor
        svg.cel(rect(4, -5, 14, 10, 3), C[2], C[0], "#2c331b", d=0.9)
        svg.fill(rect(5, -2, 3, 4, 1), "#2b2d2f")
    return sil, draw


def heli_utility():
    C = SAND
    boom = poly([(0, -4.5), (-46, -2.2), (-50, -2.2), (-50, 2.2), (-46, 2.2), (0, 4.5)])
    stab = rect(-40, -10, 5.5, 20, 2)
    fin = rect(-53, -2.8, 7, 5.6, 1.8)
    cabin = path("M-4 -12 L34 -12 Q46 -12 46 0 Q46 12 34 12 L-4 12 Q-8 12 -8 6 L-8 -6 Q-8 -12 -4 -12 Z")
    sponsons = [rect(6, s * 12 - 3, 18, 6, 3) for s in (-1, 1)]
    sil = sponsons + [boom, stab, fin, cabin]

    def draw(svg):
        for sp in sponsons:
            svg.cel(sp, C[2], C[0], "#6f5d38", d=0.8)
        svg.cel(boom, C[0], C[1], C[2], d=1.1)
        svg.fill(rect(-34, -3, 3.5, 6), RED[0])
        svg.cel(stab, C[0], C[1], C[2], d=0.9)
        svg.cel(fin, C[2], C[0], "#6f5d38", d=0.8)
        svg.fill(rect(-55, 3, 10, 2, 1), "#2b2d2f", extra='opacity="0.8"')
        svg.cel(cabin, C[0], C[1], C[2], d=2.2)
        # cockpit glazing
        svg.cel(path("M33 -10 Q44 -10 44 0 Q44 10 33 10 L30 10 L30 -10 Z"), GLASS[0], GLASS[1], GLASS[2], d=1.4)
        svg.line(37, -9.5, 37, 9.5, "#1d2327", 0.9, 0.6)
        svg.fill(ellipse(38, -5, 3.5, 2, "rotate(-25 38 -5)"), "#ffffff", extra='opacity="0.4"')
        # engine housing with two exhausts
        svg.cel(rect(6, -6, 22, 12, 3), C[2], C[0], "#6f5d38", d=1.0)
        svg.fill(circle(8, -3.2, 1.6), "#2b2d2f")
        svg.fill(circle(8, 3.2, 1.6), "#2b2d2f")
        # side doors and door guns
        for s in (-1, 1):
            svg.fill(rect(-2, s * 10.5 - 0.9, 10, 1.8, 0.5), C[2])
            svg.cel(capsule(26, s * 13.5, 38, s * 13.5, 2.0), GUN[0], GUN[1], GUN[2], d=0.6)
        svg.fill(rect(-6, -8.5, 5, 17, 1.5), RED[0])
    return sil, draw


def heli_gunship():
    C = HELIS["rotorplane2"]["C"]
    boom = poly([(0, -4), (-52, -2), (-56, -2), (-56, 2), (-52, 2), (0, 4)])
    stab = rect(-45, -11, 6, 22, 2)
    fin = rect(-59, -3, 8, 6, 2)
    body = path("M-6 -7 L30 -7.5 Q48 -6 50 0 Q48 6 30 7.5 L-6 7 Q-10 7 -10 0 Q-10 -7 -6 -7 Z")
    wings = rect(8, -22, 9, 44, 2)
    pods = [capsule(6, s * 17, 22, s * 17, 5.2) for s in (-1, 1)] + [capsule(8, s * 22.5, 20, s * 22.5, 3.4) for s in (-1, 1)]
    gun = capsule(46, 0, 56, 0, 2.0)
    sil = [wings] + pods + [boom, stab, fin, body, gun]

    def draw(svg):
        svg.cel(wings, C[0], C[1], C[2], d=1.2)
        for s in (-1, 1):
            svg.fill(rect(8, s * 22 - (3 if s > 0 else 0), 9, 3), RED[0])
        for pd in pods[:2]:
            svg.cel(pd, GUN[0], GUN[1], GUN[2], d=1.0)
        for s in (-1, 1):
            for k in (-1, 0, 1):
                svg.fill(circle(22.5, s * 17 + k * 1.6, 0.8), RED[0])
        for pd in pods[2:]:
            svg.cel(pd, "#6a6f68", "#8d938b", "#44483f", d=0.8)
        svg.cel(boom, C[0], C[1], C[2], d=1.1)
        svg.cel(stab, C[0], C[1], C[2], d=0.9)
        for s in (-1, 1):
            svg.fill(rect(-45, s * 11 - (3 if s > 0 else 0), 6, 3), RED[0])
        svg.cel(fin, C[2], C[0], "#1f241e", d=0.8)
        svg.fill(rect(-61, 3.2, 11, 2, 1), "#2b2d2f", extra='opacity="0.8"')
        svg.cel(gun, GUN[0], GUN[1], GUN[2], d=0.6)
        svg.cel(body, C[0], C[1], C[2], d=1.8)
        # tandem canopy
        svg.cel(path("M26 -5 Q34 -5.5 34 0 Q34 5.5 26 5 Q23 0 26 -5 Z"), GLASS[0], GLASS[1], GLASS[2], d=1.0)
        svg.cel(path("M36 -4.6 Q45 -4 45 0 Q45 4 36 4.6 Q34 0 36 -4.6 Z"), GLASS[0], GLASS[1], GLASS[2], d=1.0)
        svg.fill(ellipse(30, -2.8, 2.6, 1.2), "#ffffff", extra='opacity="0.45"')
        svg.fill(ellipse(40, -2.4, 2.6, 1.1), "#ffffff", extra='opacity="0.45"')
        # engines either side of the rotor mast
        for s in (-1, 1):
            svg.cel(capsule(2, s * 5.2, 18, s * 5.2, 4.4), C[2], C[0], "#1f241e", d=0.8)
            svg.fill(circle(2, s * 5.2, 1.3), "#1b1d1f")
        svg.fill(poly([(-6, -4), (-2, -4), (-4, 0), (-2, 4), (-6, 4), (-8, 0)]), RED[0])
    return sil, draw


HELI_DRAW = {"rotorplane0": heli_scout, "rotorplane1": heli_utility, "rotorplane2": heli_gunship}


def heli_body(kind):
    sil, draw = HELI_DRAW[kind]()
    w, h = HELIS[kind]["frame"]
    return centred(w, h, outlined(sil, draw, 3.4))


def heli_shadow(kind):
    sil, _ = HELI_DRAW[kind]()
    h = HELIS[kind]
    r = h["dia"] / 2.0 * HELI_SCALE
    w = int(2 * (HUB * HELI_SCALE + r) + 10)
    def f(svg):
        shadow_of(sil, 1.8, 0.42, HELI_SCALE)(svg)
        fid = svg.blur(2.0)
        svg.add('<g filter="url(#%s)"><circle cx="%s" cy="0" r="%s" fill="#000" opacity="0.08"/></g>' % (
            fid, num(HUB * HELI_SCALE), num(r)))
    return centred(w, w, f)


def blade_shape(length, root, tip, angle):
    pts_ = [(3, -root / 2), (length - 3, -tip / 2), (length, 0), (length - 3, tip / 2), (3, root / 2)]
    return poly([rot(p, angle) for p in pts_])


def rotor(kind):
    h = HELIS[kind]
    R = h["dia"] / 2.0
    n = h["blades"]
    w = int(h["dia"] + 6)

    def f(svg):
        blur = svg.blur(1.1)
        saved = svg.body
        svg.body = []
        # motion smear trailing each blade (the rotor turns clockwise): a fan of fading wedges
        for i in range(n):
            a = 360.0 / n * i + 15
            for k in range(6):
                svg.add('<g filter="url(#%s)" opacity="%s">%s</g>' % (
                    blur, num(0.2 - 0.03 * k), sector(R - 2, a - 8 - 8 * k, a + 1 - 8 * k).svg(fill="#1d2327")))
        sil = [blade_shape(R - 1, 5.0, 4.0, 360.0 / n * i + 15) for i in range(n)]
        svg.outline(sil + [circle(0, 0, 5)], w=2.2, opacity=0.7)
        for i, sh in enumerate(sil):
            a = 360.0 / n * i + 15
            svg.cel(sh, "#3c4146", "#666d73", "#26292c", d=0.8)
            cid = svg.clip([sh])
            tx, ty = rot((R + 0.5, 0), a)
            svg.add('<g clip-path="url(#%s)"><circle cx="%s" cy="%s" r="6" fill="#f2c14e"/></g>' % (
                cid, num(tx), num(ty)))
        blades = svg.body
        svg.body = saved
        # the blades are a blur in the game: the body shows through them
        svg.group(blades, opacity=0.7)
        svg.cel(circle(0, 0, 4.6), "#4a535b", "#a9b3bb", "#2b2f33", d=1.2)
        svg.fill(circle(0, 0, 1.6), "#1d2327")
    return centred(w, w, f)


def sector(r, a0, a1, r0=4.0):
    """The ring sector between radii r0 and r from angle a0 to a1 (degrees, clockwise on screen)."""
    p0, p1 = rot((r, 0), a0), rot((r, 0), a1)
    q1, q0 = rot((r0, 0), a1), rot((r0, 0), a0)
    return path("M%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % (
        num(p0[0]), num(p0[1]), num(r), num(r), num(p1[0]), num(p1[1]),
        num(q1[0]), num(q1[1]), num(r0), num(r0), num(q0[0]), num(q0[1])))


def rotor_glow(kind):
    """The blur of the turning rotor: the swept disc, darker towards the tips, a pale ring where
    the painted tips run, and soft streaks that shimmer as it turns."""
    h = HELIS[kind]
    R = h["dia"] / 2.0
    w = int(h["dia"] + 6)

    def f(svg):
        g = svg.rad([(0.0, "#1d2327", 0.05), (0.5, "#1d2327", 0.12), (0.88, "#1d2327", 0.22),
                     (0.97, "#1d2327", 0.3), (1.0, "#1d2327", 0.0)], r=R, cx=0, cy=0, user=True)
        svg.add('<circle cx="0" cy="0" r="%s" fill="%s"/>' % (num(R), g))
        blur = svg.blur(1.8)
        for i in range(h["blades"]):
            a = 360.0 / h["blades"] * i + 45
            svg.add('<g filter="url(#%s)" opacity="0.2">%s</g>' % (blur, sector(R * 0.95, a - 30, a).svg(fill="#ffffff")))
        svg.add('<circle cx="0" cy="0" r="%s" fill="none" stroke="#f2c14e" stroke-width="2.4" stroke-opacity="0.35" '
                'filter="url(#%s)"/>' % (num(R - 2), svg.blur(0.8)))
        svg.add('<circle cx="0" cy="0" r="%s" fill="none" stroke="#ffffff" stroke-width="1" stroke-opacity="0.2"/>' % num(R * 0.6))
    return centred(w, w, f)


# ---------------------------------------------------------------------------
# plane: body shown at 0.7, propeller at (+50, 0)
# ---------------------------------------------------------------------------

PLANE_SCALE = 0.7
PLANE_FRAME = (124, 140)


def plane_parts():
    fus = path("M50 0 Q49 -5.5 42 -6.5 L20 -7.5 Q6 -7.5 -10 -5 L-52 -2.2 Q-56 0 -52 2.2 L-10 5 Q6 7.5 20 7.5 L42 6.5 Q49 5.5 50 0 Z")
    wing = poly([(22, -8), (16, -64), (10, -66), (5, -64), (2, -8), (2, 8), (5, 64), (10, 66), (16, 64), (22, 8)])
    tail = poly([(-43, -4), (-47, -22), (-51, -23), (-56, -22), (-56, -4), (-56, 4), (-56, 22), (-51, 23), (-47, 22), (-43, 4)])
    return fus, wing, tail


def plane_body():
    C = OLIVE
    fus, wing, tail = plane_parts()
    sil = [wing, tail, fus]

    def draw(svg):
        svg.cel(wing, C[0], C[1], C[2], d=2.0)
        # sand camouflage blotches on the wings
        cid = svg.clip([wing])
        blots = "".join(e.svg(fill=SAND[2]) for e in (
            ellipse(12, -46, 6, 9, "rotate(20 12 -46)"), ellipse(8, -22, 5, 7),
            ellipse(14, 30, 6, 10, "rotate(-15 14 30)"), ellipse(7, 54, 4, 6)))
        svg.add('<g clip-path="url(#%s)" opacity="0.75">%s</g>' % (cid, blots))
        # red wing tips and flaps lines
        for s in (-1, 1):
            svg.add('<g clip-path="url(#%s)">%s</g>' % (cid, rect(0, (60 if s > 0 else -70), 26, 10).svg(fill=RED[0])))
            svg.line(3, s * 12, 4.5, s * 58, C[2], 1.0, 0.7)
            svg.line(9, s * 56, 9, s * 60, "#1d2327", 0.8, 0.5)
        svg.cel(tail, C[0], C[1], C[2], d=1.4)
        for s in (-1, 1):
            svg.fill(rect(-56, (19 if s > 0 else -23), 11, 4), RED[0])
        svg.cel(fus, C[0], C[1], C[2], d=2.0)
        # tail fin seen edge-on
        svg.cel(capsule(-56, 0, -38, 0, 3.0), C[2], C[0], "#2c331b", d=0.6)
        # cowling and exhausts
        svg.cel(path("M50 0 Q49 -5.5 42 -6.5 L38 -6.6 L38 6.6 L42 6.5 Q49 5.5 50 0 Z"), RED[0], RED[1], RED[2], d=1.2)
        for s in (-1, 1):
            for i in range(3):
                svg.fill(rect(30 - i * 4, s * 6.6 - 0.9, 2.4, 1.8, 0.6), "#2b2d2f")
        # canopy
        canopy = path("M18 0 Q17 -4.4 8 -4.6 L-6 -3.8 Q-10 0 -6 3.8 L8 4.6 Q17 4.4 18 0 Z")
        svg.stroke(canopy, "#1d2327", 1.2, 0.6)
        svg.cel(canopy, GLASS[0], GLASS[1], GLASS[2], d=1.2)
        svg.line(6, -4.4, 6, 4.4, "#1d2327", 0.9, 0.6)
        svg.fill(ellipse(11, -2, 3.5, 1.3), "#ffffff", extra='opacity="0.5"')
        # spinner
        svg.cel(circle(48.5, 0, 3.2), "#a9b3bb", "#dce3e8", "#6a747c", d=0.9)
    return sil, draw


def plane_frame():
    sil, draw = plane_body()
    return centred(PLANE_FRAME[0], PLANE_FRAME[1], outlined(sil, draw, 3.6))


def plane_shadow():
    fus, wing, tail = plane_parts()
    w, h = PLANE_FRAME
    return centred(int(w * PLANE_SCALE + 10), int(h * PLANE_SCALE + 10),
                   shadow_of([fus, wing, tail], 1.8, 0.38, PLANE_SCALE))


def propeller():
    def f(svg):
        blur = svg.blur(1.0)
        g = svg.rad([(0.0, "#e8eef2", 0.5), (0.7, "#c4ccd2", 0.35), (1.0, "#c4ccd2", 0.0)], r=0.5)
        svg.add('<ellipse cx="0" cy="0" rx="3.4" ry="23" fill="%s"/>' % g)
        for ang, op in ((0, 0.9), (180, 0.9)):
            sh = poly([(0, 1.5), (-1.4, 6), (-1.0, 20), (0, 22), (1.0, 20), (1.4, 6)], "rotate(%d)" % ang)
            svg.add('<g filter="url(#%s)" opacity="%s">%s</g>' % (blur, num(op), sh.svg(fill="#2b2f33")))
            svg.fill(poly([(-1.0, 19), (0, 22), (1.0, 19)], "rotate(%d)" % ang), "#f2c14e")
    return centred(14, 50, f)


# ---------------------------------------------------------------------------

def main():
    n = 0
    for kind in CARS:
        write(OUT, "%s/car.svg" % kind, car_frame(kind))
        n += 1
    for kind in TANKS:
        sil, draw = tank_base(kind)
        w, h = tank_dims(kind)
        write(OUT, "%s/base.svg" % kind, centred(w, h, outlined(sil, draw, 3.4)))
        for ph in (0, 1):
            sil, draw = tank_tracks(kind, ph)
            write(OUT, "%s/track%d.svg" % (kind, ph), centred(w, h, outlined(sil, draw, 3.4)))
        sil, draw = tank_turret(kind)
        tw_, th_ = turret_dims(kind)
        write(OUT, "%s/turret.svg" % kind, centred(tw_, th_, outlined(sil, draw, 3.2)))
        write(OUT, "%s/shadow.svg" % kind, tank_shadow(kind))
        n += 5
    for kind in HELIS:
        write(OUT, "%s/body.svg" % kind, heli_body(kind))
        write(OUT, "%s/airscrew.svg" % kind, rotor(kind))
        write(OUT, "%s/airscrew_glow.svg" % kind, rotor_glow(kind))
        write(OUT, "%s/shadow.svg" % kind, heli_shadow(kind))
        n += 4
    write(OUT, "plane/airplain.svg", plane_frame())
    write(OUT, "plane/vint.svg", propeller())
    write(OUT, "plane/shadow.svg", plane_shadow())
    n += 3
    # shock: an ellipse around the unit as the game shows it (radii, bolts)
    shocks = {}
    for kind in SOLDIER_KINDS:
        shocks[kind] = (15, 14, 3)
    for kind in CARS:
        _, _, (w, h) = CARS[kind]()
        shocks[kind] = ((w - 16) * 0.4, (h - 18) * 0.4, 4)
    for kind in TANKS:
        t = TANKS[kind]
        shocks[kind] = (t["L"] / 2 + 2, t["W"] / 2 + 1, 4 + (t["L"] > 60))
    for kind in HELIS:
        w, h = HELIS[kind]["frame"]
        shocks[kind] = ((w - 8) / 2 * HELI_SCALE, (h - 4) / 2 * HELI_SCALE + 2, 5)
    shocks["plane"] = (48 * PLANE_SCALE + 4, 60 * PLANE_SCALE, 6)
    for i, kind in enumerate(sorted(shocks)):
        rx, ry, b = shocks[kind]
        for f in range(1, 6):
            write(OUT, "%s/%d.svg" % (kind, f), shock_frame(rx, ry, 100 + i, f, bolts=b))
            n += 1
    print("wrote %d frames" % n)


if __name__ == "__main__":
    main()
