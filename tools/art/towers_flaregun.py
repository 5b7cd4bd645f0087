"""Flare gun: carriage, launcher cocking animation (5 levels x 8 frames), radar dishes, rocket.

The launcher frame is 100 x 64; the game anchors it at (0.37, 0.5), so its pivot is
x = 37, y = 32. Frame 1 is the resting launcher (cover closed), frames 2-6 slide the
cover back, frames 5-8 push the rockets forward and arm them; frame 8 is fully cocked.
Rocket centres in the cocked launcher, relative to the pivot (y up), for the barrel
positions of the tower file:
  levels 1-2: (22, 5), (22, -5); level 3: (22, 10), (22, 0), (22, -10);
  levels 4-5: (22, 15), (22, 5), (22, -5), (22, -15)
The radar dish frame (36 x 36) turns around its centre, which the game puts 29 units
right of the carriage centre.
"""

from towers_lib import *  # noqa: F401,F403

CARR = 92
LW, LH = 100, 64
PIVOT_X = 37
ROCKET_LEN = 24
ADVANCE = 7.0
COVER_SLIDE = 22.0


def tubes(level):
    if level <= 2:
        return [-5, 5]
    if level == 3:
        return [-10, 0, 10]
    return [-15, -5, 5, 15]


def rocket_parts(svg, x, y, lit=False):
    """A rocket lying along +x with its centre at (x, y); 24 long."""
    half = ROCKET_LEN / 2.0
    body_g = metal_h(svg, "#d9dfe3", "#ffffff", "#8e99a2")
    p = []
    # fins
    p.append(polygon([(x - half + 1, y - 5.5), (x - half + 6, y - 2.5), (x - half + 6, y + 2.5),
                      (x - half + 1, y + 5.5), (x - half - 0.5, y + 5.5), (x - half + 1.5, y),
                      (x - half - 0.5, y - 5.5)], fill=metal(svg, BLUE, BLUE_L, BLUE_D),
                     **outline(1.1)))
    # body
    p.append(rect(x - half + 1, y - 2.8, ROCKET_LEN - 6.5, 5.6, 1.2, fill=body_g, **outline(1.2)))
    p.append(rect(x - 1.5, y - 2.8, 3, 5.6, 0, fill=BLUE, opacity=0.9))
    # nose
    nose = [(x + half - 5.5, y - 2.8), (x + half - 2.5, y - 2.4), (x + half, y),
            (x + half - 2.5, y + 2.4), (x + half - 5.5, y + 2.8)]
    p.append(polygon(nose, fill=svg.linear([(0, "#ff6a3a"), (0.5, FIRE_R), (1, "#8f2412")],
                                           0, 0, 0, 1), **outline(1.2)))
    if lit:
        p.append(circle(x + half - 3, y - 0.8, 1.0, fill="#ffd9c9", opacity=0.9))
    p.append(line(x - half + 3, y - 1.3, x + 3, y - 1.3, stroke=WHITE, stroke_width=1, opacity=0.8))
    return p


def carriage():
    s = SVG(CARR, CARR)
    c = CARR / 2.0
    sq = [(c - 25, c - 18), (c - 18, c - 25), (c + 18, c - 25), (c + 25, c - 18),
          (c + 25, c + 18), (c + 18, c + 25), (c - 18, c + 25), (c - 25, c + 18)]
    sil = [poly_d(sq), circle_d(c + 29, c, 8)]
    s.add(drop_shadow(s, sil, 4, 4, 0.42, 1.8))
    s.add(polygon(sq, fill=metal(s), **outline(2)))
    inner = [(x + (c - x) * 0.13, y + (c - y) * 0.13) for x, y in sq]
    s.add(polygon(inner, fill="none", stroke=STEEL_D, stroke_width=1.4, opacity=0.8))
    # blue corner plates
    for a in (0, 90, 180, 270):
        s.add(group([polygon([(-24.2, -17.6), (-17.6, -24.2), (-11, -24.2), (-24.2, -11)],
                             fill=BLUE, opacity=0.95),
                     line(-22, -12.5, -12.5, -22, stroke=BLUE_L, stroke_width=1, opacity=0.8)],
                    transform="translate(%s,%s) rotate(%d)" % (f(c), f(c), a)))
    # tread plate lines
    for k in range(-2, 3):
        s.add(line(c - 17 + 1, c + k * 7, c - 21, c + k * 7 + 2, stroke=STEEL_D, stroke_width=1,
                   opacity=0.5))
    # bracket of the radar dish on the right
    s.add(rect(c + 18, c - 4, 12, 8, 1.5, fill=metal_h(s, STEEL_D, STEEL, STEEL_DD), **outline(1.3)))
    s.add(circle(c + 29, c, 7.5, fill=metal(s), **outline(1.6)))
    s.add(circle(c + 29, c, 4.5, fill=STEEL_D))
    s.add(circle(c + 29, c, 2, fill=BLUE_L))
    # launcher ring
    s.add(circle(c, c, 16, fill=STEEL_D, **outline(1.5)))
    s.add(circle(c, c, 13, fill=s.radial([(0, "#3c444b"), (1, "#2a3035")]), stroke=STEEL,
                 stroke_width=1.2))
    for i in range(10):
        a = math.radians(i * 36)
        s.add(bolt(c + 14.5 * math.cos(a), c + 14.5 * math.sin(a), 0.9))
    for x, y in sq:
        s.add(bolt(x + (c - x) * 0.2, y + (c - y) * 0.2, 1.2))
    s.write("flaregun/carriage")


