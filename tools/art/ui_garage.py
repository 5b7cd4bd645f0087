"""Garage sheet: tower pictures on turntables, the upgrade gauge and its buttons.

Writes assets/sprites/garage/*.svg. Run: python3 tools/art/ui_garage.py

Gauge layout (9.png, 144 x 488, coordinates from its lower-left corner, as the
garage places its children): add button at (72, 441), price label at (77, 366),
segments stacked upward from (72, 102), 60 px each (four levels), info button
at (72, 55).
"""

import math
import os
import sys

sys.dont_write_bytecode = True
import ui_lib as L  # noqa: E402
import tower_catalogue  # noqa: E402
from ui_lib import (Svg, g, rect, circle, path, poly_d, line, tr, mix,  # noqa: E402
                    OUT, PAN, PAN_L, PAN_D, PAN_DD, GOLD, GOLD_L, GOLD_D, BLUE, BLUE_L, BLUE_D,
                    BLUE_DD, ICON, STEEL, STEEL_L, STEEL_D)

SHEET = "assets/sprites/garage/"
# Each kind's picture, as the catalogue names it ("8.png" is frame "8").
GARAGE_FRAMES = {k: os.path.splitext(tower_catalogue.shared().garage_frame(k))[0]
                 for k in tower_catalogue.shared().order(tower_catalogue.GARAGE)}

GW, GH = 144, 488
SEG_W, SEG_H = 104, 60


def save(s, name):
    s.save(SHEET + name + ".svg")


def turntable_tower(kind):
    S = 156
    s = Svg(S, S)
    c = S / 2
    s.add(circle(c + 3, c + 4, 70, fill="#000", opacity=0.4, filter=s.blur(2.5)))
    s.add(circle(c, c, 70, fill=s.lin([(0, "#5d6a75"), (0.5, "#3b4652"), (1, "#232a31")], 0, 0, 1, 1),
                 stroke=PAN_DD, stroke_width=2))
    s.add(circle(c, c, 62, fill="none", stroke=s.lin([(0, "#000", 0.5), (1, "#fff", 0.18)], 0, 0, 1, 1),
                 stroke_width=3))
    # hazard ring segments
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        r1, r2 = 64, 69
        d = "M%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % tuple(L.num(v) for v in (
            c + r1 * math.cos(a0), c + r1 * math.sin(a0), r1, r1, c + r1 * math.cos(a1), c + r1 * math.sin(a1),
            c + r2 * math.cos(a1), c + r2 * math.sin(a1), r2, r2, c + r2 * math.cos(a0), c + r2 * math.sin(a0)))
        s.add(path(d, fill=GOLD, opacity=0.8))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        s.add(L.rivet(s, c + 56 * math.cos(a), c + 56 * math.sin(a), 2.4))
    s.add(L.tower(s, kind, c - 4, c + 3, 104))
    return s


def gauge():
    s = Svg(GW, GH)
    s.add(rect(5, 5, GW - 8, GH - 8, 18, fill="#000", opacity=0.45, filter=s.blur(2.5)))
    s.add(L.bevel_plate(s, 3, 3, GW - 8, GH - 8, 18, PAN, PAN_L, PAN_D))
    s.add(rect(9, 9, GW - 20, GH - 20, 13, fill="none", stroke=GOLD_D, stroke_width=1.5, opacity=0.7))

    def top(yb):   # y measured from the bottom -> SVG y
        return GH - yb

    # socket of the add button
    cy = top(441)
    s.add(circle(72, cy, 42, fill="#12171c", opacity=0.8))
    s.add(circle(72, cy, 42, fill="none", stroke=s.lin([(0, "#000", 0.7), (1, "#fff", 0.2)], 0, 0, 1, 1),
                 stroke_width=2.5))
    # price plate
    py = top(366)
    s.add(rect(16, py - 19, 112, 38, 10, fill="#12171c", stroke=GOLD_D, stroke_width=1.6))
    s.add(rect(18, py - 17, 108, 12, 6, fill="#ffffff", opacity=0.05))
    # level tube for four segments of 60 px, bottom at 102
    y0, y1 = top(102 + 4 * SEG_H) - 4, top(102) + 4
    s.add(rect(14, y0, 116, y1 - y0, 12, fill=s.lin([(0, "#0c1014"), (0.5, "#1a2128"), (1, "#0c1014")], 0, 0, 1, 0),
               stroke=mix(PAN, "#ffffff", 0.12), stroke_width=2))
    s.add(rect(16, y0 + 2, 112, y1 - y0 - 4, 10, fill="none", stroke=s.lin([(0, "#000", 0.7), (1, "#000", 0.0)]),
               stroke_width=3))
    for i in range(4):
        yb = 102 + i * SEG_H
        s.add(rect(72 - SEG_W / 2 + 4, top(yb + SEG_H) + 4, SEG_W - 8, SEG_H - 8, 7, fill="#ffffff", opacity=0.045))
        # level pips on the side
        s.add(circle(21, top(yb + SEG_H / 2), 2.2, fill=GOLD, opacity=0.6))
        s.add(circle(123, top(yb + SEG_H / 2), 2.2, fill=GOLD, opacity=0.6))
    s.add(rect(22, y0 + 6, 8, y1 - y0 - 12, 4, fill="#ffffff", opacity=0.07))
    # socket of the info button
    iy = top(55)
    s.add(circle(72, iy, 36, fill="#12171c", opacity=0.8))
    s.add(circle(72, iy, 36, fill="none", stroke=s.lin([(0, "#000", 0.7), (1, "#fff", 0.2)], 0, 0, 1, 1),
                 stroke_width=2.5))
    for x, y in ((18, 18), (GW - 22, 18), (18, GH - 22), (GW - 22, GH - 22)):
        s.add(L.rivet(s, x, y, 3))
    return s


