#!/usr/bin/env python3
"""Shared battle pictures of the creep sheet: health-bar pixel, range circle,
speech cloud, fire particle, tower place, editor marker, wave icons, debris
fragments and the decorations (trees, wall, base, stone).

Run from anywhere:  python3 tools/art/creep_props.py
Writes assets/sprites/creep/*.svg and assets/sprites/creep/fragments/*.svg.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creep_svg import (Svg, Rng, circle, ellipse, rect, poly, path, capsule,
                       blob, num, write, repo_root, rot, OUTLINE)

OUT = os.path.join(repo_root(), "assets", "sprites", "creep")

OLIVE = ("#5d6b3a", "#7f8f4f", "#3d4727")
SAND = ("#c9b27a", "#e0cd9a", "#a08850")
STEEL = ("#7b8690", "#a9b3bb", "#4a535b")
BLUE = ("#2f7fc1", "#5fa8e0", "#1f5a8c")
RED = ("#b8352b", "#d8574a", "#84241d")
PANEL = ("#3b4652", "#56646f", "#262d35")
GOLD = "#f2c14e"


def centred(w, h, draw):
    svg = Svg(w, h)
    draw(svg)
    svg.body = ['<g transform="translate(%s %s)">\n%s\n</g>' % (
        num(w / 2.0), num(h / 2.0), "\n".join(svg.body))]
    return svg


# ---------------------------------------------------------------------------
# small interface pieces
# ---------------------------------------------------------------------------

def health_bar():
    # The creep's health bar in one strip: the game shows a 30-pixel window of it that slides
    # right as health is lost, green for what is left and red for the rest. Each colour runs 32
    # pixels, two more than the window, so that the window's ends never blend into the sheet's
    # transparent gaps.
    svg = Svg(64, 4)
    svg.add('<rect x="0" y="0" width="32" height="4" fill="#00c000"/>')
    svg.add('<rect x="32" y="0" width="32" height="4" fill="#dc0000"/>')
    return svg


def radar():
    R = 128.0

    def f(svg):
        fill = svg.rad([(0.0, "#bfe0ff", 0.04), (0.7, "#bfe0ff", 0.10), (0.96, "#d6ecff", 0.22),
                        (1.0, "#d6ecff", 0.3)], r=R, cx=0, cy=0, user=True)
        svg.add('<circle cx="0" cy="0" r="%s" fill="%s"/>' % (num(R - 1), fill))
        # a sweep wedge so the slow turn of the circle can be seen
        sweep = svg.lin([(0.0, "#e8f4ff", 0.0), (1.0, "#e8f4ff", 0.22)], x1=0, y1=-R, x2=R, y2=0, user=True)
        a0, a1 = -90, 0
        x0, y0 = rot((R - 3, 0), a0)
        x1, y1 = rot((R - 3, 0), a1)
        svg.add('<path d="M0 0 L%s %s A%s %s 0 0 1 %s %s Z" fill="%s"/>' % (
            num(x0), num(y0), num(R - 3), num(R - 3), num(x1), num(y1), sweep))
        svg.add('<line x1="0" y1="0" x2="%s" y2="0" stroke="#eaf6ff" stroke-opacity="0.5" stroke-width="2"/>' % num(R - 3))
        # inner rings and ticks
        for rr, op in ((R * 0.5, 0.16), (R * 0.75, 0.12)):
            svg.add('<circle cx="0" cy="0" r="%s" fill="none" stroke="#eaf6ff" stroke-opacity="%s" stroke-width="1.5" stroke-dasharray="6 6"/>' % (
                num(rr), num(op)))
        for i in range(36):
            a = i * 10
            l = 9 if i % 9 == 0 else 5
            xa, ya = rot((R - 4, 0), a)
            xb, yb = rot((R - 4 - l, 0), a)
            svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1.5"/>' % (
                num(xa), num(ya), num(xb), num(yb)))
        # bright rim
        svg.add('<circle cx="0" cy="0" r="%s" fill="none" stroke="#1f5a8c" stroke-opacity="0.35" stroke-width="4"/>' % num(R - 2))
        svg.add('<circle cx="0" cy="0" r="%s" fill="none" stroke="#e8f6ff" stroke-opacity="0.85" stroke-width="2.5"/>' % num(R - 2))
    return centred(260, 260, f)


def fire():
    def f(svg):
        g = svg.rad([(0.0, "#ffffff", 1.0), (0.25, "#fffbe6", 0.95), (0.5, "#fff0b0", 0.6),
                     (0.75, "#ffe08a", 0.22), (1.0, "#ffd34d", 0.0)], r=14, cx=0, cy=0, user=True)
        svg.add('<circle cx="0" cy="0" r="14" fill="%s"/>' % g)
    return centred(32, 32, f)


def circle_marker():
    # tinted by the route editor: white with a soft grey rim
    def f(svg):
        svg.add('<circle cx="0" cy="0" r="7" fill="#ffffff" stroke="#b8bec4" stroke-width="2"/>')
        svg.add('<circle cx="0" cy="0" r="2.2" fill="#c8ced3"/>')
    return centred(20, 20, f)


def cloud():
    # speech cloud: the body centred on the frame (the text goes there), the
    # tail reaching into the lower left corner (the anchor)
    W, H = 150, 88

    def f(svg):
        # work in frame coordinates
        svg.body.append('<g transform="translate(%s %s)">' % (num(-W / 2.0), num(-H / 2.0 + 3)))
        bumps = [(42, 30, 18), (66, 23, 19), (92, 23, 18), (114, 30, 17), (128, 44, 14),
                 (112, 56, 14), (86, 58, 14), (60, 58, 14), (38, 53, 14), (28, 40, 14)]
        shapes = [circle(x, y, r) for x, y, r in bumps] + [ellipse(78, 42, 46, 20)]
        tail = [path("M30 58 Q20 68 5 77 Q30 74 46 62 Z")]
        svg.shadow(shapes + tail, sd=1.6, opacity=0.3, dx=2, dy=2.5)
        svg.outline(shapes + tail, w=3.2, opacity=0.75)
        for s in shapes + tail:
            svg.fill(s, "#e4eaf0")
        # lit from the upper left: white everywhere but a soft rim on the lower right
        cid = svg.clip(shapes + tail)
        svg.add('<g clip-path="url(#%s)">%s</g>' % (
            cid, "".join(s.moved("translate(-2.5 -3.5)").svg(fill="#ffffff") for s in shapes + tail)))
        svg.body.append("</g>")
    return centred(W, H, f)


def tower_place():
    R = 29.0

    def f(svg):
        svg.shadow([circle(0, 0, R)], sd=2.0, opacity=0.35, dx=2.5, dy=2.5)
        svg.outline([circle(0, 0, R)], w=3.2)
        svg.cel(circle(0, 0, R), "#a7a394", "#c7c3b3", "#7e7a6c", d=2.2)
        # paving: an inner ring of stones around a round slab
        svg.fill(circle(0, 0, R - 4), "#9a9686")
        for i in range(12):
            a0 = i * 30 + 2
            a1 = a0 + 26
            r0, r1 = R - 12, R - 5
            p = [rot((r1, 0), a0), rot((r1, 0), a1), rot((r0, 0), a1), rot((r0, 0), a0)]
            shade = ("#b3af9f", "#aaa696", "#a19d8d")[i % 3]
            svg.fill(path("M%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % (
                num(p[0][0]), num(p[0][1]), num(r1), num(r1), num(p[1][0]), num(p[1][1]),
                num(p[2][0]), num(p[2][1]), num(r0), num(r0), num(p[3][0]), num(p[3][1]))), shade)
        svg.cel(circle(0, 0, R - 14), "#b1ad9d", "#c9c5b6", "#8f8b7c", d=1.4)
        # blue build markings: corner brackets and a centre cross
        for i in range(4):
            a = 45 + i * 90
            x, y = rot((R - 8.5, 0), a)
            svg.add('<path d="M%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round" opacity="0.85"/>' % (
                num(rot((R - 8.5, 0), a - 12)[0]), num(rot((R - 8.5, 0), a - 12)[1]),
                num(x), num(y), num(rot((R - 8.5, 0), a + 12)[0]), num(rot((R - 8.5, 0), a + 12)[1]),
                BLUE[0]))
        svg.add('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="2" stroke-dasharray="4 3" opacity="0.7"/>' % (
            num(R - 17.5), BLUE[1]))
        svg.line(-4, 0, 4, 0, BLUE[0], 2.2, 0.85)
        svg.line(0, -4, 0, 4, BLUE[0], 2.2, 0.85)
    return centred(76, 76, f)


# ---------------------------------------------------------------------------
# wave icons: round badges with a side view of the coming enemy
# ---------------------------------------------------------------------------

ICON_INK = "#f3e6c0"


def badge(svg):
    svg.shadow([circle(0, 0, 19)], sd=1.5, opacity=0.4, dx=2, dy=2)
    svg.outline([circle(0, 0, 19)], w=3.0)
    g = svg.lin([(0.0, PANEL[1]), (1.0, PANEL[2])])
    svg.fill(circle(0, 0, 19), g)
    svg.add('<circle cx="0" cy="0" r="17" fill="none" stroke="%s" stroke-width="2.6"/>' % RED[0])
    svg.add('<path d="M-13.5 -7 A15 15 0 0 1 -4 -14.5" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="1.6" stroke-linecap="round"/>')


def ink(svg, shapes):
    svg.add('<g fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round">%s</g>' % (
        ICON_INK, "#2a2416", "".join(s.svg() for s in shapes)))


def icon_infantry():
    def f(svg):
        badge(svg)
        # soldier bust: helmet, head, shoulders, rifle over the shoulder
        ink(svg, [path("M-11 12 Q-11 2 -3 0.5 L3 0.5 Q11 2 11 12 Z"),
                  capsule(2, 6, 12, -9, 2.4),
                  path("M-7.5 -3 Q-7.5 -12 0 -12 Q7.5 -12 7.5 -3 L9 -2 L-9 -2 Z"),
                  rect(-4.5, -2.5, 9, 4, 1.5)])
        svg.fill(rect(-8.5, -4.4, 17, 1.6, 0.6), RED[0])
    return centred(50, 50, f)


def icon_tank():
    def f(svg):
        badge(svg)
        ink(svg, [path("M-13 3 L13 3 L15 7 Q15 10 12 10 L-12 10 Q-15 10 -15 7 Z"),
                  path("M-12 3 L-10 -1 L11 -1 L13 3 Z"),
                  path("M-7 -1 L-5 -6 L5 -6 L7 -1 Z"),
                  rect(4, -5.2, 12, 2.2, 0.8)])
        for x in (-9, -3, 3, 9):
            svg.fill(circle(x, 6.8, 1.9), "#2a2416")
    return centred(50, 50, f)


def icon_car():
    def f(svg):
        badge(svg)
        ink(svg, [path("M-14 6 L-14 0 L-6 0 L-3 -6 L5 -6 L9 0 L14 1 L15 6 Z"),
                  capsule(-2, -6, 6, -10, 1.6)])
        for x in (-8, 9):
            svg.add('<circle cx="%s" cy="7" r="3.6" fill="#2a2416" stroke="%s" stroke-width="1.3"/>' % (num(x), ICON_INK))
        svg.fill(poly([(-2, -4.8), (4.5, -4.8), (7, -0.6), (-4, -0.6)]), "#55626e")
    return centred(50, 50, f)


def icon_heli():
    def f(svg):
        badge(svg)
        ink(svg, [path("M-2 -3 Q10 -4 12 3 Q12 8 5 8 L-3 8 Q-6 6 -6 2 L-15 0 L-16 -4 L-14 -4 L-12 -1 L-5 -2 Z"),
                  rect(-15, -1.8, 12, 2.6, 1),
                  rect(-1, -8, 2.4, 5, 0.6),
                  rect(-14, -9.6, 28, 2.2, 1.1)])
        svg.line(-3, 11, 10, 11, ICON_INK, 1.8)
        svg.line(0, 8, 0, 11, ICON_INK, 1.4)
        svg.line(7, 8, 7, 11, ICON_INK, 1.4)
        svg.fill(path("M5 -2 Q10 -2 11 3 L5 3 Z"), "#55626e")
    return centred(50, 50, f)


# ---------------------------------------------------------------------------
# debris: scorched scraps of a wrecked vehicle, dark and low in contrast so that
# they lie in the ground and never read as pickups or hide a creep; no shadow
# drawn in, the game makes one from the same picture
# ---------------------------------------------------------------------------

# charred metal, burnt paint and rust: close tones, a little lighter on the lit side
SOOT = ("#3b3934", "#47443d", "#2b2a26")
BURNT_OLIVE = ("#434632", "#4e513a", "#303224")
RUST = ("#4b3d31", "#56473a", "#352b23")
SCRAP_SHAPES = [
    # bent hull plate, torn shard, tread links, twisted bar, ragged panel,
    # curled strip, buckled plate, splinters, torn bracket
    ("poly", [(-8, -5), (-2, -7), (5, -6), (8, 1), (3, 3), (-1, 6), (-7, 3)], SOOT),
    ("poly", [(-7, 4), (-2, -1), (6, -6), (3, 1), (4, 5), (-1, 4)], BURNT_OLIVE),
    ("tread", None, SOOT),
    ("path", "M-9 3 Q-4 -3 1 -1 Q5 1 9 -4 L9 -1 Q5 4 0 2 Q-4 0 -8 5 Z", RUST),
    ("poly", [(-7, -6), (-1, -5), (6, -6), (7, 0), (5, 6), (-2, 4), (-6, 5), (-8, 0)], BURNT_OLIVE),
    ("path", "M-8 -2 Q-3 -7 3 -4 Q8 -2 7 3 Q4 0 0 0 Q-4 0 -7 2 Z", SOOT),
    ("poly", [(-9, -2), (-4, -6), (2, -4), (8, -5), (6, 1), (8, 5), (0, 6), (-6, 4)], RUST),
    ("splinters", None, SOOT),
    ("path", "M-7 -6 L-2 -6 L-1 0 L6 1 L7 6 L-6 6 L-8 1 Z", BURNT_OLIVE),
]


def fragment(k):
    kind, geo, C = SCRAP_SHAPES[k - 1]
    rng = Rng(700 + k)

    def f(svg):
        if kind == "tread":
            shapes = [rect(-9 + 6 * i, -3.5 + (i % 2) * 0.8, 5, 7, 1.2, "rotate(%s)" % num(-12 + 8 * i))
                      for i in range(3)]
        elif kind == "splinters":
            shapes = [poly([(-8, -3), (1, -5), (-1, -1)]), poly([(-3, 2), (7, -2), (5, 2), (-2, 5)]),
                      poly([(2, 4), (8, 3), (6, 6)])]
        elif kind == "poly":
            shapes = [poly(geo)]
        else:
            shapes = [path(geo)]
        # a thin, faint rim: enough to hold the shape, not to make it pop
        svg.outline(shapes, w=1.8, opacity=0.45)
        for sh in shapes:
            svg.cel(sh, C[0], C[1], C[2], d=1.0)
        # soot: blotches of near-black, clipped to the scrap
        cid = svg.clip(shapes)
        spots = "".join(blob(rng.range(-6, 6), rng.range(-4, 4), rng.range(1.8, 3.4), 5, 0.35,
                             rng.range(0, 6)).svg(fill="#1f1e1b", extra='opacity="0.55"') for _ in range(3))
        svg.add('<g clip-path="url(#%s)">%s</g>' % (cid, spots))
        # a dull scratch where the paint burnt off
        x = rng.range(-4, 1)
        svg.line(x, rng.range(-2, 0), x + rng.range(3, 5), rng.range(0, 2), C[1], 0.9, 0.6)
    return centred(28, 24, f)


# ---------------------------------------------------------------------------
# decorations (drawn with their cast shadow: they never turn)
# ---------------------------------------------------------------------------

LEAF = [("#5f9232", "#86b84a", "#3f6a22"),   # broadleaf
        ("#3f6e3c", "#5f9156", "#284a27"),   # pine
        ("#6f9e2e", "#98c64a", "#4b7220"),   # palm
        ("#4e7d2c", "#71a443", "#33561c")]   # bush


def crown(svg, cx, cy, r, col, seed, lumps=7):
    """A cel-shaded lumpy tree crown."""
    rng = Rng(seed)
    s = blob(cx, cy, r, lumps, 0.22, rng.range(0, 6.28))
    svg.cel(s, col[0], col[1], col[2], d=r * 0.16)
    # leaf clumps catching the light on the upper left
    for i in range(5):
        a = rng.range(-2.6, -0.3)
        rr = rng.range(0.25, 0.6) * r
        x, y = cx + math.cos(a) * rr, cy + math.sin(a) * rr
        svg.fill(blob(x, y, r * rng.range(0.16, 0.24), 5, 0.3, rng.range(0, 6)), col[1], extra='opacity="0.75"')
    for i in range(4):
        a = rng.range(0.3, 2.2)
        rr = rng.range(0.35, 0.7) * r
        x, y = cx + math.cos(a) * rr, cy + math.sin(a) * rr
        svg.fill(blob(x, y, r * rng.range(0.14, 0.2), 5, 0.3, rng.range(0, 6)), col[2], extra='opacity="0.55"')
    return s


def tree0():
    def f(svg):
        s = blob(0, 0, 36, 8, 0.2, 0.4)
        svg.shadow([s], sd=3, opacity=0.4, dx=6, dy=6)
        svg.outline([s], w=3.4)
        crown(svg, 0, 0, 36, LEAF[0], 11, 8)
        crown(svg, -6, -6, 20, LEAF[0], 12, 6)
        svg.fill(circle(-12, -14, 2), "#ffffff", extra='opacity="0.25"')
    return centred(104, 104, f)


def star(r, n, rot0, inner):
    """An n-pointed star (a conifer seen from above)."""
    p = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        p.append(rot((rr, 0), rot0 + i * 180.0 / n))
    return poly(p)


def frond(a, ln, wd, n=7, notch=0.72, droop=1.0):
    """A palm leaf along +x, notched at its sides, then turned by a degrees."""
    p = [(4, 0)]
    for i in range(1, n + 1):
        t = i / float(n)
        p.append((4 + ln * t, -wd * math.sin(math.pi * t) * (1.0 if i % 2 else notch)))
    for i in range(n - 1, 0, -1):
        t = i / float(n)
        p.append((4 + ln * t, wd * droop * math.sin(math.pi * t) * (1.0 if i % 2 else notch)))
    return poly(p, "rotate(%s)" % num(a))


def frond_tier(svg, fronds, colours, d, rib_w, leaf=frond):
    """One ring of palm leaves (angle, length, width), each with its midrib in the shade colour."""
    for a, l, w in fronds:
        svg.cel(leaf(a, l, w), colours[0], colours[1], colours[2], d=d)
        svg.add('<line x1="4" y1="0" x2="%s" y2="0" stroke="%s" stroke-width="%s" transform="rotate(%s)"/>' % (
            num(l), colours[2], num(rib_w), num(a)))


def tree1():
    def f(svg):
        C = LEAF[1]
        outer = star(33, 11, 0, 0.72)
        svg.shadow([outer], sd=3, opacity=0.42, dx=6, dy=6)
        svg.outline([outer], w=3.2)
        svg.cel(outer, C[2], C[0], "#1f3a1e", d=3.0)
        svg.cel(star(25, 10, 9, 0.7), C[0], C[1], C[2], d=2.4)
        svg.cel(star(16, 8, 4, 0.66), C[1], "#7fae6f", C[0], d=1.8)
        svg.cel(star(7, 6, 20, 0.6), "#7fae6f", "#9cc98b", C[1], d=1.0)
        svg.fill(circle(0, 0, 1.6), "#5a4026")
    return centred(88, 88, f)


def tree2():
    C = LEAF[2]

    def f(svg):
        fr = [(a, 50 - (i % 2) * 6, 11) for i, a in enumerate(range(10, 370, 45))]
        fr2 = [(a, 38, 9) for a in range(32, 392, 72)]
        shapes = [frond(a, l, w) for a, l, w in fr]
        svg.shadow(shapes, sd=3, opacity=0.38, dx=7, dy=7)
        svg.outline(shapes + [frond(a, l, w) for a, l, w in fr2], w=3.0)
        frond_tier(svg, fr, (C[0], C[1], C[2]), 2.0, 1.4)
        frond_tier(svg, fr2, (C[1], "#b5d96a", C[0]), 1.6, 1.2)
        for x, y in ((-2.5, -2), (2.5, -1.5), (0, 2.5)):
            svg.cel(circle(x, y, 3.0), "#7a5433", "#a07548", "#4f3620", d=0.9)
    return centred(132, 132, f)


def tree3():
    C = LEAF[3]

    def f(svg):
        parts = [(-22, 10, 30), (20, 14, 26), (2, -16, 32), (-30, -20, 18), (32, -12, 18)]
        shapes = [blob(x, y, r, 7, 0.22, i * 1.3) for i, (x, y, r) in enumerate(parts)]
        svg.shadow(shapes, sd=3.5, opacity=0.42, dx=7, dy=7)
        svg.outline(shapes, w=3.4)
        for i, (x, y, r) in enumerate(sorted(parts, key=lambda p: p[1] + p[0] * 0.2)):
            crown(svg, x, y, r, C, 300 + i, 7)
        # a few small flowers
        rng = Rng(33)
        for i in range(7):
            x, y = rng.range(-40, 40), rng.range(-36, 30)
            svg.fill(circle(x, y, 1.6), "#f2e6a0", extra='opacity="0.9"')
    return centred(140, 124, f)


def wall_blocks(svg, W, H, shades, light, dark, seed):
    """Two courses of blocks over the wall's top face."""
    rng = Rng(seed)
    for row, y0 in enumerate((-H / 2 + 2, 0.5)):
        x = -W / 2 + 2 + (0 if row == 0 else 6)
        while x < W / 2 - 3:
            w = min(rng.range(11, 17), W / 2 - 2 - x)
            if w < 4:
                break
            b = rect(x, y0, w - 1.4, H / 2 - 2.5, 1.2)
            svg.cel(b, shades[rng.int(len(shades))], light, dark, d=0.9)
            x += w


