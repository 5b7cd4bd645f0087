"""The program's icon for desktops and package managers: one of our anti-aircraft
towers on a small island in the sea, on a rounded panel with the gold trim of
the game's buttons. Drawn at 256 x 256; the content pipeline makes the smaller
sizes from it.

Writes assets/icon/isledefence.svg. Run: python3 tools/art/app_icon.py
"""

import sys

sys.dont_write_bytecode = True
import ui_lib as L  # noqa: E402
from ui_lib import (Svg, g, rect, path, tr, GOLD, GOLD_D, GOLD_L, OUT, SAND, SAND_D, GRASS,  # noqa: E402
                    GRASS_D, WATER, WATER_L)

SIZE = 256


def island_d(cx, cy, r):
    """A rounded, slightly uneven island outline around (cx, cy)."""
    bumps = [1.0, 0.93, 1.04, 0.9, 1.02, 0.95, 1.05, 0.92]
    points = []
    for i, k in enumerate(bumps):
        a = i * 45.0
        x, y = L.rot((r * k, 0.0), a)
        points.append((cx + x, cy + y))
    return L.round_poly_d(points, r * 0.35)


def icon():
    s = Svg(SIZE, SIZE)
    # The panel: sea from light top-left to deep bottom-right, framed in gold.
    s.add(L.soft_shadow(s, rect(10, 12, 236, 236, 44), 3, 4, 3.0, 0.45))
    sea = s.lin([(0, WATER_L), (1, WATER)], 0, 0, 1, 1)
    s.add(rect(8, 8, 236, 236, 44, fill=sea, stroke=GOLD_D, stroke_width=6))
    s.add(rect(13, 13, 226, 226, 40, fill="none", stroke=GOLD_L, stroke_width=2.5, opacity=0.7))
    # Waves around the island.
    for dy, op in ((-62, 0.35), (70, 0.3)):
        s.add(path("M52 %d q18 -10 36 0 t36 0" % (128 + dy), fill="none", stroke="#ffffff",
                   stroke_width=5, stroke_linecap="round", opacity=op))
    # The island: a sand ring with grass inside.
    s.add(g(path(island_d(128, 132, 86)), fill="#000", opacity=0.3, filter=s.blur(4), transform=tr(4, 5)))
    s.add(path(island_d(128, 132, 86), fill=s.rad([(0, SAND), (1, SAND_D)], 0.4, 0.35, 0.7),
               stroke=OUT, stroke_width=3, stroke_opacity=0.8))
    s.add(path(island_d(128, 132, 68), fill=s.rad([(0, GRASS), (1, GRASS_D)], 0.4, 0.35, 0.7)))
    # The tower, large, its guns turned up and to the right.
    s.add(L.tower(s, "ackack", 128, 132, 118))
    # A gold star at the corner, as on the title.
    s.add(path(L.poly_d(L.star_points(206, 50, 22, 9)), fill=GOLD, stroke=OUT, stroke_width=2.5,
               stroke_linejoin="round"))
    return s


def maskable():
    """The same picture for a phone's home screen, which cuts it to its own shape (a circle, a
    rounded square): the sea fills the whole square and the island, tower and star keep inside
    the middle four fifths, the part every shape keeps."""
    s = Svg(SIZE, SIZE)
    sea = s.lin([(0, WATER_L), (1, WATER)], 0, 0, 1, 1)
    s.add(rect(0, 0, SIZE, SIZE, 0, fill=sea))
    for dy, op in ((-70, 0.35), (74, 0.3)):
        s.add(path("M74 %d q14 -8 28 0 t28 0" % (128 + dy), fill="none", stroke="#ffffff",
                   stroke_width=4, stroke_linecap="round", opacity=op))
    # Island and tower at four fifths of the desktop icon's size, around the centre.
    k = 0.8
    s.add(g(g(path(island_d(128, 132, 86)), fill="#000", opacity=0.3, filter=s.blur(4), transform=tr(4, 5)),
            path(island_d(128, 132, 86), fill=s.rad([(0, SAND), (1, SAND_D)], 0.4, 0.35, 0.7),
                 stroke=OUT, stroke_width=3, stroke_opacity=0.8),
            path(island_d(128, 132, 68), fill=s.rad([(0, GRASS), (1, GRASS_D)], 0.4, 0.35, 0.7)),
            L.tower(s, "ackack", 128, 132, 118),
            transform="translate(%g %g) scale(%g)" % (128 - 128 * k, 128 - 132 * k, k)))
    s.add(path(L.poly_d(L.star_points(186, 70, 15, 6)), fill=GOLD, stroke=OUT, stroke_width=2,
               stroke_linejoin="round"))
    return s


def main():
    icon().save("assets/icon/isledefence.svg")
    maskable().save("assets/icon/isledefence-maskable.svg")


if __name__ == "__main__":
    main()
