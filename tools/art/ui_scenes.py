"""Full-screen backgrounds: the main menu (an island coast with our base, seen
from above) and the garage interior.

Writes assets/images/mainScene/bg.jpg.svg and assets/images/Garage2/bg_front.png.svg.
Run: python3 tools/art/ui_scenes.py
"""

import math
import random
import sys

sys.dont_write_bytecode = True
import ui_lib as L  # noqa: E402
from ui_lib import (Svg, g, rect, circle, ellipse, path, poly_d, line, tr, mix, num,  # noqa: E402
                    OUT, PAN, PAN_L, PAN_D, PAN_DD, GOLD, GOLD_L, GOLD_D, BLUE, BLUE_L, BLUE_D,
                    STEEL, STEEL_L, STEEL_D, SAND, SAND_D, GRASS, GRASS_D, WATER, WATER_L, ROAD,
                    OLIVE, OLIVE_L, OLIVE_D, RED)

W, H = 1366, 768


# ---- geometry helpers ---------------------------------------------------------

def catmull(points, step=6.0):
    """Smooth curve through the points, sampled about every `step` px."""
    out = []
    p = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        n = max(2, int(math.hypot(p2[0] - p1[0], p2[1] - p1[1]) / step))
        for k in range(n):
            t = k / float(n)
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(points[-1])
    return out


