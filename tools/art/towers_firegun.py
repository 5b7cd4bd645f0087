"""Fire gun: carriage and turrets 1..5.

Turret frames are 96 x 72 with the pivot at the centre; the nozzle mouth ends 38 units
ahead of the pivot, just behind the point 40 units ahead where the game starts the flame.
"""

from towers_lib import *  # noqa: F401,F403

TW, TH = 96, 72
CARR = 84
TANK = "#d2572b"
TANK_L = "#f08a4f"
TANK_D = "#8e3214"
NOZZLE_TIP = 38.0


def tanks(level):
    """(y, radius, rear x, front x) of every fuel tank."""
    if level == 1:
        return [(-6.5, 5.5, -29, -9), (6.5, 5.5, -29, -9)]
    if level == 2:
        return [(-7, 6, -30, -9), (7, 6, -30, -9)]
    if level == 3:
        return [(-11.5, 5, -29, -9), (0, 5.5, -31, -10), (11.5, 5, -29, -9)]
    return [(-12.5, 5.5, -31, -9), (0, 6, -33, -10), (12.5, 5.5, -31, -9)]


def tank(s, y, r, x0, x1, level):
    p = [rect(x0, y - r, x1 - x0, 2 * r, r, fill=metal_h(s, TANK, TANK_L, TANK_D), **outline(1.4)),
         line(x0 + r * 0.8, y - r * 0.45, x1 - r * 0.8, y - r * 0.45, stroke="#ffd0b0",
              stroke_width=1.2, opacity=0.8, stroke_linecap="round")]
    band = GOLD if level >= 5 else "#2b3136"
    for bx in (x0 + 5, x1 - 6):
        p.append(rect(bx, y - r, 2.2, 2 * r, 0, fill=band, opacity=0.9))
    # filler cap at the rear end
    p.append(circle(x0 + 2.2, y, 1.6, fill=STEEL_L, **outline(0.9)))
    return p


def carriage():
    s = SVG(CARR, CARR)
    c = CARR / 2.0
    d = rrect_d(c - 26, c - 26, 52, 52, 9)
    s.add(drop_shadow(s, [d], 4, 4, 0.42, 1.8))
    s.add(path(d, fill=metal(s), **outline(2)))
    s.add(path(rrect_d(c - 22, c - 22, 44, 44, 6), fill="none", stroke=STEEL_D, stroke_width=1.4,
               opacity=0.8))
    # hazard stripes in the corners
    for a in (0, 90, 180, 270):
        g = [path("M-25,-16 L-16,-25 L-10,-25 L-25,-10 Z", fill="#2b3136"),
             path("M-25,-16 L-16,-25 L-13,-25 L-25,-13 Z", fill=FIRE_O),
             path("M-25,-10 L-10,-25 L-7,-25 L-25,-7 Z", fill="#2b3136"),
             path("M-25,-7 L-7,-25 L-4.5,-25 L-25,-4.5 Z", fill=FIRE_O, opacity=0.9)]
        s.add(group(g, transform="translate(%s,%s) rotate(%d)" % (f(c), f(c), a)))
    # vents on the sides
    for a in (0, 90, 180, 270):
        g = [rect(19.5, -6, 3.5, 12, 1, fill=STEEL_DD)] + \
            [line(20, -4 + k * 2.7, 22.5, -4 + k * 2.7, stroke=STEEL, stroke_width=0.9)
             for k in range(4)]
        s.add(group(g, transform="translate(%s,%s) rotate(%d)" % (f(c), f(c), a)))
    s.add(circle(c, c, 17.5, fill=STEEL_D, **outline(1.5)))
    s.add(circle(c, c, 14.5, fill=s.radial([(0, "#3c444b"), (1, "#2a3035")]), stroke=STEEL,
                 stroke_width=1.2))
    for i in range(10):
        a = math.radians(i * 36 + 18)
        s.add(bolt(c + 16 * math.cos(a), c + 16 * math.sin(a), 0.9))
    for x, y in ((c - 21, c - 21), (c + 21, c - 21), (c + 21, c + 21), (c - 21, c + 21)):
        s.add(bolt(x, y, 1.3))
    s.write("firegun/carriage")


