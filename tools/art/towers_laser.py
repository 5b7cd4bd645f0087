"""Laser: carriage, shine, turret housings 1..5, emitters 1..5, flap, charge indicators, beams.

Turret base, emitter, flap and indicator frames share one 96 x 72 canvas whose centre is
the pivot, so the game can put them all at the housing's centre. The housing has an open
slot at its front; the flap (drawn under the housing) closes it and slides 20 units back
under the hull, the emitter (also under the housing) is hidden when retracted (scale 0.8,
15 units back) and sticks its lens out of the slot when extended.
Beams are 64 px long and uniform along x: the game stretches them from the pivot to the target.
"""

from towers_lib import *  # noqa: F401,F403

TW, TH = 96, 72
CARR = 84
RUBY = "#d8302a"
RUBY_L = "#ff6a55"
RUBY_D = "#7c1712"
RUBY_DD = "#3a1512"
BEAM = "#ff3b30"


def hull(level):
    """rear x, front x, half height, slot start x, slot half height."""
    if level <= 1:
        return -24.0, 22.0, 15.5, 12.0, 7.0
    if level <= 3:
        return -25.0, 22.0, 17.0, 12.0, 7.0
    return -26.0, 24.0, 19.0, 13.0, 7.5


def dome_r(level):
    return 8.5 if level < 4 else 9.5


def hull_d(level):
    rear, front, hh, nx, nh = hull(level)
    r = 6.0
    return ("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s "
            "A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z") % (
        f(rear + r), f(-hh), f(front - r), f(-hh), f(r), f(r), f(front), f(-hh + r),
        f(front), f(-nh), f(nx), f(-nh), f(nx), f(nh), f(front), f(nh), f(front), f(hh - r),
        f(r), f(r), f(front - r), f(hh), f(rear + r), f(hh), f(r), f(r), f(rear), f(hh - r),
        f(rear), f(-hh + r), f(r), f(r), f(rear + r), f(-hh))


def ring_geom(level):
    dr = dome_r(level)
    n = 3 if level <= 3 else 6
    return dr + 2.2, dr + 6.6, n


def seg_angles(n):
    a0, a1, gap = 112.0, 248.0, 5.0
    step = (a1 - a0 + gap) / n
    return [(a0 + i * step, a0 + i * step + step - gap) for i in range(n)]


def carriage():
    s = SVG(CARR, CARR)
    c = CARR / 2.0
    s.add(drop_shadow(s, [circle_d(c, c, 27)], 4, 4, 0.42, 1.8))
    s.add(circle(c, c, 27, fill=metal(s), **outline(2)))
    s.add(circle(c, c, 23.5, fill=metal(s, STEEL_D, STEEL, STEEL_DD), stroke=STEEL_LL,
                 stroke_width=1, stroke_opacity=0.5))
    # six raised panels with glowing seams between them
    for i in range(6):
        a0 = i * 60 + 6
        s.add(path(ring_sector_d(c, c, 15, 25.5, a0, a0 + 48), fill=metal(s), **outline(1.2)))
        am = math.radians(i * 60 + 30)
        s.add(circle(c + 21 * math.cos(am), c + 21 * math.sin(am), 1.6, fill=STEEL_DD))
    for i in range(6):
        a = math.radians(i * 60 + 3)
        x0, y0 = c + 16 * math.cos(a), c + 16 * math.sin(a)
        x1, y1 = c + 25 * math.cos(a), c + 25 * math.sin(a)
        s.add(line(x0, y0, x1, y1, stroke=BLUE_L, stroke_width=3.2, opacity=0.35,
                   stroke_linecap="round"))
        s.add(line(x0, y0, x1, y1, stroke="#c9ecff", stroke_width=1.4, stroke_linecap="round"))
    s.add(circle(c, c, 15, fill=s.radial([(0, "#3c444b"), (1, "#262b30")]), **outline(1.4)))
    s.add(circle(c, c, 12.5, fill="none", stroke=STEEL, stroke_width=1.2))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        s.add(bolt(c + 13.8 * math.cos(a), c + 13.8 * math.sin(a), 0.9))
    s.write("laser/carriage")


