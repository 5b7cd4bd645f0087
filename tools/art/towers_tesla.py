"""Tesla coil: tower bodies 1..5, pulsing rings, lightning arc frames.

The body never turns, so it carries its own cast shadow and the rank stripes at its
lower edge. The arc frames are 128 x 36: the bolt runs along the middle line from 9 px
inside the left edge to 9 px inside the right edge (room for its glow), so the game can
anchor it at (0, 0.5) and stretch it along x to the target; it is drawn in white and
electric blue for additive blending.
"""

import random

from towers_lib import *  # noqa: F401,F403

CARR = 84
COPPER = "#c77a3a"
COPPER_L = "#eaa867"
COPPER_D = "#7d4620"
CERAMIC = "#e9eef1"


def layout(level):
    """base radius, coil radius, torus outer radius, post angles, post radius."""
    return {
        1: (24, 17, 9.5, [], 0),
        2: (26, 17.5, 10, [-90, 30, 150], 21.5),
        3: (26.5, 18, 10.5, [-90, 30, 150], 22),
        4: (28, 18.5, 11, [-135, -45, 45, 135], 23),
        5: (29, 19, 11.5, [-150, -90, -30, 30, 150], 24),
    }[level]


def post(s, x, y, level):
    """Insulator post seen from above: stacked ceramic discs with a small cap."""
    p = [circle(x, y, 4.2, fill=s.radial([(0, "#ffffff"), (0.6, CERAMIC), (1, "#a9b3bb")],
                                         0.35, 0.35, 0.75), **outline(1.2)),
         circle(x, y, 2.9, fill="none", stroke="#a9b3bb", stroke_width=0.9),
         circle(x, y, 1.8, fill=COPPER if level < 5 else GOLD, **outline(0.9))]
    if level >= 3:
        p.append(circle(x, y, 3.6, fill=ELEC, opacity=0.25))
        p.append(circle(x - 0.5, y - 0.5, 0.8, fill=WHITE))
    return p


def carriage(level):
    s = SVG(CARR, CARR)
    c = CARR / 2.0
    br, cr, tr, posts, pr = layout(level)
    p = []
    if level >= 4:
        base = octagon(0, 0, br)
        base_d = poly_d(base)
    else:
        base_d = circle_d(0, 0, br)
    p.append(drop_shadow(s, [base_d], 4, 4, 0.42, 1.8))
    p.append(path(base_d, fill=metal(s), **outline(2)))
    p.append(circle(0, 0, br - 3.5, fill="none", stroke=STEEL_D, stroke_width=1.2, opacity=0.6))
    if level >= 5:
        p.append(path(base_d, fill="none", stroke=GOLD, stroke_width=1.2,
                      transform="scale(0.94)"))
    # blue lamps round the rim
    for i in range(12):
        a = math.radians(i * 30 + 15)
        rr = br - 1.8
        p.append(circle(rr * math.cos(a), rr * math.sin(a), 1.1, fill=BLUE_L))
    # primary coil: a flat copper spiral round the middle
    r_in = tr + 1.2
    turns = 2.5 + 0.25 * level
    sp = []
    steps = int(turns * 48)
    for i in range(steps + 1):
        t = i / float(steps)
        a = math.radians(-90 + 360 * turns * t)
        rr = r_in + (cr - r_in) * t
        sp.append((rr * math.cos(a), rr * math.sin(a)))
    p.append(circle(0, 0, cr + 1.8, fill="#2a3035", **outline(1.4)))
    p.append(polyline(sp, stroke=COPPER_D, stroke_width=2.6, stroke_linecap="round",
                      stroke_linejoin="round"))
    p.append(polyline(sp, stroke=s.linear([(0, COPPER_L), (0.5, COPPER), (1, COPPER_D)],
                                           -cr, -cr, cr, cr, user=True),
                      stroke_width=1.7, stroke_linecap="round", stroke_linejoin="round"))
    # torus on top of the secondary coil, with its own soft shadow
    p.append(drop_shadow(s, [circle_d(0, 0, tr)], 2.5, 2.5, 0.5, 1.3))
    tube = tr * 0.55
    p.append(circle(0, 0, tr, fill=s.linear([(0, "#f4f7f9"), (0.45, STEEL_L), (1, STEEL_D)]),
                    **outline(1.5)))
    p.append(circle(0, 0, tr - tube, fill="#3d464d", **outline(1.2)))
    p.append(path(arc_d(0, 0, tr - tube / 2.0, 185, 265), fill="none", stroke=WHITE,
                  stroke_width=1.6, stroke_linecap="round", opacity=0.9))
    p.append(path(arc_d(0, 0, tr - tube / 2.0, 10, 80), fill="none", stroke=STEEL_D,
                  stroke_width=1.4, stroke_linecap="round", opacity=0.7))
    if level >= 3:
        p.append(circle(0, 0, tr + 1.6, fill="none", stroke=COPPER_L, stroke_width=1,
                        opacity=0.8))
    # glowing terminal
    orb = 3.0 + 0.2 * level
    p.append(circle(0, 0, orb + 3.5, fill=s.radial([(0, ELEC, 0.9), (1, ELEC, 0)])))
    p.append(circle(0, 0, orb, fill=s.radial([(0, WHITE), (0.5, "#dff8ff"), (1, "#5fc6ea")],
                                              0.4, 0.4, 0.7), **outline(1.1)))
    p.append(circle(-orb * 0.35, -orb * 0.35, orb * 0.3, fill=WHITE))
    # insulator posts with cables to the coil
    for a in posts:
        x, y = pr * math.cos(math.radians(a)), pr * math.sin(math.radians(a))
        p.append(post(s, x, y, level))
    # rank stripes at the lower edge
    p.append(level_pips(0, (cr + 1.8 + br - 3.5) / 2.0 + 0.6, level, vertical=False, gap=3.8,
                        w=2.6, h=4.4))
    s.add(group(p, transform="translate(%s,%s)" % (f(c), f(c))))
    s.write("tesla/carriage%d" % level)


