"""Anti-aircraft gun: carriage, turrets 1..5, muzzle lights, muzzle flash, bullet.

Turret frames are 104 x 72 with the pivot at the centre; the muzzles (the barrel
positions of the tower file) are, relative to the pivot in design units (y up):
  levels 1-3: (40, 6) and (40, -6)
  levels 4-5: (42, 4.5), (42, -4.5), (38, 13), (38, -13)
"""

from towers_lib import *  # noqa: F401,F403

TW, TH = 104, 72          # turret canvas
CARR = 84                 # carriage canvas


def barrels(level):
    """(y, tip x, width) of every barrel, in picture coordinates (y down)."""
    if level <= 3:
        w = 3.6 if level == 1 else 4.2
        return [(-6, 40, w), (6, 40, w)]
    return [(-13, 38, 3.8), (-4.5, 42, 3.8), (4.5, 42, 3.8), (13, 38, 3.8)]


def body_box(level):
    """(rear x, half height) of the D-shaped turret body; its front is a half circle."""
    if level <= 1:
        return (-16, 13.5)
    if level <= 3:
        return (-17.5, 15)
    return (-19, 17)


def body_d(rear, hh, rc=5.0):
    return ("M%s,%s L0,%s A%s,%s 0 0 1 0,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z"
            % (f(rear + rc), f(-hh), f(-hh), f(hh), f(hh), f(hh), f(rear + rc), f(hh), f(rc), f(rc),
               f(rear), f(hh - rc), f(rear), f(-hh + rc), f(rc), f(rc), f(rear + rc), f(-hh)))


def carriage():
    s = SVG(CARR, CARR)
    c = CARR / 2.0
    legs = []
    for a in (45, 135, 225, 315):
        legs.append(a)
    # silhouette for the cast shadow
    sil = [poly_d(octagon(c, c, 26))]
    for a in legs:
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        sil.append(circle_d(c + 31 * ca, c + 31 * sa, 5.5))
    s.add(drop_shadow(s, sil, 4, 4, 0.42, 1.8))
    # outrigger legs
    for a in legs:
        leg = [rect(14, -4, 18, 8, 1.5, fill=metal_h(s), **outline()),
               line(17, -1.5, 29, -1.5, stroke=STEEL_LL, stroke_width=1.2, opacity=0.7),
               circle(31, 0, 5.5, fill=metal(s, BLUE, BLUE_L, BLUE_D), **outline()),
               circle(31, 0, 2.2, fill=BLUE_D),
               circle(30.2, -0.8, 1.0, fill=BLUE_L)]
        s.add(group(leg, transform="translate(%s,%s) rotate(%d)" % (f(c), f(c), a)))
    # platform
    s.add(polygon(octagon(c, c, 26), fill=metal(s), **outline(2)))
    s.add(polygon(octagon(c, c, 22.5), fill="none", stroke=STEEL_D, stroke_width=1.5,
                  opacity=0.8))
    s.add(polygon(octagon(c, c, 24.3), fill="none", stroke=STEEL_LL, stroke_width=1,
                  opacity=0.5))
    # blue accent marks on the four flat sides
    for a in (0, 90, 180, 270):
        s.add(group([rect(22.4, -4.5, 2.8, 9, 1, fill=BLUE)],
                    transform="translate(%s,%s) rotate(%d)" % (f(c), f(c), a)))
    # turret ring
    s.add(circle(c, c, 18.5, fill=STEEL_D, **outline(1.5)))
    s.add(circle(c, c, 15.5, fill=s.radial([(0, "#3c444b"), (1, "#2a3035")]),
                 stroke=STEEL, stroke_width=1.2))
    for i in range(12):
        a = math.radians(i * 30 + 15)
        s.add(bolt(c + 17 * math.cos(a), c + 17 * math.sin(a), 1.0))
    # corner bolts
    for x, y in regular(c, c, 23, 8, 0):
        s.add(bolt(x, y, 1.2))
    s.write("ackack/carriage")