def turret_base(level):
    s = SVG(TW, TH)
    rear, front, hh, nx, nh = hull(level)
    dr = dome_r(level)
    p = []
    sil = [hull_d(level)]
    if level >= 3:
        sil.append(rrect_d(rear + 6, -hh - 3, 22, 2 * hh + 6, 2))
    p.append(drop_shadow(s, sil, 2, 2, 0.4, 1.4))
    # heat sink fins from level 3
    if level >= 3:
        p.append(rect(rear + 6, -hh - 3, 22, 2 * hh + 6, 2, fill=STEEL_D, **outline(1.3)))
        for k in range(5):
            x = rear + 8 + k * 4
            for sy in (-1, 1):
                p.append(line(x, sy * (hh + 0.5), x, sy * (hh + 2.3), stroke=STEEL_L,
                              stroke_width=1.3))
    p.append(path(hull_d(level), fill=metal(s), **outline(2)))
    p.append(path(rrect_d(rear + 2, -hh + 2, (nx - 3) - (rear + 2), 2 * hh - 4, 4.5), fill="none",
                  stroke=s.linear([(0, STEEL_LL, 0.9), (0.5, STEEL_LL, 0), (1, STEEL_DD, 0.5)]),
                  stroke_width=1.3))
    # slot lining
    p.append(line(nx, -nh, nx, nh, stroke=STEEL_DD, stroke_width=1.6))
    for sy in (-1, 1):
        p.append(line(nx, sy * nh, front, sy * nh, stroke=STEEL_DD, stroke_width=1.2))
    # side accents
    if level >= 2:
        for sy in (-1, 1):
            y0 = -hh + 1.2 if sy < 0 else hh - 4.2
            p.append(rect(rear + 5, y0, 12, 3, 1.2, fill=BLUE if level < 5 else GOLD))
    if level >= 4:  # side coolant lines
        for sy in (-1, 1):
            p.append(line(rear + 4, sy * (hh - 5.5), nx - 3, sy * (hh - 5.5), stroke=BLUE_L,
                          stroke_width=1.6, opacity=0.9))
    # indicator socket: dark arc behind the crystal chamber
    r0, r1, n = ring_geom(level)
    p.append(path(ring_sector_d(0, 0, r0 - 0.8, r1 + 0.8, 108, 252), fill=STEEL_DD,
                  **outline(1)))
    # crystal chamber
    p.append(circle(0, 0, dr + 1.6, fill=metal(s, STEEL_D, STEEL_L, STEEL_DD), **outline(1.4)))
    p.append(circle(0, 0, dr - 0.4, fill=s.radial([(0, "#ffd7cf"), (0.25, RUBY_L), (0.7, RUBY),
                                                     (1, RUBY_D)], 0.5, 0.5, 0.55)))
    p.append(circle(0, 0, dr - 0.4, fill="none", stroke=RUBY_D, stroke_width=1.2))
    # cut gem: a lighter hexagonal table and facet edges
    hexa = regular(0, 0, dr * 0.5, 6, 0)
    p.append(polygon(hexa, fill="#ff9a86", opacity=0.75))
    for x, y in hexa:
        p.append(line(x, y, x * 1.85, y * 1.85, stroke=RUBY_D, stroke_width=0.8, opacity=0.55))
    if level >= 5:
        p.append(circle(0, 0, dr + 1.6, fill="none", stroke=GOLD, stroke_width=1.3))
    # rank stripes on the front left deck
    x0 = 3.0 if level < 4 else 4.0
    p.append(level_pips(x0 + 8, -hh + 4.8, level, vertical=False, gap=3.8, w=2.6, h=4.6))
    p.append(circle(rear + 4, -hh + 4, 1.2, fill=WHITE, opacity=0.55))
    s.add(group(p, transform="translate(%s,%s)" % (f(TW / 2.0), f(TH / 2.0))))
    s.write("laser/turret_base%d" % level)


def turret_gun(level):
    """Emitter lying along +x; only its front part ever shows, through the slot."""
    s = SVG(TW, TH)
    tip = 31.0 + level
    bw = 4.0 + 0.3 * level
    p = []
    p.append(rect(-8, -bw, tip - 2 - (-8), 2 * bw, 2,
                  fill=metal_h(s, "#5a646d", "#9aa5ae", "#2f363c"), **outline(1.3)))
    # cooling rings
    for k in range(2 + (level >= 3) + (level >= 5)):
        x = tip - 9 - k * 4.5
        p.append(rect(x, -bw - 1, 2.5, 2 * bw + 2, 0.8, fill=metal_h(s), **outline(1)))
    # lens housing and lens
    lr = bw + 1.6
    p.append(rect(tip - 5, -lr, 4, 2 * lr, 1.2, fill=STEEL_D if level < 5 else GOLD,
                  **outline(1.2)))
    p.append(ellipse(tip - 1, 0, 2.2, lr - 1.2, fill=s.radial([(0, "#fff1ec"), (0.4, RUBY_L),
                                                                (1, RUBY)], 0.4, 0.4, 0.7),
                     **outline(1)))
    p.append(circle(tip - 1.4, -lr * 0.35, 0.8, fill=WHITE, opacity=0.9))
    s.add(group(p, transform="translate(%s,%s)" % (f(TW / 2.0), f(TH / 2.0))))
    s.write("laser/turret_gun%d" % level)


