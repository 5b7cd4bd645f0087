"""Plain interface pictures: battle strip, tower info card, results window card
and photo frames, and the game's title.

Writes assets/images/{GameScene,statwin,mainScene}/*.svg.
Run: python3 tools/art/ui_panels.py
"""

import random
import sys

sys.dont_write_bytecode = True
import ui_lib as L  # noqa: E402
from ui_lib import (Svg, g, rect, circle, ellipse, path, poly_d, line, tr, mix,  # noqa: E402
                    OUT, PAN, PAN_L, PAN_D, PAN_DD, GOLD, GOLD_L, GOLD_D, BLUE, BLUE_L, BLUE_D,
                    STEEL, STEEL_L, STEEL_D, SAND, SAND_D)


def recess(s, x, y, w, h, r, fill="#161b21", op=0.85, sw=2.5):
    """A panel cut into the metal: dark inside, shade on its upper-left inner edge."""
    return (rect(x, y, w, h, r, fill=fill, opacity=op) +
            rect(x, y, w, h, r, fill="none", stroke=s.lin([(0, "#000", 0.75), (0.5, "#000", 0.2), (1, "#fff", 0.22)],
                                                          0, 0, 1, 1), stroke_width=sw))


def scratches(s, rng, x0, y0, w, h, n, op=0.05):
    out = []
    for _ in range(n):
        x = x0 + rng.random() * w
        y = y0 + rng.random() * h
        ln = 6 + rng.random() * 26
        a = -0.35 + rng.random() * 0.2
        col = "#ffffff" if rng.random() < 0.5 else "#000000"
        out.append(line(x, y, x + ln, y + ln * a, stroke=col, stroke_width=1, opacity=op))
    return "".join(out)


def metal_fill(s, light=PAN_L, base=PAN, dark=PAN_D):
    return s.lin([(0, light), (0.45, base), (1, mix(base, dark, 0.7))], 0, 0, 0.35, 1)


# ---- battle interface strip (342 x 768, opaque, anchored at the lower right) ----

def interface_strip():
    W, H = 342, 768
    s = Svg(W, H, opaque=True)
    rng = random.Random(342)
    s.add(rect(0, 0, W, H, fill=metal_fill(s)))
    # horizontal panel plates
    seams = [0, 132, 296, 462, 628, 768]
    for i in range(len(seams) - 1):
        y0, y1 = seams[i], seams[i + 1]
        s.add(rect(14, y0 + 2, W - 16, y1 - y0 - 4, 6,
                   fill=s.lin([(0, "#4d5a66"), (0.5, "#3e4955"), (1, "#343e49")], 0, 0, 1, 1)))
        s.add(rect(15, y0 + 3, W - 18, y1 - y0 - 6, 6, fill="none",
                   stroke=s.lin([(0, "#fff", 0.18), (0.5, "#fff", 0.0), (1, "#000", 0.35)], 0, 0, 1, 1),
                   stroke_width=2))
        for x in (24, W - 12):
            for y in (y0 + 12, y1 - 12):
                s.add(L.rivet(s, x, y, 2.8))
    s.add(scratches(s, rng, 14, 0, W - 14, H, 260, 0.05))
    # the frame bar along the field edge
    s.add(rect(0, 0, 14, H, fill=s.lin([(0, "#2a323b"), (0.4, "#56646f"), (1, "#1d2329")], 0, 0, 1, 0)))
    s.add(line(13.5, 0, 13.5, H, stroke="#12161b", stroke_width=1.5))
    for y in range(20, H, 64):
        s.add(circle(7, y, 2.3, fill=STEEL_D, stroke="#12161b", stroke_width=0.8))
    # tray of the top buttons (centres at x 81, 171, 261, y 65)
    s.add(recess(s, 30, 17, 282, 96, 16))
    for x in (81, 171, 261):
        s.add(rect(x - 42, 23, 84, 84, 14, fill="#0e1216", opacity=0.45))
    s.add(rect(36, 118, 270, 3, 1.5, fill=GOLD, opacity=0.5))
    # wells of the six build buttons (centres at x 100 / 242, y 207 / 374 / 541 from the top)
    for y in (207, 374, 541):
        for x in (100, 242):
            s.add(recess(s, x - 67, y - 67, 134, 134, 18, op=0.8))
            s.add(rect(x - 61, y - 61, 122, 122, 14, fill="none", stroke=GOLD_D, stroke_width=1.2, opacity=0.45))
    # hazard stripes under the build rows
    for y in (290, 456):
        s.add(g(*[path(poly_d([(x, 0), (x + 9, 0), (x + 3, 8), (x - 6, 8)]), fill=GOLD if i % 2 == 0 else "#1a1f25")
                  for i, x in enumerate(range(26, 318, 9))],
                transform=tr(0, y - 4), opacity=0.55))
    # caption plate (island name and location, centred at x 171, y 668 / 703 from the top)
    s.add(recess(s, 34, 640, 274, 96, 14))
    s.add(rect(40, 646, 262, 84, 10, fill="none", stroke=GOLD, stroke_width=1.5, opacity=0.6))
    s.add(line(60, 686, 282, 686, stroke="#ffffff", stroke_width=1, opacity=0.07))
    s.add(rect(14, H - 6, W - 14, 6, fill="#12161b", opacity=0.5))
    return s