def turret(level):
    s = SVG(TW, TH)
    rear, hh = body_box(level)
    bars = barrels(level)
    span = max(abs(y) + w / 2.0 for y, _, w in bars)
    parts = []
    sil = [body_d(rear, hh)]
    for y, tip, w in bars:
        sil.append(rrect_d(8, y - w / 2.0 - 1, tip - 8, w + 2, 1))
    if level >= 3:
        for sy in (-1, 1):
            sil.append(rrect_d(rear + 2, (hh - 2) if sy > 0 else -hh - 4, 14, 6, 2))
    parts.append(drop_shadow(s, sil, 2, 2, 0.4, 1.4))

    # barrels
    for y, tip, w in bars:
        g = metal_h(s, "#5a646d", "#9aa5ae", "#2f363c")
        parts.append(rect(8, y - w / 2.0, tip - 8, w, 0.8, fill=g, **outline(1.2)))
        if level >= 3:  # cooling jacket
            jw = w + 2.4
            parts.append(rect(17, y - jw / 2.0, 12, jw, 1.2, fill=metal_h(s), **outline(1.2)))
            for k in range(3):
                parts.append(rect(19 + k * 3.3, y - 0.8, 1.6, 1.6, 0.4, fill=STEEL_DD))
        # muzzle brake
        mw = w + 2.2
        parts.append(rect(tip - 5, y - mw / 2.0, 5, mw, 1,
                          fill=metal_h(s, STEEL_D, STEEL, STEEL_DD), **outline(1.2)))
        parts.append(line(tip - 2.5, y - mw / 2.0 + 0.6, tip - 2.5, y + mw / 2.0 - 0.6,
                          stroke=OUTLINE, stroke_width=0.9, opacity=0.7))
    # side ammo boxes from level 3
    if level >= 3:
        for sy in (-1, 1):
            y0 = (hh - 2) if sy > 0 else -hh - 4
            parts.append(rect(rear + 2, y0, 14, 6, 2,
                              fill=metal(s, "#5f6a57", "#83907a", "#3f4739"), **outline(1.3)))
            parts.append(rect(rear + 4, y0 + (3 if sy > 0 else 1), 10, 2, 0.8,
                              fill=BLUE if level < 5 else GOLD))
    # body
    parts.append(path(body_d(rear, hh), fill=metal(s), **outline(2)))
    parts.append(path(body_d(rear + 2, hh - 2, 3.5), fill="none",
                      stroke=s.linear([(0, STEEL_LL, 0.9), (0.5, STEEL_LL, 0), (1, STEEL_DD, 0.6)]),
                      stroke_width=1.4))
    # mantlet where the barrels leave the body
    parts.append(rect(6, -span - 2.5, 8, 2 * span + 5, 2.5,
                      fill=metal(s, STEEL_D, STEEL, STEEL_DD), **outline(1.4)))
    parts.append(line(8, -span - 0.5, 8, span + 0.5, stroke=STEEL_L, stroke_width=1, opacity=0.6))
    # armour plates from level 2
    if level >= 2:
        for sy in (-1, 1):
            y0 = -hh + 1.3 if sy < 0 else hh - 4.8
            parts.append(rect(rear + 5, y0, -rear - 4, 3.5, 1.4,
                              fill=metal(s, BLUE, BLUE_L, BLUE_D), **outline(1.1)))
    if level >= 4:
        for sy in (-1, 1):
            parts.append(line(rear + 6, sy * (hh - 7), -3, sy * (hh - 7),
                              stroke=STEEL_D, stroke_width=1.2, opacity=0.7))
    # gunner sight
    hx = rear + 13.5
    hr = 5.5 if level < 4 else 6.5
    parts.append(circle(hx, 0, hr, fill=metal(s, STEEL_D, STEEL, STEEL_DD), **outline(1.4)))
    parts.append(circle(hx, 0, hr - 2.2, fill=s.radial([(0, "#8fb9dc"), (0.6, BLUE), (1, BLUE_D)],
                                                          0.35, 0.35, 0.7)))
    parts.append(circle(hx - 1.4, -1.4, 1.3, fill=WHITE, opacity=0.8))
    if level >= 5:
        parts.append(circle(hx, 0, hr + 0.9, fill="none", stroke=GOLD, stroke_width=1.3))
        for sy in (-1, 1):
            parts.append(line(rear + 6, sy * (hh - 2.9), -2, sy * (hh - 2.9), stroke=GOLD,
                              stroke_width=1.1))
    # rank stripes on the rear deck
    parts.append(level_pips(rear + 5, 0, level, vertical=True, gap=4.2, w=2.7, h=5.5))
    parts.append(circle(rear + 5, -hh + 4.5, 1.2, fill=WHITE, opacity=0.55))
    s.add(group(parts, transform="translate(%s,%s)" % (f(TW / 2.0), f(TH / 2.0))))
    s.write("ackack/turret%d" % level)