def turret_flap():
    s = SVG(TW, TH)
    x0, x1, h = 11.0, 25.5, 8.5
    p = [rect(x0, -h, x1 - x0, 2 * h, 2, fill=metal(s), **outline(1.4))]
    # warning chevrons pointing forward
    for k in range(2):
        x = x0 + 4 + k * 4.5
        p.append(polyline([(x, -h + 2.5), (x + 3, 0), (x, h - 2.5)], stroke=BLUE, stroke_width=2,
                          stroke_linecap="round", stroke_linejoin="round"))
    p.append(line(x1 - 1.8, -h + 1.5, x1 - 1.8, h - 1.5, stroke=STEEL_DD, stroke_width=1.2))
    p.append(line(x0 + 1.5, -h + 1.5, x1 - 3, -h + 1.5, stroke=STEEL_LL, stroke_width=1,
                  opacity=0.8))
    s.add(group(p, transform="translate(%s,%s)" % (f(TW / 2.0), f(TH / 2.0))))
    s.write("laser/turret_flap")


def indicator(level, frame):
    s = SVG(TW, TH)
    r0, r1, n = ring_geom(level)
    lit = frame  # frame k shows k lit segments; the last frame is fully charged
    p = []
    segs = seg_angles(n)
    # fill from the lower end of the arc round to the upper end
    for i, (a0, a1) in enumerate(segs):
        on = i < lit
        d = ring_sector_d(0, 0, r0, r1, a0, a1)
        if on:
            p.append(path(d, fill=RUBY_L, opacity=0.45, filter=s.blur(1.2)))
            p.append(path(d, fill=s.radial([(0, "#ffe4d6"), (0.6, "#ff7a5c"), (1, RUBY)],
                                            0, 0, r1, user=True)))
        else:
            p.append(path(d, fill="#4a1c17"))
    if lit == n:  # fully charged: a soft glow round the crystal
        p.append(path(ring_sector_d(0, 0, r0 - 0.5, r1 + 0.5, 108, 252), fill="none",
                      stroke="#ffd0c0", stroke_width=1, opacity=0.9))
    s.add(group(p, transform="translate(%s,%s)" % (f(TW / 2.0), f(TH / 2.0))))
    s.write("laser/indicator/%d_%d" % (level, frame))


def shine():
    """Fixed highlight and glow over the crystal chamber at the pivot."""
    s = SVG(48, 48)
    p = [circle(0, 0, 13, fill=s.radial([(0, RUBY_L, 0.3), (0.6, BEAM, 0.12), (1, BEAM, 0)])),
         ellipse(-3.6, -3.8, 4.2, 2.8, fill=WHITE, opacity=0.75, filter=s.blur(0.9),
                 transform="rotate(-40 -3.6 -3.8)"),
         circle(-4.6, -4.6, 1.2, fill=WHITE, opacity=0.95),
         circle(3.8, 4.2, 1.0, fill=WHITE, opacity=0.4)]
    s.add(group(p, transform="translate(24,24)"))
    s.write("laser/shine")


def beam(level, frame):
    """Soft glowing beam; the profile across y is smooth and the same all along x."""
    h = 14 + 2 * level
    s = SVG(64, h)
    k = 0.03 if frame == 1 else 0.0   # frame 1: slightly fatter, hotter core
    g = 0.1 if frame == 1 else 0.0
    half = [(0.0, BEAM, 0), (0.14, BEAM, 0.1 + g * 0.5), (0.28, BEAM, 0.4 + g),
            (0.37 - k, "#ff7b69", 0.85 + g * 0.5), (0.44 - k, "#ffd2c8", 1), (0.5, WHITE, 1)]
    stops = half + [(1 - o, c, a) for o, c, a in reversed(half[:-1])]
    s.add(rect(2, 2, 60, h - 4, 0, fill=s.linear(stops, 0, 0, 0, 1)))
    s.write("laser/laser%d_%d" % (level, frame))


def main():
    carriage()
    shine()
    turret_flap()
    for lv in range(1, 6):
        turret_base(lv)
        turret_gun(lv)
        beam(lv, 0)
        beam(lv, 1)
        for fr in range(0, 4 if lv <= 3 else 7):
            indicator(lv, fr)


if __name__ == "__main__":
    main()
