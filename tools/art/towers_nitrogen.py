"""Nitrogen gun: carriages 1..5, spinning turrets 1..5, fixed shading overlay, blast rings.

The turret only spins (60 degrees a blast, 30 at level 5), so it is drawn with six-fold
symmetry (twelve-fold at level 5) and lit from straight above; the fixed overlay
"shadow.png" (drawn over the turret) adds the upper-left light: a highlight and a shaded
lower-right edge on the central tank and the tank's shadow cast down-right over the
nozzles. The central tank has the same radius at every level so the one overlay fits all.
Blast rings are 128 x 128; the game shows them at double size, turned to the turret.
"""

import random

from towers_lib import *  # noqa: F401,F403

CARR = 84
TUR = 64
DOME_R = 12.5
BLAST = 128
FROST = "#e8f7ff"


def carriage_tanks(level):
    """angles of the cryo tanks standing on the rim, and their radius."""
    return {
        1: ([-135, -45], 4.2),
        2: ([-135, -45, 180], 4.2),
        3: ([-135, -45, 180, 0], 4.4),
        4: ([-150, -90, -30, 180, 0], 4.6),
        5: ([-150, -90, -30, 30, 150, 180, 0], 4.6),
    }[level]


def cryo_tank(s, x, y, r, level):
    return [circle(x, y, r, fill=s.radial([(0, "#ffffff"), (0.55, ICE), (1, ICE_D)], 0.38, 0.38,
                                          0.7), **outline(1.3)),
            circle(x, y, r * 0.55, fill="none", stroke=ICE_D, stroke_width=1),
            circle(x, y, r * 0.28, fill=GOLD if level >= 5 else BLUE, **outline(0.8)),
            circle(x - r * 0.4, y - r * 0.4, r * 0.18, fill=WHITE)]


def carriage(level):
    s = SVG(CARR, CARR)
    c = CARR / 2.0
    angles, tr = carriage_tanks(level)
    br = 29.0 + 0.5 * level
    tank_r = br - tr - 1.4
    p = []
    base_d = poly_d(regular(0, 0, br / math.cos(math.pi / 12), 12, 15)) if level >= 4 \
        else circle_d(0, 0, br)
    sil = [base_d]
    p.append(drop_shadow(s, sil, 4, 4, 0.42, 1.8))
    p.append(path(base_d, fill=metal(s), **outline(2)))
    p.append(circle(0, 0, br - 3, fill="none", stroke=STEEL_D, stroke_width=1.2, opacity=0.7))
    if level >= 5:
        p.append(path(base_d, fill="none", stroke=GOLD, stroke_width=1.2, transform="scale(0.93)"))
    # frost ring in the middle where the turret sits
    p.append(circle(0, 0, 20.5, fill=s.radial([(0, "#dff4ff"), (0.7, "#a9d9f2"), (1, ICE_D)]),
                    **outline(1.4)))
    p.append(circle(0, 0, 17.5, fill="none", stroke=WHITE, stroke_width=1, opacity=0.7))
    rnd = random.Random(40 + level)
    for i in range(10):  # frost dots
        a = rnd.uniform(0, 2 * math.pi)
        rr = rnd.uniform(9, 19)
        p.append(circle(rr * math.cos(a), rr * math.sin(a), rnd.uniform(0.6, 1.2), fill=WHITE,
                        opacity=0.85))
    # pipes from the tanks to the frost ring
    for a in angles:
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        p.append(line(19 * ca, 19 * sa, tank_r * ca, tank_r * sa, stroke=OUTLINE, stroke_width=3.6,
                      opacity=0.85))
        p.append(line(19 * ca, 19 * sa, tank_r * ca, tank_r * sa, stroke=ICE, stroke_width=1.8))
    for a in angles:
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        p.append(cryo_tank(s, tank_r * ca, tank_r * sa, tr, level))
    # blue lamps
    for a in (55, 125):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        p.append(circle((br - 3.4) * ca, (br - 3.4) * sa, 1.4, fill=BLUE_L))
    p.append(level_pips(0, br - 4.0, level, vertical=False, gap=3.8, w=2.6, h=4.2))
    s.add(group(p, transform="translate(%s,%s)" % (f(c), f(c))))
    s.write("nitrogen/carriage%d" % level)