# ---- tower information card (740 x 520, positions relative to its centre) ----

def tower_info_card():
    W, H = 740, 520
    s = Svg(W, H)
    rng = random.Random(740)

    def P(x, y):
        return W / 2 + x, H / 2 - y
    s.add(rect(8, 10, W - 12, H - 14, 30, fill="#000", opacity=0.5, filter=s.blur(4)))
    s.add(L.bevel_plate(s, 4, 4, W - 12, H - 12, 28, PAN, PAN_L, PAN_D, sw=2.5))
    s.add(rect(18, 18, W - 40, H - 40, 18, fill=s.lin([(0, "#2f3a45"), (1, "#1f262e")]),
               stroke=mix(PAN_D, "#000000", 0.3), stroke_width=2))
    s.add(rect(18, 18, W - 40, H - 40, 18, fill="none",
               stroke=s.lin([(0, "#000", 0.6), (0.5, "#000", 0.1), (1, "#fff", 0.12)], 0, 0, 1, 1), stroke_width=3))
    s.add(scratches(s, rng, 20, 20, W - 44, H - 44, 120, 0.035))
    # header band behind the name (name at (65, 180))
    hx, hy = P(65, 180)
    s.add(rect(236, hy - 30, W - 236 - 32, 60, 14, fill=s.lin([(0, "#46535f"), (1, "#2b343d")]),
               stroke=GOLD_D, stroke_width=1.6))
    s.add(rect(240, hy - 26, W - 236 - 40, 20, 10, fill="#ffffff", opacity=0.07))
    # picture well (picture at (-170, 0))
    px, py = P(-170, 0)
    s.add(circle(px, py, 96, fill=s.rad([(0, "#2f4c66"), (0.7, "#1a2836"), (1, "#0f161d")])))
    for r in (36, 64, 90):
        s.add(circle(px, py, r, fill="none", stroke=BLUE_L, stroke_width=1.2, opacity=0.22))
    s.add(line(px - 90, py, px + 90, py, stroke=BLUE_L, stroke_width=1, opacity=0.18))
    s.add(line(px, py - 90, px, py + 90, stroke=BLUE_L, stroke_width=1, opacity=0.18))
    s.add(circle(px, py, 96, fill="none", stroke=s.lin([(0, "#000", 0.8), (1, "#fff", 0.25)], 0, 0, 1, 1),
                 stroke_width=4))
    s.add(circle(px, py, 99.5, fill="none", stroke=GOLD, stroke_width=2, opacity=0.8))
    # lower panel for the description (top at (0, -105))
    s.add(recess(s, 40, H / 2 + 102, W - 80, H / 2 - 102 - 34, 14, fill="#12171c", op=0.6))
    # corner rivets and brackets
    for x, y in ((30, 30), (W - 38, H - 38), (30, H - 38)):
        s.add(L.rivet(s, x, y, 3.4))
    for x0, y0, sx, sy in ((18, 18, 1, 1), (W - 22, 18, -1, 1), (18, H - 22, 1, -1), (W - 22, H - 22, -1, -1)):
        s.add(path("M%s %s L%s %s L%s %s" % tuple(L.num(v) for v in (
            x0, y0 + 46 * sy, x0, y0, x0 + 46 * sx, y0)), fill="none", stroke=GOLD, stroke_width=3,
            opacity=0.75, stroke_linecap="round"))
    return s


# ---- results window -----------------------------------------------------------