def turret(level):
    s = SVG(TW, TH)
    tk = tanks(level)
    pw = 3.0 + 0.35 * level           # half width of the flame pipe
    mouth = pw + 3.2 + 0.3 * level   # half width of the nozzle mouth
    bh = 11.5 + 0.8 * level          # half height of the pump body
    bx0, bx1 = -11.0, 10.0
    p = []
    sil = [rrect_d(bx0, -bh, bx1 - bx0, 2 * bh, 5), rrect_d(8, -mouth, NOZZLE_TIP - 8, 2 * mouth, 2)]
    for y, r, x0, x1 in tk:
        sil.append(rrect_d(x0, y - r, x1 - x0 + 3, 2 * r, r))
    p.append(drop_shadow(s, sil, 2, 2, 0.4, 1.4))
    # tanks and their feed pipes
    for y, r, x0, x1 in tk:
        p.append(line(x1 - 1, y, bx0 + 4, y * 0.5, stroke=OUTLINE, stroke_width=3.4, opacity=0.85))
        p.append(line(x1 - 1, y, bx0 + 4, y * 0.5, stroke=STEEL_L, stroke_width=1.6))
    for y, r, x0, x1 in tk:
        p.append(tank(s, y, r, x0, x1, level))
    # flame pipe
    p.append(rect(6, -pw, NOZZLE_TIP - 6 - 6, 2 * pw, 1.2,
                  fill=metal_h(s, "#5a646d", "#9aa5ae", "#2f363c"), **outline(1.3)))
    if level >= 3:  # cooling fins
        for k in range(3 + (level >= 4)):
            x = 14 + k * 3.6
            p.append(rect(x, -pw - 2, 2, 2 * pw + 4, 0.6, fill=metal_h(s), **outline(0.9)))
    if level >= 2:  # heat shield collar
        p.append(rect(NOZZLE_TIP - 13, -pw - 1.6, 4, 2 * pw + 3.2, 1,
                      fill=metal_h(s, STEEL_D, STEEL, STEEL_DD), **outline(1.1)))
    # flared nozzle
    n0 = NOZZLE_TIP - 8
    noz = [(n0, -pw - 0.8), (NOZZLE_TIP, -mouth), (NOZZLE_TIP, mouth), (n0, pw + 0.8)]
    p.append(polygon(noz, fill=metal_h(s, STEEL_D, STEEL_L, STEEL_DD), **outline(1.4)))
    if level >= 5:
        p.append(line(NOZZLE_TIP - 0.8, -mouth + 0.8, NOZZLE_TIP - 0.8, mouth - 0.8, stroke=GOLD,
                      stroke_width=1.4))
    # pilot flame glowing in the mouth
    p.append(ellipse(NOZZLE_TIP - 0.5, 0, 2.2, mouth - 1.6, fill="#2a1a12", **outline(1)))
    p.append(ellipse(NOZZLE_TIP + 0.6, 0, 3, mouth * 0.7,
                     fill=s.radial([(0, FIRE_Y, 0.95), (0.5, FIRE_O, 0.7), (1, FIRE_R, 0)])))
    # pump body
    p.append(path(rrect_d(bx0, -bh, bx1 - bx0, 2 * bh, 5), fill=metal(s), **outline(2)))
    p.append(path(rrect_d(bx0 + 2, -bh + 2, bx1 - bx0 - 4, 2 * bh - 4, 3.5), fill="none",
                  stroke=s.linear([(0, STEEL_LL, 0.9), (0.5, STEEL_LL, 0), (1, STEEL_DD, 0.5)]),
                  stroke_width=1.3))
    # orange armour strips from level 2 (blue from the player's side on top)
    if level >= 2:
        for sy in (-1, 1):
            y0 = -bh + 1.3 if sy < 0 else bh - 4.3
            p.append(rect(bx0 + 6, y0, bx1 - bx0 - 9, 3, 1.2, fill=BLUE))
    # pressure gauge
    p.append(circle(bx1 - 7.5, 0, 4.2, fill="#e9eef1", **outline(1.2)))
    p.append(line(bx1 - 7.5, 0, bx1 - 5.3, -2.2, stroke=FIRE_R, stroke_width=1.1,
                  stroke_linecap="round"))
    p.append(level_pips(bx0 + 5.5, 0, level, vertical=True, gap=3.9, w=2.6, h=5))
    p.append(circle(bx0 + 3.5, -bh + 3.5, 1.2, fill=WHITE, opacity=0.55))
    s.add(group(p, transform="translate(%s,%s)" % (f(TW / 2.0), f(TH / 2.0))))
    s.write("firegun/turret%d" % level)


def main():
    carriage()
    for lv in range(1, 6):
        turret(lv)


if __name__ == "__main__":
    main()