def launcher(level, frame):
    t = (frame - 1) / 7.0
    slide = COVER_SLIDE * smooth(t / 0.7)
    adv = ADVANCE * smooth((t - 0.5) / 0.5)
    ys = tubes(level)
    hh = max(abs(y) for y in ys) + 6.5
    front = 30.0
    rear = -24.0
    s = SVG(LW, LH)
    p = []
    sil = [rrect_d(rear, -hh, front - rear, 2 * hh, 4)]
    if level >= 2:
        sil.append(rrect_d(rear + 4, -hh - 3, 24, 2 * hh + 6, 2))
    for y in ys:
        sil.append(rrect_d(front - 4, y - 3, 15 + adv + 12 - front + 4, 6, 2))
    p.append(drop_shadow(s, sil, 2, 2, 0.4, 1.4))
    # side armour from level 2
    if level >= 2:
        p.append(rect(rear + 4, -hh - 3, 24, 2 * hh + 6, 2,
                      fill=metal(s, STEEL_D, STEEL, STEEL_DD), **outline(1.3)))
        if level >= 5:
            p.append(rect(rear + 6, -hh - 2.2, 20, 1.4, 0.5, fill=GOLD))
            p.append(rect(rear + 6, hh + 0.8, 20, 1.4, 0.5, fill=GOLD))
    # pod
    p.append(rect(rear, -hh, front - rear, 2 * hh, 4, fill=metal(s, STEEL_D, STEEL, STEEL_DD),
                  **outline(2)))
    # rocket grooves
    for y in ys:
        p.append(rect(-8, y - 3.8, front - (-8) + 1, 7.6, 2, fill="#262c31"))
        p.append(line(-7, y + 3.1, front, y + 3.1, stroke=STEEL_D, stroke_width=1, opacity=0.7))
    # rockets
    for y in ys:
        p.append(rocket_parts(s, 15 + adv, y, lit=frame == 8))
    # sliding cover
    cx0 = -2.0 - slide
    cw = front - 0.5 - (-2.0)
    cover = [rect(cx0, -hh + 1.5, cw, 2 * hh - 3, 3, fill=metal(s), **outline(1.6)),
             rect(cx0 + 4, -hh + 4, cw - 10, 3, 1.2, fill=BLUE),
             rect(cx0 + 4, hh - 7, cw - 10, 3, 1.2, fill=BLUE_D)]
    for k in range(3):
        cover.append(line(cx0 + cw - 6 - k * 4, -hh + 9, cx0 + cw - 6 - k * 4, hh - 9,
                          stroke=STEEL_D, stroke_width=1.2, opacity=0.8))
    cover.append(line(cx0 + 2.5, -hh + 3.5, cx0 + 2.5, hh - 3.5, stroke=STEEL_LL, stroke_width=1,
                      opacity=0.7))
    if level >= 5:
        cover.append(rect(cx0 + 4, -1, cw - 10, 2, 0.8, fill=GOLD))
    p.append(cover)
    # rear housing (the cover slides in under it)
    hx1 = -4.0
    p.append(rect(rear, -hh, hx1 - rear, 2 * hh, 4, fill=metal(s), **outline(1.8)))
    p.append(line(rear + 2.5, -hh + 2, hx1 - 2, -hh + 2, stroke=STEEL_LL, stroke_width=1.2,
                  opacity=0.8))
    # arming lamp
    lamp = "#5cff7a" if frame == 8 else ("#ffb02e" if frame >= 5 else "#7a2a22")
    p.append(circle(hx1 - 4.5, -hh + 5.5, 2.2, fill=lamp, **outline(1)))
    if frame >= 5:
        p.append(circle(hx1 - 4.5, -hh + 5.5, 4, fill=lamp, opacity=0.3))
    if level >= 5:
        p.append(circle(hx1 - 4.5, hh - 5.5, 2.2, fill=lamp, **outline(1)))
    # rank stripes
    p.append(level_pips(rear + 6, 0, level, vertical=True, gap=4.2, w=2.7, h=5.5))
    p.append(circle(rear + 3, -hh + 3, 1.2, fill=WHITE, opacity=0.55))
    s.add(group(p, transform="translate(%s,%s)" % (f(PIVOT_X), f(LH / 2.0))))
    s.write("flaregun/anim%d_%d" % (level, frame))