def results_card():
    W, H = 800, 500
    s = Svg(W, H)
    rng = random.Random(800)

    def P(x, y):                 # card coordinates are measured from the lower left
        return x, H - y
    s.add(rect(8, 10, W - 12, H - 14, 30, fill="#000", opacity=0.5, filter=s.blur(4)))
    s.add(L.bevel_plate(s, 4, 4, W - 12, H - 12, 28, PAN, PAN_L, PAN_D, sw=2.5))
    for x, y in ((20, 20), (W - 28, 20), (20, H - 28), (W - 28, H - 28)):
        s.add(L.rivet(s, x, y, 3.4))
    # the report sheet
    sx0, sy0, sw_, sh_ = 34, 34, W - 76, H - 76
    s.add(rect(sx0, sy0, sw_, sh_, 14, fill=s.lin([(0, "#34404b"), (1, "#222a32")]),
               stroke=mix(PAN_D, "#000000", 0.3), stroke_width=2))
    s.add(rect(sx0, sy0, sw_, sh_, 14, fill="none",
               stroke=s.lin([(0, "#000", 0.6), (0.5, "#000", 0.1), (1, "#fff", 0.12)], 0, 0, 1, 1), stroke_width=3))
    # map grid on the sheet
    for x in range(sx0 + 30, sx0 + sw_, 30):
        s.add(line(x, sy0 + 4, x, sy0 + sh_ - 4, stroke=BLUE_L, stroke_width=1, opacity=0.07))
    for y in range(sy0 + 30, sy0 + sh_, 30):
        s.add(line(sx0 + 4, y, sx0 + sw_ - 4, y, stroke=BLUE_L, stroke_width=1, opacity=0.07))
    s.add(scratches(s, rng, sx0, sy0, sw_, sh_, 90, 0.035))
    # title ribbon (title at (520, 440))
    tx, ty = P(520, 440)
    rib = L.round_poly_d([(350, ty - 30), (720, ty - 30), (704, ty), (720, ty + 30), (350, ty + 30), (366, ty)], 4)
    s.add(path(rib, fill="#000", opacity=0.4, transform=tr(2, 3)))
    s.add(path(rib, fill=s.lin([(0, "#d9c48e"), (0.5, SAND), (1, SAND_D)]), stroke=mix(SAND_D, "#000000", 0.45),
               stroke_width=2))
    s.add(line(372, ty - 22, 700, ty - 22, stroke="#fff3cf", stroke_width=1.5, opacity=0.6))
    # divider between the pictures and the figures
    s.add(line(350, P(0, 405)[1], 350, P(0, 120)[1], stroke=GOLD, stroke_width=1.5, opacity=0.35,
               stroke_dasharray="6 6"))
    # rows of figures (rows at y 370, 290, 190)
    for y, hh in ((370, 56), (290, 56), (190, 84)):
        yy = P(0, y)[1]
        s.add(rect(372, yy - hh / 2, 330, hh, hh / 2, fill="#0f1317", opacity=0.35))
    # star sockets (stars at (435 / 520 / 605, 90))
    for x in (435, 520, 605):
        yy = P(0, 90)[1]
        d = poly_d(L.star_points(x, yy + 1.5, 36, 15.5))
        s.add(path(d, fill="#0f1317", opacity=0.55))
        s.add(path(d, fill="none", stroke=s.lin([(0, "#000", 0.6), (1, "#fff", 0.2)], 0, 0, 1, 1), stroke_width=2))
    # gold trim
    s.add(rect(sx0 + 6, sy0 + 6, sw_ - 12, sh_ - 12, 10, fill="none", stroke=GOLD, stroke_width=1.5, opacity=0.5))
    return s


def snapshot_back():
    """Paper print behind the battle snapshot (300 x 188; the picture is 256 x 144)."""
    W, H = 300, 188
    s = Svg(W, H)
    s.add(rect(8, 8, W - 14, H - 14, 4, fill="#000", opacity=0.5, filter=s.blur(3)))
    s.add(rect(4, 4, W - 12, H - 12, 3, fill=s.lin([(0, "#fbf7ea"), (1, "#e2d9c0")], 0, 0, 1, 1),
               stroke="#9c9070", stroke_width=1.5))
    s.add(rect(19, 19, W - 42, H - 42, fill="#2a2f33"))
    return s


def snapshot_top():
    """Frame drawn over the snapshot; its size less 8 on each axis is the picture size."""
    W, H = 264, 152
    s = Svg(W, H)
    s.add(rect(3, 3, W - 6, H - 6, 2, fill="none", stroke="#2a2f33", stroke_width=4))
    s.add(rect(6, 6, W - 12, H - 12, fill="none", stroke="#000", stroke_width=2, opacity=0.35))
    s.add(rect(7, 7, W - 14, H - 14, fill="none", stroke="#ffffff", stroke_width=1, opacity=0.25))
    # strips of tape on two corners
    for cx, cy, a in ((22, 14, -38), (W - 22, 14, 38)):
        s.add(g(rect(-26, -9, 52, 18, 1.5, fill="#e9dcae", opacity=0.78),
                rect(-26, -9, 52, 5, fill="#ffffff", opacity=0.25),
                path("M-26 -9 L-23 -6 L-26 -3 L-23 0 L-26 3 L-23 6 L-26 9", fill="none", stroke="#b7a676",
                     stroke_width=1, opacity=0.8),
                transform=tr(cx, cy, a)))
    return s