def segment():
    s = Svg(SEG_W, SEG_H)
    x, y, w, h = 3, 3, SEG_W - 6, SEG_H - 6
    s.add(rect(x, y, w, h, 8, fill=s.lin([(0, "#d6f3ff"), (0.3, BLUE_L), (1, BLUE_D)]),
               stroke=mix(BLUE_DD, "#000000", 0.3), stroke_width=2))
    s.add(rect(x + 4, y + 4, w - 8, 12, 6, fill="#ffffff", opacity=0.45))
    cx = SEG_W / 2
    ch = poly_d([(cx - 18, 40), (cx, 24), (cx + 18, 40), (cx + 18, 47), (cx, 31), (cx - 18, 47)])
    s.add(L.glyph([ch], fill=s.lin([(0, GOLD_L), (1, GOLD)]), sw=1.6, shadow=(1.5, 1.5)))
    return s


def add_button(enabled):
    s = Svg(84, 84)
    c = 42
    body = [circle(c + 1.5, c + 1.5, 35, fill="#000", opacity=0.45, filter=s.blur(1.0))]
    body.append(L.bevel_disc(s, c, c, 35, "#3f8f3a", "#6cbf56", "#25602a", edge="#173f1b"))
    body.append(circle(c, c, 30.5, fill="none", stroke=GOLD, stroke_width=1.6, opacity=0.75))
    plus = L.round_poly_d([(c - 6, c - 20), (c + 6, c - 20), (c + 6, c - 6), (c + 20, c - 6), (c + 20, c + 6),
                           (c + 6, c + 6), (c + 6, c + 20), (c - 6, c + 20), (c - 6, c + 6), (c - 20, c + 6),
                           (c - 20, c - 6), (c - 6, c - 6)], 2)
    body.append(L.glyph([plus], fill=ICON, sw=2.2, shadow=(2, 2)))
    content = "".join(body)
    if enabled:
        s.add(content)
    else:
        s.add(g(content, filter=s.grey(0.05, 0.7)))
    return s


def info_button():
    s = Svg(64, 64)
    c = 32
    s.add(circle(c + 1.5, c + 1.5, 26, fill="#000", opacity=0.45, filter=s.blur(1.0)))
    s.add(L.bevel_disc(s, c, c, 26, BLUE, BLUE_L, BLUE_D, edge=BLUE_DD))
    s.add(circle(c, c, 22, fill="none", stroke=GOLD, stroke_width=1.5, opacity=0.75))
    i_d = [("M%s %s A4.6 4.6 0 1 0 %s %s A4.6 4.6 0 1 0 %s %s Z" % (
        L.num(c - 4.6), L.num(c - 13), L.num(c + 4.6), L.num(c - 13), L.num(c - 4.6), L.num(c - 13))),
        poly_d([(c - 7, c - 5), (c + 4.5, c - 5), (c + 4.5, c + 12), (c + 8, c + 12), (c + 8, c + 17),
                (c - 8, c + 17), (c - 8, c + 12), (c - 4.5, c + 12), (c - 4.5, c), (c - 7, c)])]
    s.add(L.glyph(i_d, fill=ICON, sw=1.8, shadow=(2, 2)))
    return s


def main():
    for kind, frame in GARAGE_FRAMES.items():
        save(turntable_tower(kind), frame)
    save(gauge(), "9")
    save(segment(), "10")
    save(add_button(True), "11")
    save(add_button(False), "12")
    save(info_button(), "13")


if __name__ == "__main__":
    main()