def nozzle(s, r0, r1, w0, w1, level, small=False):
    """Wide bell nozzle pointing along +x from radius r0 to r1 (half widths w0 -> w1)."""
    m = r0 + (r1 - r0) * 0.55
    d = ("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(r0), f(-w0), f(m), f(-w0), f(r1 - 1), f(-w0), f(r1), f(-w1), f(r1), f(w1),
        f(r1 - 1), f(w0), f(m), f(w0), f(r0), f(w0)))
    p = [path(d, fill=s.linear([(0, STEEL_L), (0.5, STEEL), (1, STEEL_D)], 0, 0, 0, 1),
              **outline(1.3)),
         ellipse(r1 - 0.6, 0, 1.8, w1 - 0.6, fill=s.radial([(0, WHITE), (0.55, ICE), (1, ICE_D)]),
                 **outline(0.9))]
    if not small and level >= 2:
        p.append(rect(r0 + 2, -w0 - 0.9, 2.4, 2 * w0 + 1.8, 0.8, fill=BLUE if level < 5 else GOLD,
                      **outline(0.9)))
    if not small and level >= 3:
        p.append(path("M%s,%s Q%s,%s %s,%s" % (f(m - 1), f(-w0 + 1.1), f(r1 - 2), f(-w0 + 1.1),
                                              f(r1 - 1.2), f(-w1 + 1.4)),
                      fill="none", stroke=FROST, stroke_width=1, opacity=0.9))
    return p


def turret(level):
    s = SVG(TUR, TUR)
    c = TUR / 2.0
    p = []
    big = {1: (21.5, 3.2, 5.4), 2: (22.5, 3.4, 5.8), 3: (23.5, 3.6, 6.3), 4: (24.5, 3.8, 6.8),
           5: (25, 3.8, 6.8)}[level]
    r1, w0, w1 = big
    sil = []
    for i in range(6):
        a = i * 60
        sil.append(poly_d([(DOME_R - 2, -w0), (r1, -w1), (r1, w1), (DOME_R - 2, w0)]))
    inner = [group([path(d, fill="#000000")], transform="rotate(%d)" % (i * 60))
             for i, d in enumerate(sil)]
    p.append(group(inner, transform="translate(1.6,1.6)", opacity=0.4, filter=s.blur(1.2)))
    if level >= 5:  # small nozzles between the big ones
        for i in range(6):
            p.append(group(nozzle(s, DOME_R - 1, 20.5, 2.2, 3.6, level, small=True),
                           transform="rotate(%d)" % (i * 60 + 30)))
    for i in range(6):
        p.append(group(nozzle(s, DOME_R - 2, r1, w0, w1, level), transform="rotate(%d)" % (i * 60)))
    # collar ring
    p.append(circle(0, 0, DOME_R + 2.4, fill=STEEL_D if level < 4 else BLUE_D, **outline(1.4)))
    if level >= 4:
        for i in range(6):
            a = math.radians(i * 60 + 30)
            p.append(circle((DOME_R + 1.2) * math.cos(a), (DOME_R + 1.2) * math.sin(a), 0.9,
                            fill=STEEL_LL))
    # frosty central tank, lit from straight above (the overlay adds the side light)
    p.append(circle(0, 0, DOME_R, fill=s.radial([(0, "#ffffff"), (0.5, ICE), (0.85, "#8fd0f0"),
                                                  (1, ICE_D)]), **outline(1.3)))
    for i in range(6):  # frost crystal
        a = math.radians(i * 60)
        x, y = 8.2 * math.cos(a), 8.2 * math.sin(a)
        p.append(line(0, 0, x, y, stroke=WHITE, stroke_width=1.1, opacity=0.9))
        bx, by = 4.5 * math.cos(a), 4.5 * math.sin(a)
        for da in (-40, 40):
            b2 = a + math.radians(da)
            p.append(line(bx, by, bx + 2.2 * math.cos(b2), by + 2.2 * math.sin(b2), stroke=WHITE,
                          stroke_width=0.9, opacity=0.85))
    p.append(circle(0, 0, 2.2, fill=GOLD if level >= 5 else BLUE, **outline(0.9)))
    s.add(group(p, transform="translate(%s,%s)" % (f(c), f(c))))
    s.write("nitrogen/turret%d" % level)