def block_wall(svg, W, H, top_colours, shades, light, dark, seed, shadow=0.42):
    """A straight wall of two block courses with its cast shadow; returns its top face."""
    top = rect(-W / 2, -H / 2, W, H, 3)
    svg.shadow([top.moved("translate(3 4)")], sd=2.2, opacity=shadow, dx=3, dy=3)
    svg.outline([top], w=3.4)
    svg.cel(top, top_colours[0], top_colours[1], top_colours[2], d=2.2)
    wall_blocks(svg, W, H, shades, light, dark, seed)
    return top


def wall():
    W, H = 120, 22

    def f(svg):
        block_wall(svg, W, H, ("#9c978a", "#c3beb0", "#6e695e"), ("#aaa598", "#b3aea0", "#a19c8f", "#b8b3a5"),
                   "#cdc8ba", "#85806f", 5)
        # a crack and moss
        svg.stroke(path("M18 -9 L21 -4 L19 0 L23 5"), "#5e594e", 1.0, 0.8)
        svg.fill(blob(-44, 8, 5, 5, 0.3, 1), "#6f9a3a", extra='opacity="0.8"')
        svg.fill(blob(40, -8, 3.5, 5, 0.3, 2), "#6f9a3a", extra='opacity="0.7"')
    return centred(144, 50, f)