def light(levels_name, level):
    """Warm glow around the muzzles, flashed over the turret on every shot."""
    s = SVG(TW, TH)
    parts = []
    g = s.radial([(0, "#fffbe6", 1), (0.25, FIRE_Y, 0.95), (0.6, FIRE_O, 0.45), (1, FIRE_O, 0)])
    for y, tip, w in barrels(level):
        parts.append(circle(tip, y, 7.5, fill=g))
        parts.append(rect(tip - 14, y - w / 2.0 - 1, 14, w + 2, 1,
                          fill=s.linear([(0, FIRE_Y, 0), (1, FIRE_Y, 0.55)], 0, 0, 1, 0)))
    s.add(group(parts, transform="translate(%s,%s)" % (f(TW / 2.0), f(TH / 2.0))))
    s.write("ackack/" + levels_name)


def flash():
    """Muzzle flash; the game shows it at half size, anchored at 25 % of its width."""
    s = SVG(64, 40)
    px, py = 16, 20
    s.add(ellipse(33, py, 28, 15, fill=s.radial([(0, FIRE_O, 0.55), (1, FIRE_O, 0)])))
    outer = [(px - 6, py), (px + 4, py - 9), (px + 12, py - 16), (px + 16, py - 8), (px + 30, py - 12),
             (px + 28, py - 4), (62, py), (px + 28, py + 4), (px + 30, py + 12), (px + 16, py + 8),
             (px + 12, py + 16), (px + 4, py + 9)]
    s.add(polygon(outer, fill=FIRE_O, opacity=0.95))
    mid = [(px - 3, py), (px + 5, py - 6), (px + 12, py - 10), (px + 15, py - 5), (px + 26, py - 6),
           (px + 25, py - 2), (54, py), (px + 25, py + 2), (px + 26, py + 6), (px + 15, py + 5),
           (px + 12, py + 10), (px + 5, py + 6)]
    s.add(polygon(mid, fill=FIRE_Y))
    s.add(ellipse(px + 8, py, 11, 5, fill="#fff6cf"))
    s.add(ellipse(px + 5, py, 6, 3.4, fill=WHITE))
    s.write("ackack/shoot")


def bullet():
    """Tracer round; its left end is the anchor, it flies towards +x."""
    s = SVG(20, 10)
    s.add(path("M2,5 Q9,2.4 14.5,2.6 L14.5,7.4 Q9,7.6 2,5 Z",
               fill=s.linear([(0, FIRE_O, 0), (0.6, FIRE_O, 0.75), (1, FIRE_Y, 1)], 0, 0, 1, 0)))
    s.add(ellipse(13.4, 5, 3.8, 2.4, fill=s.linear([(0, FIRE_Y), (0.5, "#fff4c2"), (1, FIRE_O)],
                                                0, 0, 0, 1), **outline(1)))
    s.add(ellipse(14, 4.4, 1.5, 0.8, fill=WHITE, opacity=0.9))
    s.write("ackack/bullet")


def main():
    carriage()
    for lv in range(1, 6):
        turret(lv)
    light("light123", 1)
    light("light45", 4)
    flash()
    bullet()


if __name__ == "__main__":
    main()
