#!/usr/bin/env python3
"""Decorations of the desert and the frozen north, in the creep sheet beside
the green island's own (creep_props.py):

  tree4  date palms of the desert (paler, longer fronds than the island palm)
  tree5  dry thorn shrubs
  tree6  snow-laden conifers
  tree7  snow-covered shrubs
  sandstone, sandwall   desert rock and a mud-brick wall
  icestone, snowwall    an ice-bound rock and a stone wall under snow

Trees are drawn as one tree each (the battle sets three or four of them into a
cluster), with their cast shadow, like every decoration.

Run from anywhere:  python3 tools/art/creep_island_decor.py
Writes assets/sprites/creep/<name>.svg.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creep_svg import Rng, circle, ellipse, rect, poly, path, blob, num, write, rot  # noqa: E402
from creep_props import OUT, block_wall, centred, crown, frond as palm_frond, frond_tier, rock, star, wall_blocks  # noqa: E402


def frond(a, ln, wd):
    """The date palm's leaf: longer and more finely notched than the island palm's."""
    return palm_frond(a, ln, wd, n=9, notch=0.6)

SNOW = ("#eef3f7", "#ffffff", "#c3d0dc")
ICE = ("#a9d3ea", "#d8f0fb", "#6fa6c8")


def tree4():
    """Date palm: long narrow dusty fronds round a dark crown of dates."""
    C = ("#8c9a48", "#b4bd68", "#5f6c2c")

    def f(svg):
        lower = [(a, 54 - (i % 3) * 4, 8) for i, a in enumerate(range(0, 360, 36))]
        upper = [(a, 40, 7) for a in range(18, 378, 60)]
        shapes = [frond(a, l, w) for a, l, w in lower]
        svg.shadow(shapes, sd=3, opacity=0.36, dx=7, dy=7)
        svg.outline(shapes + [frond(a, l, w) for a, l, w in upper], w=2.8)
        frond_tier(svg, lower, (C[0], C[1], C[2]), 1.8, 1.2, frond)
        frond_tier(svg, upper, (C[1], "#d0d488", C[0]), 1.4, 1.0, frond)
        # a few dry brown fronds hanging among the green ones
        for a in (125, 300):
            svg.cel(frond(a, 46, 6), "#9a7a48", "#b8975e", "#6e5432", d=1.2)
        for x, y in ((-3, -2), (2.5, -2.5), (3, 2.5), (-2, 3)):
            svg.cel(circle(x, y, 2.6), "#8a4e26", "#b06a34", "#5c321a", d=0.8)
    return centred(124, 124, f)


def tree5():
    """Dry thorn shrub: a tangle of bare grey-brown twigs with sparse olive leaves."""
    def f(svg):
        rng = Rng(505)
        body = blob(0, 0, 24, 9, 0.38, 0.7)
        svg.shadow([body], sd=2.5, opacity=0.36, dx=5, dy=5)
        svg.outline([body], w=2.6, opacity=0.6)
        svg.cel(body, "#7a6a48", "#958459", "#564a32", d=2.0)
        # twigs radiating from the root
        for i in range(16):
            a = i * 22.5 + rng.range(-8, 8)
            ln = rng.range(16, 27)
            x, y = rot((ln, 0), a)
            mx, my = rot((ln * 0.55, rng.range(-4, 4)), a)
            svg.stroke(path("M0 0 Q%s %s %s %s" % (num(mx), num(my), num(x), num(y))), "#4a3c28", 1.5, 0.9)
            bx, by = rot((ln * 0.75, 0), a + rng.range(-25, 25))
            svg.stroke(path("M%s %s L%s %s" % (num(mx), num(my), num(bx), num(by))), "#5c4c34", 1.0, 0.8)
        # sparse dusty leaves, lighter on the lit side
        for i in range(22):
            a = rng.range(0, 6.283)
            rr = rng.range(6, 22)
            x, y = math.cos(a) * rr, math.sin(a) * rr
            lit = (x + y) < 0
            svg.fill(ellipse(x, y, 2.6, 1.5, "rotate(%s %s %s)" % (num(rng.range(0, 180)), num(x), num(y))),
                     "#9aa05a" if lit else "#6e7638", extra='opacity="0.9"')
        svg.fill(circle(0, 0, 2.4), "#3a2e20")
    return centred(76, 76, f)


def tree6():
    """Snow-laden spruce: dark needles in tiers, snow lying on the lit upper-left faces."""
    C = ("#2f5a44", "#44755a", "#1d3b2d")

    def f(svg):
        outer = star(32, 10, 0, 0.7)
        svg.shadow([outer], sd=3, opacity=0.38, dx=6, dy=6)
        svg.outline([outer], w=3.0)
        tiers = [(outer, C[2], C[0], "#14291f"), (star(24, 9, 10, 0.68), C[0], C[1], C[2]),
                 (star(15, 7, 4, 0.64), C[1], "#5c8c70", C[0])]
        for i, (s, b, l, d) in enumerate(tiers):
            svg.cel(s, b, l, d, d=2.4 - i * 0.5)
            # snow on the upper-left half of each tier, clipped to it
            cid = svg.clip([s])
            r = (32, 24, 15)[i]
            svg.add('<g clip-path="url(#%s)">%s%s</g>' % (
                cid, star(r * 0.98, (10, 9, 7)[i], (0, 10, 4)[i] + 6, 0.55).moved(
                    "translate(%s %s)" % (num(-r * 0.22), num(-r * 0.26))).svg(fill=SNOW[0], extra='opacity="0.92"'),
                circle(-r * 0.35, -r * 0.4, r * 0.35).svg(fill=SNOW[1], extra='opacity="0.6"')))
        svg.cel(circle(0, 0, 5.5), SNOW[0], SNOW[1], SNOW[2], d=1.2)
    return centred(84, 84, f)


def tree7():
    """A low shrub under a cap of snow, dark twigs showing at its rim."""
    def f(svg):
        parts = [(-10, 6, 16), (10, 8, 14), (0, -8, 17)]
        shapes = [blob(x, y, r, 7, 0.24, i * 1.7) for i, (x, y, r) in enumerate(parts)]
        svg.shadow(shapes, sd=2.5, opacity=0.34, dx=5, dy=5)
        svg.outline(shapes, w=2.8)
        for i, (x, y, r) in enumerate(parts):
            crown(svg, x, y, r, ("#3e5a46", "#557a60", "#283c2e"), 710 + i, 7)
        rng = Rng(77)
        for i, (x, y, r) in enumerate(parts):
            cap = blob(x - r * 0.18, y - r * 0.22, r * 0.82, 7, 0.3, rng.range(0, 6))
            svg.cel(cap, SNOW[0], SNOW[1], SNOW[2], d=1.6)
        for i in range(7):
            a = rng.range(0.2, 2.6)
            x, y = math.cos(a) * 22, math.sin(a) * 20
            svg.line(x * 0.75, y * 0.75, x, y, "#2a2520", 1.3, 0.8)
    return centred(72, 66, f)


def sandstone():
    """Layered red-ochre desert rock."""
    def f(svg):
        s = path("M-19 5 Q-20 -5 -11 -11 Q-2 -15 8 -12 Q19 -8 19 2 Q17 11 5 12 Q-11 13 -19 5 Z")
        rock(svg, s, ("#b7814f", "#d5a570", "#85562f"), shadow=0.4, w=3.0)
        cid = svg.clip([s])
        bands = "".join(path("M-22 %s Q0 %s 22 %s" % (num(y), num(y - 3), num(y + 1))).svg(
            extra='fill="none" stroke="#8e5d34" stroke-width="1.4" opacity="0.7"') for y in (-5, 1, 7))
        svg.add('<g clip-path="url(#%s)">%s</g>' % (cid, bands))
        svg.fill(path("M-12 -7 Q-4 -12 6 -9 Q1 -4 -7 -3 Z"), "#e0b884", extra='opacity="0.8"')
        svg.stroke(path("M4 -1 L8 5 L6 10"), "#6e4526", 1.0, 0.7)
    return centred(60, 48, f)


def icestone():
    """A boulder bound in blue ice with snow on its top."""
    def f(svg):
        s = poly([(-18, 4), (-14, -8), (-5, -13), (7, -12), (17, -5), (18, 5), (8, 12), (-9, 12)])
        rock(svg, s, ICE, shadow=0.36, w=3.0, d=2.6)
        # facets catching the light
        svg.fill(poly([(-14, -8), (-5, -13), (-2, -4), (-11, -1)]), "#e4f6fd", extra='opacity="0.85"')
        svg.fill(poly([(-2, -4), (7, -12), (17, -5), (6, 1)]), "#bde3f4", extra='opacity="0.8"')
        svg.fill(poly([(6, 1), (17, -5), (18, 5), (8, 12)]), "#5f95ba", extra='opacity="0.55"')
        svg.stroke(path("M-11 -1 L-2 -4 L6 1 L8 12"), "#4f86ab", 1.0, 0.6)
        cap = path("M-15 -6 Q-8 -15 3 -13 Q12 -12 15 -6 Q6 -8 -2 -6 Q-9 -4 -15 -6 Z")
        svg.cel(cap, SNOW[0], SNOW[1], SNOW[2], d=1.0)
    return centred(58, 48, f)


def sandwall():
    """A crumbling mud-brick wall, one end broken down."""
    W, H = 120, 22

    def f(svg):
        top = path("M-60 -11 L48 -11 L52 -7 L60 -3 L58 11 L-60 11 Z")
        svg.shadow([top.moved("translate(3 4)")], sd=2.2, opacity=0.4, dx=3, dy=3)
        svg.outline([top], w=3.2)
        svg.cel(top, "#b99a68", "#d6bb88", "#8a6c44", d=2.2)
        cid = svg.clip([top])
        svg.body.append('<g clip-path="url(#%s)">' % cid)
        wall_blocks(svg, W, H, ("#c4a472", "#bb9c6a", "#cbac7c", "#b39462"), "#dcc294", "#937450", 15)
        svg.body.append("</g>")
        # fallen bricks and sand blown against the foot
        for x, y, a in ((64, 6, 20), (66, -4, -15)):
            svg.cel(rect(x - 4, y - 2.5, 8, 5, 1, "rotate(%s %s %s)" % (num(a), num(x), num(y))),
                    "#bb9c6a", "#d6bb88", "#8a6c44", d=0.8)
        svg.fill(ellipse(-30, 12, 22, 3.5), "#d8c08c", extra='opacity="0.8"')
        svg.stroke(path("M-8 -9 L-5 -3 L-7 2 L-3 8"), "#7a5c38", 1.0, 0.7)
    return centred(148, 50, f)


def snowwall():
    """The grey stone wall with snow lying along its top."""
    W, H = 120, 22

    def f(svg):
        top = block_wall(svg, W, H, ("#8a9098", "#b0b8c0", "#5e646c"), ("#959ca4", "#9ea5ad", "#8d949c", "#a4abb3"),
                         "#c2c9d0", "#6c737b", 25, shadow=0.4)
        cid = svg.clip([top])
        rng = Rng(9)
        drifts = "".join(blob(x, rng.range(-7, -3), rng.range(7, 11), 6, 0.3, rng.range(0, 6), squash=0.6).svg(
            fill=SNOW[0]) for x in range(-54, 60, 14))
        svg.add('<g clip-path="url(#%s)">%s</g>' % (cid, drifts))
        svg.fill(ellipse(-20, -7, 24, 2.2), SNOW[1], extra='opacity="0.8"')
    return centred(144, 50, f)


def main():
    items = {"tree4.svg": tree4(), "tree5.svg": tree5(), "tree6.svg": tree6(), "tree7.svg": tree7(),
             "sandstone.svg": sandstone(), "icestone.svg": icestone(),
             "sandwall.svg": sandwall(), "snowwall.svg": snowwall()}
    for rel, svg in sorted(items.items()):
        write(OUT, rel, svg)
    print("wrote %d frames" % len(items))


if __name__ == "__main__":
    main()