def shadow():
    """Fixed light overlay of the spinning turret."""
    s = SVG(TUR, TUR)
    c = TUR / 2.0
    R = DOME_R + 0.4
    full = [rect(-c, -c, TUR, TUR, fill=WHITE)]
    cast_mask = s.mask(full + [circle(0, 0, R + 0.6, fill="#000000")], -c, -c)
    shade_mask = s.mask([circle(0, 0, R, fill=WHITE), circle(-3.2, -3.2, R, fill="#000000")], -c, -c)
    p = [group([circle(4, 4, R, fill="#000000", opacity=0.4, filter=s.blur(1.3))],
               mask=cast_mask),
         group([circle(0, 0, R, fill="#0d2a44", opacity=0.35, filter=s.blur(0.8))],
               mask=shade_mask),
         ellipse(-4.2, -4.6, 4.2, 2.6, fill=WHITE, opacity=0.6, filter=s.blur(0.8),
                 transform="rotate(-40 -4.2 -4.6)"),
         circle(-5, -5.2, 1.2, fill=WHITE, opacity=0.9)]
    s.add(group(p, transform="translate(%s,%s)" % (f(c), f(c))))
    s.write("nitrogen/shadow")


def blast(name, k, jets):
    """Frame k (1..11) of the cold blast; `jets` puffs burst from the nozzles first."""
    s = SVG(BLAST, BLAST)
    c = BLAST / 2.0
    t = (k - 1) / 10.0
    r = 9.0 + 45.0 * ease_out(t)
    width = 3.0 + 9.0 * (1 - t)
    ring_a = 0.95 - 0.55 * t
    fog_a = 0.6 * (1 - t) ** 1.6
    p = []
    # cold fog filling the ring
    p.append(circle(0, 0, r, fill=s.radial([(0, FROST, fog_a), (0.7, ICE, fog_a * 0.8),
                                              (1, ICE_D, fog_a * 0.3)])))
    # the expanding ring
    p.append(circle(0, 0, r, fill="none", stroke=ICE_D, stroke_width=width + 3, opacity=ring_a * 0.35,
                    filter=s.blur(1.6)))
    p.append(circle(0, 0, r, fill="none", stroke=ICE, stroke_width=width, opacity=ring_a))
    p.append(circle(0, 0, r + width * 0.15, fill="none", stroke=WHITE, stroke_width=max(1.2, width * 0.35),
                    opacity=ring_a))
    # jets of vapour from the nozzles in the first frames, bursting through the ring
    ja = max(0.0, 1 - t / 0.45)
    if ja > 0:
        for i in range(jets):
            a = 360.0 * i / jets
            big = jets == 6 or i % 2 == 0
            L = r * (1.25 if big else 1.05) + 4
            wj = (4.5 if big else 3.2) + 7 * t
            p.append(group([ellipse(L * 0.55, 0, L * 0.5, wj,
                                    fill=s.radial([(0, WHITE, ja), (0.55, ICE, 0.85 * ja),
                                                   (1, ICE_D, 0)])),
                            ellipse(L * 0.5, 0, L * 0.3, wj * 0.4, fill=WHITE, opacity=0.8 * ja)],
                           transform="rotate(%s)" % f(a)))
    # ice sparkles riding the ring
    rnd = random.Random(900)
    for i in range(14):
        a = rnd.uniform(0, 2 * math.pi) + t * 0.3
        dr = rnd.uniform(-0.5, 0.5) * width
        sz = rnd.uniform(1.6, 2.8) * (1 - 0.5 * t)
        x, y = (r + dr) * math.cos(a), (r + dr) * math.sin(a)
        star = [(x + sz, y), (x + sz * 0.25, y + sz * 0.25), (x, y + sz), (x - sz * 0.25, y + sz * 0.25),
                (x - sz, y), (x - sz * 0.25, y - sz * 0.25), (x, y - sz), (x + sz * 0.25, y - sz * 0.25)]
        p.append(polygon(star, fill=WHITE, opacity=min(1.0, ring_a + 0.2)))
    s.add(group(p, transform="translate(%s,%s)" % (f(c), f(c))))
    s.write("nitrogen/animation/" + name)


def main():
    for lv in range(1, 6):
        carriage(lv)
        turret(lv)
    shadow()
    for k in range(1, 12):
        blast("circle0_%d" % k, k, 6)
    for k in (1, 2):
        blast("circle5_%d" % k, k, 12)


if __name__ == "__main__":
    main()
