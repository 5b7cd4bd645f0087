#!/usr/bin/env python3
"""Rank rings of the tower sheet: drawn on the ground under a tower from level 3
(rank3, the player's blue, three chevrons) and at level 5 (rank5, gold, wider,
four stars), so that a veteran tower reads from across the field whatever its kind.

Run from anywhere:  python3 tools/art/towers_rank.py
Writes assets/sprites/towers/rank3.svg and rank5.svg.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creep_svg import Svg, poly, num, write, repo_root, rot  # noqa: E402

OUT = os.path.join(repo_root(), "assets", "sprites", "towers")
SIZE = 120
R = 50.0


def ring(svg, r, width, colour, light, dark):
    """A flat metal band lying on the ground: lit on its upper-left, shaded on its lower-right."""
    band = 'fill="none" stroke-width="%s"' % num(width)
    svg.add('<circle cx="1.5" cy="2" r="%s" %s stroke="#000" stroke-opacity="0.35"/>' % (num(r), band))
    svg.add('<circle cx="0" cy="0" r="%s" %s stroke="#1d2327" stroke-opacity="0.85" stroke-width="%s"/>' % (
        num(r), 'fill="none"', num(width + 3)))
    g = svg.lin([(0.0, light), (0.5, colour), (1.0, dark)])
    svg.add('<circle cx="0" cy="0" r="%s" %s stroke="%s"/>' % (num(r), band, g))


def chevron(a, r, size):
    """A chevron on the ring at angle a, pointing outwards."""
    pts = [(-size * 0.5, -size), (size * 0.6, 0), (-size * 0.5, size), (-size * 0.05, 0)]
    return poly([rot((r + x, y), a) for x, y in pts])


def star(a, r, size):
    pts = []
    for i in range(10):
        rr = size if i % 2 == 0 else size * 0.45
        pts.append(rot((rr, 0), -90 + i * 36))
    cx, cy = rot((r, 0), a)
    return poly([(cx + x, cy + y) for x, y in pts])


def rank3():
    svg = Svg(SIZE, SIZE)
    svg.body.append('<g transform="translate(%s %s)">' % (num(SIZE / 2), num(SIZE / 2)))
    ring(svg, R - 2, 5, "#2f7fc1", "#5fa8e0", "#1f5a8c")
    for a in (-90, 30, 150):
        s = chevron(a, R - 2, 8.5)
        svg.add(s.svg(fill="#5fa8e0", extra='stroke="#1d2327" stroke-width="1.6" stroke-linejoin="round"'))
    svg.body.append("</g>")
    return svg


def rank5():
    svg = Svg(SIZE, SIZE)
    svg.body.append('<g transform="translate(%s %s)">' % (num(SIZE / 2), num(SIZE / 2)))
    ring(svg, R, 7, "#f2c14e", "#ffe9a0", "#a8741e")
    svg.add('<circle cx="0" cy="0" r="%s" fill="none" stroke="#2f7fc1" stroke-width="2.2" stroke-opacity="0.9"/>' % num(R - 6))
    for a in (-90, 0, 90, 180):
        svg.add(star(a, R, 8).svg(fill="#fff3c4", extra='stroke="#1d2327" stroke-width="1.6" stroke-linejoin="round"'))
    svg.body.append("</g>")
    return svg


def main():
    write(OUT, "rank3.svg", rank3())
    write(OUT, "rank5.svg", rank5())
    print("wrote 2 frames")


if __name__ == "__main__":
    main()