def normals(pl):
    res = []
    for i in range(len(pl)):
        a = pl[max(0, i - 1)]
        b = pl[min(len(pl) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        res.append((dy / ln, -dx / ln))
    return res


def noisy(pl, rng, amps=((9, 0.021), (5, 0.06), (2.5, 0.17))):
    ph = [rng.random() * 6.283 for _ in amps]
    ns = normals(pl)
    out = []
    s = 0.0
    for i, (x, y) in enumerate(pl):
        if i:
            s += math.hypot(x - pl[i - 1][0], y - pl[i - 1][1])
        o = sum(a * math.sin(s * f + p) for (a, f), p in zip(amps, ph))
        out.append((x + ns[i][0] * o, y + ns[i][1] * o))
    return out


def offset(pl, d, rng=None, amp=0.0):
    ns = normals(pl)
    out = []
    ph = rng.random() * 6.283 if rng else 0
    s = 0.0
    for i, (x, y) in enumerate(pl):
        if i:
            s += math.hypot(x - pl[i - 1][0], y - pl[i - 1][1])
        dd = d + amp * math.sin(s * 0.035 + ph) + amp * 0.5 * math.sin(s * 0.11 + 2 * ph)
        out.append((x + ns[i][0] * dd, y + ns[i][1] * dd))
    return out


def pd(points, close=False):
    return ("M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)) + (" Z" if close else "")


def soft(s, shape, dx=8, dy=9, sd=4, op=0.4):
    return g(shape, fill="#000", opacity=op, filter=s.blur(sd), transform=tr(dx, dy))


# ---- pieces of the island ---------------------------------------------------------

def tree(s, rng, x, y, r):
    out = []
    blobs = []
    for _ in range(4):
        a = rng.random() * 6.283
        d = r * 0.35 * rng.random()
        blobs.append((x + d * math.cos(a), y + d * math.sin(a), r * (0.6 + 0.25 * rng.random())))
    out.append(g(*[circle(bx, by, br) for bx, by, br in blobs], fill="#000", opacity=0.38,
                 filter=s.blur(3), transform=tr(r * 0.45, r * 0.55)))
    for bx, by, br in blobs:
        out.append(circle(bx, by, br, fill="#2f5a1f", stroke="#1d2327", stroke_width=1.5, stroke_opacity=0.5))
    for bx, by, br in blobs:
        out.append(circle(bx - br * 0.18, by - br * 0.2, br * 0.78, fill="#4a7a2c"))
    for bx, by, br in blobs:
        out.append(circle(bx - br * 0.32, by - br * 0.36, br * 0.42, fill="#6f9e3e"))
    out.append(circle(x - r * 0.35, y - r * 0.4, max(1.5, r * 0.12), fill="#9cc463", opacity=0.8))
    return "".join(out)


def building(s, x, y, w, h, roof=("#8d969d", "#b2bac0", "#6b747b"), ridge=True, shadow=9):
    out = [soft(s, rect(x, y, w, h, 3), shadow, shadow, 4, 0.42)]
    out.append(rect(x, y, w, h, 3, fill=roof[0], stroke=OUT, stroke_width=2, stroke_opacity=0.8))
    if ridge:
        if w >= h:
            out.append(rect(x + 2, y + 2, w - 4, h / 2 - 2, 2, fill=roof[1]))
            out.append(line(x + 2, y + h / 2, x + w - 2, y + h / 2, stroke=roof[2], stroke_width=2))
        else:
            out.append(rect(x + 2, y + 2, w / 2 - 2, h - 4, 2, fill=roof[1]))
            out.append(line(x + w / 2, y + 2, x + w / 2, y + h - 2, stroke=roof[2], stroke_width=2))
    return "".join(out)


def hangar(s, x, y, w, h, horizontal=True):
    out = [soft(s, rect(x, y, w, h, 6), 12, 12, 5, 0.45)]
    if horizontal:
        f = s.lin([(0, "#d4dade"), (0.4, "#aab3ba"), (1, "#6b757d")], 0, 0, 0, 1)
    else:
        f = s.lin([(0, "#d4dade"), (0.4, "#aab3ba"), (1, "#6b757d")], 0, 0, 1, 0)
    out.append(rect(x, y, w, h, 6, fill=f, stroke=OUT, stroke_width=2, stroke_opacity=0.85))
    n = int((w if horizontal else h) / 9)
    for i in range(1, n):
        if horizontal:
            xx = x + i * w / n
            out.append(line(xx, y + 2, xx, y + h - 2, stroke="#5e676e", stroke_width=1.2, opacity=0.55))
        else:
            yy = y + i * h / n
            out.append(line(x + 2, yy, x + w - 2, yy, stroke="#5e676e", stroke_width=1.2, opacity=0.55))
    # door end
    if horizontal:
        out.append(rect(x + w - 8, y + 6, 6, h - 12, 1, fill="#3b4652"))
    else:
        out.append(rect(x + 6, y + h - 8, w - 12, 6, 1, fill="#3b4652"))
    # blue roof markings
    if horizontal:
        out.append(rect(x + w * 0.12, y + h * 0.28, w * 0.1, h * 0.44, 2, fill=BLUE, opacity=0.9))
    else:
        out.append(rect(x + w * 0.28, y + h * 0.12, w * 0.44, h * 0.1, 2, fill=BLUE, opacity=0.9))
    return "".join(out)


def helipad(s, cx, cy, r):
    out = [circle(cx + 4, cy + 4, r, fill="#000", opacity=0.25)]
    out.append(circle(cx, cy, r, fill="#5b6166", stroke=OUT, stroke_width=2, stroke_opacity=0.7))
    out.append(circle(cx, cy, r - 7, fill="none", stroke=GOLD, stroke_width=4))
    out.append(circle(cx, cy, r - 14, fill="none", stroke="#ffffff", stroke_width=1.5, opacity=0.5,
                      stroke_dasharray="8 8"))
    hw = r * 0.34
    hh = r * 0.46
    bar = r * 0.12
    d = poly_d([(cx - hw, cy - hh), (cx - hw + bar * 1.6, cy - hh), (cx - hw + bar * 1.6, cy - bar / 1.2),
                (cx + hw - bar * 1.6, cy - bar / 1.2), (cx + hw - bar * 1.6, cy - hh), (cx + hw, cy - hh),
                (cx + hw, cy + hh), (cx + hw - bar * 1.6, cy + hh), (cx + hw - bar * 1.6, cy + bar / 1.2),
                (cx - hw + bar * 1.6, cy + bar / 1.2), (cx - hw + bar * 1.6, cy + hh), (cx - hw, cy + hh)])
    out.append(path(d, fill="#f1f3f4"))
    return "".join(out)


def fuel_tank(s, cx, cy, r):
    return (soft(s, circle(cx, cy, r), 6, 7, 3, 0.45) +
            circle(cx, cy, r, fill=s.rad([(0, "#f2f4f5"), (0.6, "#c3cacf"), (1, "#858f96")], 0.35, 0.3, 0.8),
                   stroke=OUT, stroke_width=2, stroke_opacity=0.8) +
            circle(cx, cy, r * 0.55, fill="none", stroke="#8a949b", stroke_width=1.5) +
            circle(cx, cy, r * 0.18, fill="#8a949b"))


def radar_dome(s, cx, cy, r):
    out = [soft(s, circle(cx, cy, r), 8, 9, 4, 0.45)]
    out.append(circle(cx, cy, r, fill=s.rad([(0, "#ffffff"), (0.6, "#dfe5e8"), (1, "#9aa5ad")], 0.35, 0.3, 0.8),
                      stroke=OUT, stroke_width=2, stroke_opacity=0.8))
    for k in range(1, 4):
        out.append(ellipse(cx, cy, r * k / 4.0, r, fill="none", stroke="#b8c1c7", stroke_width=1))
    out.append(ellipse(cx, cy, r, r * 0.35, fill="none", stroke="#b8c1c7", stroke_width=1))
    out.append(circle(cx - r * 0.35, cy - r * 0.4, r * 0.16, fill="#ffffff", opacity=0.9))
    return "".join(out)


def sandbags(s, cx, cy, r, n=14, gap=(0, 0)):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        if gap[1] and gap[0] <= (a % (2 * math.pi)) <= gap[1]:
            continue
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out.append(ellipse(x + 2, y + 3, 8, 5.5, fill="#000", opacity=0.3, transform="rotate(%s %s %s)" % (
            num(math.degrees(a) + 90), num(x + 2), num(y + 3))))
        out.append(ellipse(x, y, 8, 5.5, fill="#c2ad78", stroke="#6e5f3a", stroke_width=1.2,
                           transform="rotate(%s %s %s)" % (num(math.degrees(a) + 90), num(x), num(y))))
    return "".join(out)


def jeep(s, cx, cy, ang):
    parts = [soft(s, rect(-16, -9, 32, 18, 4), 4, 5, 2, 0.45)]
    parts.append(rect(-16, -9, 32, 18, 4, fill=STEEL, stroke=OUT, stroke_width=1.6, stroke_opacity=0.85))
    parts.append(rect(-4, -7, 11, 14, 2, fill="#2c3238"))
    parts.append(rect(8, -7, 6, 14, 1.5, fill=STEEL_L))
    parts.append(rect(-14, -2, 9, 4, 1, fill=BLUE))
    return g(*parts, transform=tr(cx, cy, ang))


def boat(s, cx, cy, ang):
    hull = "M-46 -13 L26 -13 Q48 -12 58 0 Q48 12 26 13 L-46 13 Q-50 0 -46 -13 Z"
    parts = [g(path(hull), fill="#0c2a40", opacity=0.35, filter=s.blur(3), transform=tr(5, 6))]
    parts.append(path("M-60 -6 Q-80 -3 -96 -12 M-60 6 Q-80 3 -96 12", fill="none", stroke="#ffffff",
                      stroke_width=3, opacity=0.5, stroke_linecap="round"))
    parts.append(path(hull, fill=s.lin([(0, "#c7ced3"), (1, "#7b8690")], 0, 0, 0, 1), stroke=OUT,
                      stroke_width=2, stroke_opacity=0.85))
    parts.append(path("M-46 -13 L26 -13 Q48 -12 58 0 L-48 0 Z", fill="#ffffff", opacity=0.15))
    parts.append(rect(-30, -8, 34, 16, 3, fill="#e9edf0", stroke=OUT, stroke_width=1.5, stroke_opacity=0.7))
    parts.append(rect(-6, -6, 8, 12, 1.5, fill="#3a4c5a"))
    parts.append(rect(-40, -3, 70, 2.5, fill=BLUE))
    parts.append(circle(34, 0, 5, fill=STEEL_D, stroke=OUT, stroke_width=1.2))
    parts.append(line(34, 0, 48, 0, stroke=STEEL_D, stroke_width=3))
    return g(*parts, transform=tr(cx, cy, ang))


EMPLACEMENTS = ((760, 470, "ackack", -150), (985, 720, "laser", 160), (1220, 250, "flaregun", -70),
                (690, 345, "tesla", 0), (1180, 520, "nitrogen", 120))
KEEP_CLEAR = [(x, y, 62) for x, y, _, _ in EMPLACEMENTS] + [(470, 560, 40), (430, 600, 40)]


def main_menu_bg():
    s = Svg(W, H, opaque=True)
    rng = random.Random(1366)
    # sea
    s.add(rect(0, 0, W, H, fill=s.lin([(0, "#2b6f9e"), (1, "#17476e")], 0, 0, 0.4, 1)))
    for _ in range(70):
        x, y = rng.random() * 760 - 40, 240 + rng.random() * 560
        ln = 16 + rng.random() * 30
        s.add(path("M%s %s q%s %s %s 0" % (num(x), num(y), num(ln / 2), num(-4), num(ln)), fill="none",
                   stroke="#ffffff", stroke_width=2, opacity=0.12 + 0.1 * rng.random(), stroke_linecap="round"))
    coast = noisy(catmull([(-40, 150), (150, 250), (300, 390), (390, 520), (500, 650), (640, 730), (820, 800)]),
                  rng)
    land = coast + [(W + 40, 820), (W + 40, -40), (-40, -40)]
    land_d = pd(land, True)
    # shallow water near the shore
    s.add(path(land_d, fill="none", stroke="#4f9fd0", stroke_width=170, opacity=0.55, filter=s.blur(22)))
    s.add(path(land_d, fill="none", stroke="#7cc0e0", stroke_width=60, opacity=0.6, filter=s.blur(9)))
    # islet
    isl = noisy(catmull([(70, 600), (130, 560), (210, 585), (220, 650), (150, 690), (80, 670), (70, 600)], 5),
                rng, ((4, 0.05), (2, 0.15)))
    s.add(path(pd(isl, True), fill="none", stroke="#7cc0e0", stroke_width=40, opacity=0.55, filter=s.blur(8)))
    s.add(path(pd(isl, True), fill="#ffffff", opacity=0.45, stroke="#ffffff", stroke_width=8, filter=s.blur(2)))
    s.add(path(pd(isl, True), fill=SAND, stroke="#b39a62", stroke_width=2))
    isl_g = offset(isl, -14, rng, 3)
    s.add(path(pd(isl_g, True), fill="#8a9a86"))
    s.add(path(pd(offset(isl, -24, rng, 3), True), fill="#a0ab98"))
    for x, y, r in ((120, 610, 14), (160, 640, 11), (185, 610, 9)):
        s.add(tree(s, rng, x, y, r))
    # foam and beach
    s.add(path(pd(offset(coast, -16, rng, 4)), fill="none", stroke="#ffffff", stroke_width=3, opacity=0.35,
               stroke_dasharray="30 14 8 14"))
    s.add(path(land_d, fill="none", stroke="#ffffff", stroke_width=12, opacity=0.55, filter=s.blur(2.5)))
    s.add(path(land_d, fill=s.lin([(0, "#d9c48e"), (1, SAND)], 0, 0, 1, 1)))
    s.add(path(pd(coast), fill="none", stroke="#a58c57", stroke_width=5, opacity=0.55))
    grass_edge = offset(coast, 46, rng, 12)
    grass = grass_edge + [(W + 40, 820), (W + 40, -40), (-40, -40)]
    s.add(path(pd(grass, True), fill="#8a9a4e", opacity=0.8, transform=tr(-3, 3)))
    s.add(path(pd(grass, True), fill=s.lin([(0, "#78a240"), (1, GRASS)], 0, 0, 1, 1)))
    # grass texture
    gclip = s.clip(path(pd(grass, True)))
    tex = []
    for _ in range(420):
        x, y = rng.random() * W, rng.random() * H
        r = 10 + rng.random() * 40
        col = "#4f7a2a" if rng.random() < 0.55 else "#8cb852"
        tex.append(ellipse(x, y, r, r * (0.5 + 0.4 * rng.random()), fill=col, opacity=0.12))
    s.add(g(*tex, clip_path=gclip))
    # roads
    road = [(470, 560), (600, 535), (700, 548), (790, 562)]
    road2 = [(980, -20), (990, 120), (1010, 230), (1040, 300)]
    for rd in (road, road2):
        c = catmull(rd, 5)
        s.add(path(pd(c), fill="none", stroke="#8c7750", stroke_width=34, stroke_linecap="round", opacity=0.6))
        s.add(path(pd(c), fill="none", stroke=ROAD, stroke_width=28, stroke_linecap="round"))
        s.add(path(pd(c), fill="none", stroke="#c9b183", stroke_width=6, stroke_linecap="round", opacity=0.5,
                   stroke_dasharray="18 16"))
    # pier and boat
    pier = [(468, 572), (388, 636)]
    s.add(line(pier[0][0] + 6, pier[0][1] + 7, pier[1][0] + 6, pier[1][1] + 7, stroke="#000", stroke_width=18,
               opacity=0.3))
    s.add(line(pier[0][0], pier[0][1], pier[1][0], pier[1][1], stroke="#7a5a36", stroke_width=18,
               stroke_linecap="butt"))
    for i in range(12):
        t = i / 11.0
        x = pier[0][0] + (pier[1][0] - pier[0][0]) * t
        y = pier[0][1] + (pier[1][1] - pier[0][1]) * t
        s.add(line(x - 7, y - 9, x + 7, y + 9, stroke="#a47c4c", stroke_width=4))
    s.add(boat(s, 330, 610, 148))
    # the base: concrete apron
    apron = [(760, 300), (1100, 250), (1366 + 20, 260), (1366 + 20, 800), (860, 800), (740, 640)]
    ad = L.round_poly_d(apron, 30)
    s.add(path(ad, fill="#000", opacity=0.25, transform=tr(5, 6), filter=s.blur(3)))
    s.add(path(ad, fill=s.lin([(0, "#b9bcb4"), (1, "#979a93")], 0, 0, 1, 1), stroke="#6f726c", stroke_width=3))
    cid = s.clip(path(ad))
    joints = []
    for x in range(740, W + 40, 64):
        joints.append(line(x, 240, x - 40, 800, stroke="#7f827b", stroke_width=1.2, opacity=0.6))
    for y in range(250, 800, 64):
        joints.append(line(720, y, W + 40, y - 30, stroke="#7f827b", stroke_width=1.2, opacity=0.6))
    for _ in range(40):
        x, y = 760 + rng.random() * 600, 280 + rng.random() * 480
        joints.append(ellipse(x, y, 8 + rng.random() * 26, 5 + rng.random() * 12, fill="#6d706a",
                              opacity=0.12))
    s.add(g(*joints, clip_path=cid))
    # perimeter fence
    fence = L.round_poly_d([(x + (-14 if x < 1000 else 0), y - 14 if y < 400 else y) for x, y in apron], 36)
    s.add(path(fence, fill="none", stroke="#2c3238", stroke_width=2, opacity=0.7, stroke_dasharray="3 5"))
    # apron markings
    s.add(path("M900 700 L1200 640", fill="none", stroke=GOLD, stroke_width=4, opacity=0.8, stroke_dasharray="26 16"))
    s.add(helipad(s, 905, 560, 58))
    s.add(hangar(s, 1040, 300, 190, 86, True))
    s.add(hangar(s, 1250, 420, 90, 180, False))
    for i in range(3):
        s.add(building(s, 820 + i * 58, 372, 44, 62, roof=("#6f7c4a", "#8a9a5c", "#4a5530")))
    s.add(building(s, 1050, 430, 120, 60, roof=("#8d969d", "#b2bac0", "#6b747b")))
    s.add(rect(1062, 442, 26, 14, 2, fill=BLUE))
    for x, y in ((1080, 640), (1132, 660), (1184, 640)):
        s.add(fuel_tank(s, x, y, 24))
    s.add(radar_dome(s, 1300, 320, 34))
    s.add(jeep(s, 1000, 520, -12))
    s.add(jeep(s, 1030, 540, -12))
    s.add(jeep(s, 700, 520, -16))
    # gun emplacements with our towers
    for x, y, kind, aim in EMPLACEMENTS:
        s.add(sandbags(s, x, y, 44, 18))
        s.add(L.tower(s, kind, x, y, 62, aim))
    # flag
    s.add(line(978, 360, 978, 412, stroke="#000", stroke_width=4, opacity=0.3, transform=tr(4, 4)))
    s.add(line(978, 360, 978, 412, stroke=STEEL_D, stroke_width=3))
    s.add(path("M979 362 L1010 368 L979 380 Z", fill=BLUE, stroke=OUT, stroke_width=1.2))
    # trees on the land
    spots = []
    for _ in range(400):
        x, y = rng.random() * W, rng.random() * H
        cx = [p for p in grass_edge if abs(p[1] - y) < 8]
        edge_x = min((p[0] for p in cx), default=-1e9)
        if cx and x < max(p[0] for p in cx) + 30:
            continue
        if not cx and y > 150:
            continue
        if 700 < x and 230 < y:       # the base
            continue
        if 920 < x < 1070 and y < 320:  # the road to the north
            continue
        if 440 < x < 820 and 470 < y < 580:
            continue
        if any((x - a) ** 2 + (y - b) ** 2 < r_ * r_ for a, b, r_ in KEEP_CLEAR):
            continue
        if any((x - a) ** 2 + (y - b) ** 2 < 30 * 30 for a, b, _ in spots):
            continue
        del edge_x
        spots.append((x, y, 13 + rng.random() * 12))
        if len(spots) > 150:
            break
    for x, y, r in sorted(spots, key=lambda t: t[1]):
        s.add(tree(s, rng, x, y, r))
    # rocks on the beach
    for _ in range(14):
        i = rng.randrange(10, len(coast) - 10)
        x, y = offset(coast, 18 + rng.random() * 14)[i]
        r = 4 + rng.random() * 6
        s.add(ellipse(x + 2, y + 3, r, r * 0.7, fill="#000", opacity=0.3))
        s.add(ellipse(x, y, r, r * 0.7, fill="#9a9488", stroke="#5d584f", stroke_width=1.2))
        s.add(ellipse(x - r * 0.3, y - r * 0.25, r * 0.4, r * 0.25, fill="#c4beb1"))
    # a soft darkening at the top for the title, and a vignette
    s.add(rect(0, 0, W, 300, fill=s.lin([(0, "#0d1f2c", 0.35), (1, "#0d1f2c", 0.0)])))
    s.add(rect(0, 0, W, H, fill=s.rad([(0, "#000", 0.0), (0.7, "#000", 0.0), (1, "#000", 0.35)], 0.5, 0.5, 0.75)))
    return s


# ---- garage --------------------------------------------------------------------

def garage_bg():
    s = Svg(W, H, opaque=True)
    rng = random.Random(768)
    cols = [1024 / 12 + i * 1024 / 6 for i in range(6)]
    floor_y = 618
    # back wall of corrugated sheets
    s.add(rect(0, 0, W, H, fill=s.lin([(0, "#3c4752"), (0.6, "#2e3740"), (1, "#20262d")])))
    for x in range(0, W, 22):
        s.add(rect(x, 0, 11, floor_y, fill="#ffffff", opacity=0.035))
        s.add(line(x + 11, 0, x + 11, floor_y, stroke="#000", stroke_width=1.5, opacity=0.18))
    # ceiling beam
    s.add(rect(0, 14, W, 46, fill=s.lin([(0, "#6b7884"), (0.5, "#4a5661"), (1, "#2c343c")])))
    s.add(rect(0, 14, W, 4, fill="#ffffff", opacity=0.15))
    s.add(rect(0, 58, W, 6, fill="#000", opacity=0.35))
    for x in range(20, W, 60):
        s.add(L.rivet(s, x, 37, 3))
    # bays behind the six gauges, with lamps
    for i, cx in enumerate(cols):
        s.add(rect(cx - 78, 84, 156, floor_y - 84, 10, fill=s.lin([(0, "#46525d"), (1, "#2a323a")]),
                   stroke="#1a1f25", stroke_width=2))
        s.add(rect(cx - 78, 84, 156, floor_y - 84, 10, fill="none",
                   stroke=s.lin([(0, "#000", 0.5), (1, "#fff", 0.1)], 0, 0, 1, 1), stroke_width=3))
        s.add(ellipse(cx, 200, 120, 260, fill=s.rad([(0, "#fff2c0", 0.22), (1, "#fff2c0", 0.0)])))
        # lamp
        s.add(path("M%s 64 L%s 64 L%s 84 L%s 84 Z" % (num(cx - 20), num(cx + 20), num(cx + 28), num(cx - 28)),
                   fill="#1e2429", stroke="#12161a", stroke_width=1.5))
        s.add(ellipse(cx, 84, 26, 4, fill="#fff6d0"))
        s.add(ellipse(cx, 90, 60, 14, fill=s.rad([(0, "#fff6d0", 0.45), (1, "#fff6d0", 0.0)])))
        # hazard band at the top of the bay
        band = []
        for k in range(-2, 20):
            x = cx - 78 + k * 10
            band.append(path(poly_d([(x, 0), (x + 5, 0), (x + 13, 12), (x + 8, 12)]),
                             fill=GOLD if True else "#000"))
        cid = s.clip(rect(cx - 74, 92, 148, 12))
        s.add(g(rect(cx - 74, 92, 148, 12, fill="#1a1f25"), g(*band, transform=tr(0, 92)), clip_path=cid,
                opacity=0.7))
    # pillars between the bays
    for i in range(7):
        x = i * 1024 / 6
        s.add(rect(x - 9, 60, 18, floor_y - 60, fill=s.lin([(0, "#5f6b76"), (0.5, "#3f4a54"), (1, "#262d35")],
                                                               0, 0, 1, 0), stroke="#14181c", stroke_width=1.5))
        for y in range(90, floor_y, 70):
            s.add(L.rivet(s, x, y, 2.6))
    # right-hand wall: notice board (description at (1200, 690) from the bottom, 300 wide)
    s.add(rect(1032, 64, 334, floor_y - 64, fill=s.lin([(0, "#34404a"), (1, "#232a31")])))
    s.add(line(1032, 64, 1032, floor_y, stroke="#14181c", stroke_width=3))
    s.add(rect(1042, 66, 316, 380, 14, fill="#000", opacity=0.4, filter=s.blur(4), transform=tr(4, 6)))
    s.add(L.bevel_plate(s, 1042, 66, 316, 380, 14, PAN, PAN_L, PAN_D))
    s.add(rect(1054, 78, 292, 356, 8, fill=s.lin([(0, "#1f2830"), (1, "#151b21")])))
    s.add(rect(1054, 78, 292, 356, 8, fill="none", stroke=GOLD, stroke_width=1.5, opacity=0.6))
    for x, y in ((1052, 76), (1348, 76), (1052, 436), (1348, 436)):
        s.add(L.rivet(s, x, y, 3))
    # tool board under the notice board: wrenches and an extinguisher
    s.add(rect(1050, 462, 300, 84, 8, fill="#1c2228", stroke="#12161a", stroke_width=2))
    for px in range(1062, 1346, 14):
        for py in range(474, 540, 14):
            s.add(circle(px, py, 1.6, fill="#0b0e11"))
    steel = s.lin([(0, "#dfe5e9"), (0.5, STEEL_L), (1, STEEL_D)], 0, 0, 1, 1)
    for k, (x, ang) in enumerate(((1090, -8), (1130, 4), (1170, -4), (1210, 8))):
        ln = 60 - k * 6
        wr = ("M-4 0 L4 0 L4 %s L-4 %s Z " % (num(ln), num(ln)) +
              "M-11 -6 A11 11 0 1 1 11 -6 L4 -6 L4 -15 L-4 -15 L-4 -6 Z")
        s.add(path(wr, fill="#000", opacity=0.4, transform=tr(x + 3, 484 + 4, ang)))
        s.add(path(wr, fill=steel, stroke=OUT, stroke_width=1.4, stroke_opacity=0.85, transform=tr(x, 484, ang)))
    ex = L.round_poly_d([(1280, 476), (1316, 476), (1316, 540), (1280, 540)], 10)
    s.add(path(ex, fill="#000", opacity=0.4, transform=tr(3, 4)))
    s.add(path(ex, fill=s.lin([(0, "#f07060"), (0.5, RED), (1, "#6e1a14")], 0, 0, 1, 0), stroke=OUT,
               stroke_width=1.6))
    s.add(rect(1286, 496, 24, 18, 2, fill="#e9e4d2"))
    s.add(rect(1292, 466, 12, 12, 2, fill="#2c3238", stroke=OUT, stroke_width=1.2))
    s.add(path("M1304 470 Q1328 470 1326 500", fill="none", stroke="#1d2327", stroke_width=3))
    # title plate ("Garage" at (150, 48 from the top))
    s.add(rect(44, 18, 220, 62, 12, fill="#000", opacity=0.45, filter=s.blur(3), transform=tr(3, 4)))
    s.add(L.bevel_plate(s, 40, 16, 220, 62, 12, PAN, PAN_L, PAN_D))
    s.add(rect(48, 24, 204, 46, 8, fill="none", stroke=GOLD, stroke_width=1.6, opacity=0.8))
    # floor
    s.add(rect(0, floor_y, W, H - floor_y, fill=s.lin([(0, "#63675f"), (1, "#3e423c")])))
    for _ in range(120):
        x, y = rng.random() * W, floor_y + 20 + rng.random() * (H - floor_y - 20)
        s.add(ellipse(x, y, 10 + rng.random() * 40, 3 + rng.random() * 8, fill="#2a2d28", opacity=0.12))
    for x in range(0, W, 120):
        s.add(line(x, floor_y + 16, x - 30, H, stroke="#2f322d", stroke_width=1.5, opacity=0.6))
    # hazard edge between wall and floor
    hz = [path(poly_d([(x, 0), (x + 14, 0), (x + 28, 16), (x + 14, 16)]), fill=GOLD) for x in range(-20, W + 20, 28)]
    s.add(rect(0, floor_y - 2, W, 18, fill="#1a1f25"))
    s.add(g(*hz, transform=tr(0, floor_y - 2), opacity=0.85))
    s.add(rect(0, floor_y + 16, W, 5, fill="#000", opacity=0.35))
    # turntable pits under the tower pictures (at y 78 from the bottom)
    for cx in cols:
        s.add(circle(cx, H - 78, 77, fill="#1d201c", opacity=0.75))
        s.add(circle(cx, H - 78, 77, fill="none", stroke=s.lin([(0, "#000", 0.7), (1, "#fff", 0.15)], 0, 0, 1, 1),
                     stroke_width=3))
    # floor mat under the continue button (about (1190, 607) from the top)
    s.add(rect(1058, 560, 264, 98, 12, fill="#1a1f25", opacity=0.7))
    mat = [path(poly_d([(x, 0), (x + 10, 0), (x + 30, 98), (x + 20, 98)]), fill=GOLD) for x in range(1030, 1340, 22)]
    cid = s.clip(rect(1062, 564, 256, 90, 10))
    s.add(g(*mat, transform=tr(0, 560), clip_path=cid, opacity=0.35))
    # crates
    for x, y, w_ in ((1300, 668, 60), (1250, 700, 52)):
        s.add(rect(x + 6, y + 8, w_, w_ * 0.8, 3, fill="#000", opacity=0.4, filter=s.blur(3)))
        s.add(rect(x, y, w_, w_ * 0.8, 3, fill=s.lin([(0, OLIVE_L), (1, OLIVE_D)], 0, 0, 1, 1), stroke=OUT,
                   stroke_width=2))
        s.add(path("M%s %s L%s %s M%s %s L%s %s" % tuple(num(v) for v in (
            x + 4, y + 4, x + w_ - 4, y + w_ * 0.8 - 4, x + w_ - 4, y + 4, x + 4, y + w_ * 0.8 - 4)),
            stroke=OLIVE_D, stroke_width=3))
    s.add(rect(0, 0, W, H, fill=s.rad([(0, "#000", 0.0), (0.7, "#000", 0.0), (1, "#000", 0.35)], 0.5, 0.5, 0.75)))
    return s


def main():
    main_menu_bg().save("assets/images/mainScene/bg.jpg.svg")
    garage_bg().save("assets/images/Garage2/bg_front.png.svg")


if __name__ == "__main__":
    main()