def radar(level):
    """Dish seen from above, tilted up and facing +x: an oval face on a short arm."""
    s = SVG(36, 36)
    R = 6.5 + level * 0.9          # half span of the dish
    rx = R * 0.55
    ex = 2.5                       # centre of the dish face
    p = []
    p.append(group([ellipse(ex, 0, rx + 0.6, R + 0.6, fill="#000000")],
                   transform="translate(1.8,1.8)", opacity=0.35, filter=s.blur(1.0)))
    # arm to the pivot hub
    p.append(rect(-1, -1.6, ex + 1, 3.2, 1, fill=STEEL_D, **outline(1.1)))
    # rim and face: the face is concave, so it is darker at the upper left
    p.append(ellipse(ex, 0, rx, R, fill=s.linear([(0, "#ffffff"), (0.6, "#c8d1d8"), (1, "#7d8994")],
                                                    0, 0, 1, 1), **outline(1.4)))
    p.append(ellipse(ex + 0.5, 0, rx - 1.6, R - 1.8,
                     fill=s.linear([(0, "#8894a0"), (0.55, "#c2cbd2"), (1, "#eef2f5")], 0, 0, 1, 1)))
    if level >= 3:
        p.append(ellipse(ex + 0.7, 0, (rx - 1.6) * 0.55, (R - 1.8) * 0.55, fill="none",
                         stroke="#8894a0", stroke_width=0.9, opacity=0.8))
    # feed struts and horn in front of the face
    hx = ex + rx + 2.5
    for sy in (-1, 1):
        p.append(line(ex + 0.5, sy * (R - 2.2), hx, 0, stroke=STEEL_DD, stroke_width=1.1,
                      opacity=0.9))
    if level >= 4:
        p.append(line(ex + 1, 0, hx, 0, stroke=STEEL_DD, stroke_width=1.1, opacity=0.9))
    horn = GOLD if level >= 5 else BLUE
    p.append(circle(hx, 0, 1.9 + 0.15 * level, fill=horn, **outline(1.1)))
    p.append(circle(ex - rx * 0.35, -R * 0.55, 1.0, fill=WHITE, opacity=0.8))
    # pivot hub
    p.append(circle(0, 0, 2.4, fill=metal(s), **outline(1.1)))
    s.add(group(p, transform="translate(18,18)"))
    s.write("flaregun/radar%d" % level)


def racket():
    s = SVG(32, 20)
    sil = [rrect_d(5, 7.2, 21, 5.6, 2.4), poly_d([(4.5, 4.5), (9.5, 7.5), (9.5, 12.5), (4.5, 15.5)])]
    s.add(drop_shadow(s, sil, 1.5, 1.5, 0.3, 0.8))
    s.add(group(rocket_parts(s, 0, 0), transform="translate(16,10)"))
    s.write("flaregun/racket")


def main():
    carriage()
    for lv in range(1, 6):
        for fr in range(1, 9):
            launcher(lv, fr)
        radar(lv)
    racket()


if __name__ == "__main__":
    main()