def damage_plaque():
    """Frame of the 'greatest damage' tower (200 x 196): caption at the top, icon below."""
    W, H = 200, 196
    s = Svg(W, H)
    s.add(rect(7, 8, W - 10, H - 12, 18, fill="#000", opacity=0.5, filter=s.blur(3)))
    s.add(L.bevel_plate(s, 4, 4, W - 10, H - 10, 16, "#4a5763", "#63717c", PAN_D, sw=2))
    # caption strip (caption at (0, 65) from the centre)
    cy = H / 2 - 65
    s.add(rect(12, cy - 20, W - 26, 40, 10, fill=s.lin([(0, "#d9c48e"), (0.5, SAND), (1, SAND_D)]),
               stroke=mix(SAND_D, "#000000", 0.45), stroke_width=1.6))
    s.add(line(22, cy - 13, W - 24, cy - 13, stroke="#fff3cf", stroke_width=1.2, opacity=0.6))
    # icon well (icon centre at (0, -20) from the centre)
    s.add(recess(s, 30, H / 2 + 20 - 66, 138, 132, 16, op=0.75))
    for x, y in ((16, H - 18), (W - 22, H - 18)):
        s.add(L.rivet(s, x, y, 2.8))
    return s


# ---- title ----------------------------------------------------------------------

def title():
    W, H = 960, 210
    s = Svg(W, H)
    font = "DejaVuSans-Bold.ttf"
    size = 128
    d1, w1 = L.text_path("ISLE", font, size, 0, 0, tracking=4)
    d2, w2 = L.text_path("DEFENCE", font, size, 0, 0, tracking=4)
    gap = 44
    total = w1 + gap + w2
    k = min(1.0, (W - 130) / total)
    x0 = (W - total * k) / 2
    base_y = 152
    words = [(d1, x0, "steel"), (d2, x0 + (w1 + gap) * k, "gold")]

    def place(d, x, extra=""):
        return "translate(%s %s) scale(%s)%s" % (L.num(x), L.num(base_y), L.num(k), extra)
    # backing banner
    ban = L.round_poly_d([(30, 30), (W - 30, 30), (W - 6, 108), (W - 30, 186), (30, 186), (6, 108)], 12)
    s.add(path(ban, fill="#000", opacity=0.45, transform=tr(4, 6), filter=s.blur(4)))
    s.add(path(ban, fill=s.lin([(0, "#46535f"), (0.5, PAN), (1, PAN_DD)]), stroke="#14181c", stroke_width=3))
    s.add(path(ban, fill="none", stroke=GOLD, stroke_width=2.5, opacity=0.8, transform="translate(0 0)"))
    s.add(path(L.round_poly_d([(38, 38), (W - 38, 38), (W - 16, 108), (W - 38, 178), (38, 178), (16, 108)], 8),
               fill="none", stroke="#000", stroke_width=2, opacity=0.35))
    for x in (36, W - 36):
        s.add(L.rivet(s, x, 108, 4))
    fills = {
        "steel": s.lin([(0, "#ffffff"), (0.45, "#dfe6eb"), (0.52, STEEL_L), (1, "#6f7d89")]),
        "gold": s.lin([(0, "#fff4b8"), (0.45, GOLD), (0.52, "#e0a22e"), (1, "#a8661a")]),
    }
    for d, x, kind in words:
        # extrusion towards the lower right
        for i in range(9, 0, -1):
            s.add(path(d, fill="#151a1f" if i > 2 else "#262d35", transform=place(d, x + i * 0.8) + " translate(0 %s)"
                       % L.num(i * 1.0 / k), stroke="#151a1f", stroke_width=10 / k, stroke_linejoin="round"))
        s.add(path(d, fill="none", transform=place(d, x), stroke="#151a1f", stroke_width=12 / k,
                   stroke_linejoin="round"))
        s.add(path(d, fill=fills[kind], transform=place(d, x), stroke=mix(PAN_D, "#000000", 0.2),
                   stroke_width=3 / k, stroke_linejoin="round"))
    # star emblem between the words
    sx = x0 + (w1 + gap / 2) * k
    sp = poly_d(L.star_points(sx, 106, 20, 8.5))
    s.add(path(sp, fill="#151a1f", stroke="#151a1f", stroke_width=7, stroke_linejoin="round",
               transform=tr(2, 3)))
    s.add(path(sp, fill=s.lin([(0, "#bfe3ff"), (1, BLUE)]), stroke="#151a1f", stroke_width=3,
               stroke_linejoin="round"))
    return s


def main():
    interface_strip().save("assets/images/GameScene/interface_bg.jpg.svg")
    tower_info_card().save("assets/images/GameScene/tower_info_bg.png.svg")
    results_card().save("assets/images/statwin/bg.png.svg")
    snapshot_back().save("assets/images/statwin/frame0.png.svg")
    snapshot_top().save("assets/images/statwin/frame0_top.png.svg")
    damage_plaque().save("assets/images/statwin/frame1.png.svg")
    title().save("assets/images/mainScene/name.png.svg")


if __name__ == "__main__":
    main()