def ring(name, r, size, seed):
    s = SVG(size, size)
    c = size / 2.0
    rnd = random.Random(seed)
    p = [circle(0, 0, r, fill="none", stroke=ELEC, stroke_width=6, opacity=0.35,
                filter=s.blur(1.6)),
         circle(0, 0, r, fill="none", stroke=ELEC, stroke_width=2.2, opacity=0.9),
         circle(0, 0, r, fill="none", stroke=WHITE, stroke_width=1.0)]
    # a few crackling arcs riding the ring
    for i in range(6):
        a0 = i * 60 + rnd.uniform(0, 30)
        pts_ = []
        for k in range(6):
            a = math.radians(a0 + k * 5)
            rr = r + rnd.uniform(-2.6, 2.6)
            pts_.append((rr * math.cos(a), rr * math.sin(a)))
        p.append(polyline(pts_, stroke=WHITE, stroke_width=1.2, opacity=0.95,
                          stroke_linejoin="round"))
    s.add(group(p, transform="translate(%s,%s)" % (f(c), f(c))))
    s.write("tesla/" + name)


def bolt_points(rnd, x0, x1, y, amp, n):
    out = [(x0, y)]
    for i in range(1, n):
        t = i / float(n)
        env = math.sin(math.pi * t) ** 0.7
        out.append((x0 + (x1 - x0) * t + rnd.uniform(-2, 2), y + rnd.uniform(-1, 1) * amp * env))
    out.append((x1, y))
    return out


def amperage(frame):
    W, H = 128, 36
    s = SVG(W, H)
    rnd = random.Random(7100 + frame * 31)
    cy = H / 2.0
    main = bolt_points(rnd, 9, W - 9, cy, 9.0, 14)
    branches = []
    for _ in range(2):
        i = rnd.randint(3, 10)
        bx, by = main[i]
        L = rnd.uniform(14, 24)
        dy = rnd.choice((-1, 1))
        bp = [(bx, by)]
        for k in range(1, 4):
            bp.append((bx + L * k / 3.0, max(9, min(H - 9, by + dy * k * rnd.uniform(1.5, 3.2)))))
        branches.append(bp)
    glow = group([polyline(main, stroke=ELEC, stroke_width=7, opacity=0.5)] +
                 [polyline(b, stroke=ELEC, stroke_width=4, opacity=0.4) for b in branches],
                 filter=s.blur(1.6), stroke_linejoin="round", stroke_linecap="round")
    s.add(glow)
    s.add(polyline(main, stroke=ELEC, stroke_width=3.4, stroke_linejoin="round",
                   stroke_linecap="round"))
    for b in branches:
        s.add(polyline(b, stroke=ELEC, stroke_width=1.8, stroke_linejoin="round",
                       stroke_linecap="round", opacity=0.9))
        s.add(polyline(b, stroke=WHITE, stroke_width=0.8, stroke_linejoin="round", opacity=0.9))
    s.add(polyline(main, stroke=WHITE, stroke_width=1.5, stroke_linejoin="round",
                   stroke_linecap="round"))
    s.write("tesla/amperage%d" % frame)


def main():
    for lv in range(1, 6):
        carriage(lv)
    ring("circlesmall", 19, 52, 11)
    ring("circlebig", 33, 80, 12)
    for fr in range(5):
        amperage(fr)


if __name__ == "__main__":
    main()