def base():
    def f(svg):
        S = 40.0
        bags = []
        n = 22
        for i in range(n):
            a = i * 360.0 / n
            x, y = rot((S + 9, 0), a)
            bags.append(ellipse(x, y, 5.6, 3.8, "rotate(%s %s %s)" % (num(a + 90), num(x), num(y))))
        bld = rect(-S * 0.62, -S * 0.62, S * 1.24, S * 1.24, 4)
        svg.shadow(bags + [bld.moved("translate(3 3)")], sd=2.5, opacity=0.4, dx=4, dy=4)
        # gravel yard
        svg.fill(circle(0, 0, S + 6), "#b59a6a")
        svg.fill(circle(0, 0, S + 6), svg.rad([(0.0, "#c2a87a"), (1.0, "#9f8658")]), extra='opacity="0.8"')
        svg.outline(bags, w=3.0)
        for i, b in enumerate(bags):
            svg.cel(b, SAND[0] if i % 2 else "#bda56e", SAND[1], SAND[2], d=1.1)
        # building with a flat roof
        svg.outline([bld], w=3.4)
        svg.cel(bld, STEEL[0], STEEL[1], STEEL[2], d=3.0)
        r = rect(-S * 0.5, -S * 0.5, S, S, 2)
        svg.cel(r, "#8a949d", "#9aa4ad", "#6a747c", d=1.2)
        # landing mark in the player's blue
        svg.add('<circle cx="0" cy="0" r="12" fill="none" stroke="%s" stroke-width="3"/>' % BLUE[0])
        svg.add('<path d="M-5 -6 L-5 6 M5 -6 L5 6 M-5 0 L5 0" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % BLUE[1])
        # vents and antenna
        for x, y in ((-17, -17), (17, -17), (-17, 17)):
            svg.cel(rect(x - 3, y - 3, 6, 6, 1), STEEL[2], STEEL[0], "#30363b", d=0.8)
        svg.fill(circle(17, 17, 3.2), "#2b2f33")
        svg.line(17, 17, 10, 24, "#2b2f33", 1.5)
        svg.fill(circle(10, 24, 1.6), RED[0])
        # gate gap with a blue flag post
        svg.fill(rect(S + 2, -6, 14, 12), "#b59a6a")
        svg.fill(rect(S + 4, -2, 10, 4, 1), "#9f8658")
        svg.line(S + 3, -10, S + 3, -22, "#2b2f33", 1.6)
        svg.fill(poly([(S + 3.8, -22), (S + 13, -19.5), (S + 3.8, -17)]), BLUE[0])
    return centred(124, 124, f)


def rock(svg, s, colours, shadow=0.42, w=3.2, d=3.0):
    """A boulder's body: its cast shadow, outline and cel-shaded fill."""
    svg.shadow([s], sd=2, opacity=shadow, dx=4, dy=4)
    svg.outline([s], w=w)
    svg.cel(s, colours[0], colours[1], colours[2], d=d)


def stone():
    def f(svg):
        s = path("M-17 4 Q-19 -6 -9 -11 Q0 -15 9 -11 Q19 -7 18 3 Q16 11 5 12 Q-10 13 -17 4 Z")
        rock(svg, s, ("#8d8a80", "#b5b2a6", "#5f5c54"))
        facet = path("M-10 -6 Q-3 -11 6 -8 Q2 -2 -6 -1 Z")
        svg.fill(facet, "#a7a498")
        svg.stroke(path("M2 -1 L7 5 L5 10"), "#5f5c54", 1.0, 0.7)
        svg.fill(blob(-11, 6, 3.5, 5, 0.3, 1), "#6f8f3a", extra='opacity="0.7"')
    return centred(56, 48, f)


def main():
    items = {
        "healthbar.svg": health_bar(), "radar.svg": radar(), "fire.svg": fire(),
        "circle.svg": circle_marker(), "cloud.svg": cloud(), "towerplace.svg": tower_place(),
        "v infantry.svg": icon_infantry(), "v tank.svg": icon_tank(),
        "v car.svg": icon_car(), "v rotorplane.svg": icon_heli(),
        "tree0.svg": tree0(), "tree1.svg": tree1(), "tree2.svg": tree2(), "tree3.svg": tree3(),
        "wall.svg": wall(), "base.svg": base(), "stone.svg": stone(),
    }
    for k in range(1, 10):
        items["fragments/fragment%d.svg" % k] = fragment(k)
    for rel, svg in sorted(items.items()):
        write(OUT, rel, svg)
    print("wrote %d frames" % len(items))


if __name__ == "__main__":
    main()
