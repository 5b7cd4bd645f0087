"""Battle-scene sheet: tower info pictures, tutorial pieces, info-card bars.

Writes assets/sprites/gamescene/*.svg. Run: python3 tools/art/ui_gamescene.py
"""

import sys

sys.dont_write_bytecode = True
import ui_lib as L  # noqa: E402
from ui_lib import (Svg, g, rect, circle, ellipse, path, poly_d, line, tr, mix,  # noqa: E402
                    OUT, PAN, PAN_D, PAN_DD, GOLD, GOLD_L, GOLD_D, BLUE, BLUE_L, BLUE_D,
                    RED, OLIVE, OLIVE_L, OLIVE_D, FIRE_Y, FIRE_O, ICE_L)

SHEET = "assets/sprites/gamescene/"


def save(s, name):
    s.save(SHEET + name + ".svg")


def tower_picture(kind):
    s = Svg(180, 180)
    s.add(ellipse(90, 92, 80, 80, fill=s.rad([(0, BLUE_L, 0.28), (0.7, BLUE_L, 0.08), (1, BLUE_L, 0.0)])))
    s.add(L.tower(s, kind, 84, 95, 134))
    return s


def speech_bubble():
    # The battle's tutorial wraps its text to the picture's width less 30 and centres it, so the
    # body takes the whole width; the tail leaves the lower left corner, pointing down-left at the
    # commander standing beside the bubble.
    W, H = 460, 240
    s = Svg(W, H)
    R = [22, 22, 22, 6, 0, 6]
    body = L.round_poly_d([(2, 4), (W - 4, 4), (W - 4, H - 20), (72, H - 20), (3, H - 2), (2, H - 52)], R)
    s.add(path(body, fill="#000", opacity=0.4, transform=tr(2, 3), filter=s.blur(1.5)))
    s.add(path(body, fill=s.lin([(0, "#3e4b57"), (0.5, "#2c3640"), (1, "#222a32")]),
               stroke=mix(PAN_D, "#000000", 0.4), stroke_width=2.5))
    s.add(path(L.round_poly_d([(7, 9), (W - 9, 9), (W - 9, H - 25), (70, H - 25), (9, H - 9), (7, H - 54)],
                              [17, 17, 17, 4, 0, 4]),
               fill="none", stroke=GOLD, stroke_width=2, opacity=0.8))
    s.add(rect(16, 14, W - 32, 46, 16, fill="#ffffff", opacity=0.06))
    for x, y in ((W - 18, 19), (W - 18, H - 35)):
        s.add(L.rivet(s, x, y, 3))
    return s


def commander():
    W, H = 220, 290
    s = Svg(W, H)
    skin, skin_l, skin_d = "#e9b68c", "#f6d2b0", "#c68a62"
    uni, uni_l, uni_d = OLIVE, OLIVE_L, OLIVE_D
    sw = 2.6
    o = dict(stroke=OUT, stroke_width=sw, stroke_opacity=0.9, stroke_linejoin="round")
    # body shadow
    torso = "M14 291 L14 250 Q16 196 70 184 L150 184 Q204 196 206 250 L206 291 Z"
    s.add(path(torso, fill="#000", opacity=0.3, transform=tr(4, 0), filter=s.blur(2)))
    s.add(path(torso, fill=s.lin([(0, uni_l), (0.5, uni), (1, uni_d)], 0, 0, 1, 1), **o))
    # lapels and shirt
    s.add(path("M84 184 L110 236 L136 184 Z", fill="#e7e2cf", **o))
    s.add(path("M104 196 L116 196 L120 232 L110 248 L100 232 Z", fill="#5a3a24", **o))
    s.add(path("M72 184 L110 250 L88 291 L60 291 L66 226 L56 200 Z", fill=s.lin([(0, uni_l), (1, uni)], 0, 0, 1, 1),
               **o))
    s.add(path("M148 184 L110 250 L132 291 L160 291 L154 226 L164 200 Z", fill=s.lin([(0, uni), (1, uni_d)], 0, 0, 1, 1),
               **o))
    # collar tabs
    s.add(path("M74 188 L90 210 L80 214 Z", fill=RED, stroke=OUT, stroke_width=1.5))
    s.add(path("M146 188 L130 210 L140 214 Z", fill=RED, stroke=OUT, stroke_width=1.5))
    # epaulettes
    for x0, sx in ((20, 1), (200, -1)):
        d = L.round_poly_d([(x0, 212), (x0 + 44 * sx, 196), (x0 + 48 * sx, 208), (x0 + 6 * sx, 228)], 5)
        s.add(path(d, fill=s.lin([(0, GOLD_L), (1, GOLD_D)]), **o))
        for k in range(4):
            xx = x0 + (10 + k * 9) * sx
            s.add(line(xx, 222 - k * 4.2, xx + 2 * sx, 230 - k * 4.2, stroke=GOLD_D, stroke_width=2))
    # medals
    ribbons = [("#2f7fc1", "#f2c14e"), ("#b8352b", "#ffffff"), ("#4f9a3a", "#f2c14e")]
    for i, (c1, c2) in enumerate(ribbons):
        x = 150 + i * 15 - 8
        s.add(rect(x, 226, 12, 9, fill=c1, stroke=OUT, stroke_width=1.2))
        s.add(rect(x + 4.5, 226, 3, 9, fill=c2))
        s.add(circle(x + 6, 244, 5.5, fill=s.rad([(0, GOLD_L), (1, GOLD_D)], 0.35, 0.3, 0.8), stroke=OUT,
                     stroke_width=1.2))
    s.add(circle(44, 262, 4, fill=s.rad([(0, GOLD_L), (1, GOLD_D)], 0.35, 0.3, 0.8), stroke=OUT, stroke_width=1.2))
    s.add(circle(176, 262, 4, fill=s.rad([(0, GOLD_L), (1, GOLD_D)], 0.35, 0.3, 0.8), stroke=OUT, stroke_width=1.2))
    # neck
    s.add(path("M86 150 L134 150 L136 190 Q110 204 84 190 Z", fill=skin_d, **o))
    # ears
    for cx in (56, 164):
        s.add(ellipse(cx, 118, 11, 16, fill=skin, **o))
        s.add(ellipse(cx, 118, 5, 9, fill=skin_d, opacity=0.7))
    # head
    head = "M58 96 Q58 58 110 56 Q162 58 162 96 L162 124 Q160 170 110 176 Q60 170 58 124 Z"
    s.add(path(head, fill=s.rad([(0, skin_l), (0.55, skin), (1, skin_d)], 0.38, 0.32, 0.75), **o))
    # cheeks
    s.add(ellipse(80, 136, 10, 6, fill="#e98e7a", opacity=0.45))
    s.add(ellipse(140, 136, 10, 6, fill="#e98e7a", opacity=0.45))
    # eyebrows (grey, stern but friendly)
    s.add(path("M72 98 Q86 88 100 96 L99 102 Q86 96 74 104 Z", fill="#8d9499", stroke=OUT, stroke_width=1.5))
    s.add(path("M148 98 Q134 88 120 96 L121 102 Q134 96 146 104 Z", fill="#8d9499", stroke=OUT, stroke_width=1.5))
    # eyes
    for cx in (87, 133):
        s.add(ellipse(cx, 112, 7, 7.5, fill="#ffffff", stroke=OUT, stroke_width=1.6))
        s.add(circle(cx + 1.5, 113, 4, fill="#2a3a48"))
        s.add(circle(cx + 0.2, 111.2, 1.5, fill="#ffffff"))
    # nose
    s.add(path("M110 112 Q104 130 102 134 Q110 140 118 134 Q114 126 110 112 Z", fill=skin_d, opacity=0.9,
               stroke=OUT, stroke_width=1.4, stroke_opacity=0.6))
    # moustache and smile
    s.add(path("M110 140 Q94 136 80 146 Q90 152 104 148 Q110 146 110 144 Q110 146 116 148 Q130 152 140 146 "
               "Q126 136 110 140 Z", fill="#a5acb1", stroke=OUT, stroke_width=1.8))
    s.add(path("M94 156 Q110 166 126 156", fill="none", stroke=OUT, stroke_width=2.4, stroke_linecap="round"))
    # peaked cap
    s.add(path("M50 84 Q52 38 110 30 Q168 38 170 84 Z", fill=s.lin([(0, uni_l), (0.6, uni), (1, uni_d)], 0, 0, 1, 1),
               **o))
    s.add(path("M40 36 Q110 6 180 36 Q176 54 170 62 Q110 44 50 62 Q44 54 40 36 Z",
               fill=s.lin([(0, uni_l), (1, uni)], 0, 0, 0, 1), **o))
    s.add(path("M52 62 Q110 46 168 62 L170 78 Q110 64 50 78 Z", fill="#3a2c1e", **o))
    s.add(path("M56 76 Q110 62 164 76 L168 84 Q110 104 52 84 Z", fill=s.lin([(0, "#3a3f44"), (1, "#15191c")]), **o))
    s.add(path("M70 82 Q110 94 150 82", fill="none", stroke="#ffffff", stroke_width=2, opacity=0.35))
    s.add(path("M54 60 Q110 44 166 60", fill="none", stroke=GOLD, stroke_width=3))
    # badge
    s.add(path(poly_d(L.star_points(110, 44, 14, 6)), fill=s.lin([(0, GOLD_L), (1, GOLD_D)], 0, 0, 1, 1),
               stroke=OUT, stroke_width=1.8))
    s.add(circle(104, 39, 2, fill="#ffffff", opacity=0.9))
    # highlight on the crown
    s.add(path("M60 34 Q96 20 128 21", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.25,
               stroke_linecap="round"))
    return s


def tutorial_arrow():
    s = Svg(84, 52)
    d = L.round_poly_d([(4, 17), (46, 17), (46, 5), (80, 26), (46, 47), (46, 35), (4, 35)], 3)
    s.add(path(d, fill="#000", opacity=0.45, transform=tr(2.5, 3), filter=s.blur(1.5)))
    s.add(path(d, fill=s.lin([(0, "#fff2a8"), (0.45, FIRE_Y), (1, FIRE_O)]), stroke=OUT, stroke_width=2.4,
               stroke_opacity=0.9, stroke_linejoin="round"))
    s.add(path("M8 21 L49 21 L49 13 L70 26", fill="none", stroke="#ffffff", stroke_width=2.4, opacity=0.7,
               stroke_linecap="round", stroke_linejoin="round"))
    return s


def indicator_bg():
    W, H = 292, 30
    s = Svg(W, H)
    s.add(rect(3, 3, W - 6, H - 6, 9, fill=s.lin([(0, "#0f1317"), (1, "#222a31")]),
               stroke=mix(PAN, "#ffffff", 0.15), stroke_width=2))
    s.add(rect(4, 4, W - 8, H - 8, 7, fill="none", stroke=s.lin([(0, "#000", 0.6), (1, "#000", 0.0)]),
               stroke_width=2))
    # faint empty slots
    for i in range(10):
        s.add(rect(7 + i * 28, 8, 24, 14, 3, fill="#ffffff", opacity=0.05))
    return s


def indicator_entity():
    s = Svg(28, 22)
    s.add(rect(2.8, 2.8, 22.4, 16.4, 4, fill=s.lin([(0, "#bfe9ff"), (0.35, BLUE_L), (1, BLUE_D)]),
               stroke=mix(BLUE_D, "#000000", 0.4), stroke_width=1.4))
    s.add(rect(4.5, 4, 19, 5, 2.5, fill="#ffffff", opacity=0.55))
    return s


def main():
    for k in L.TOWER_KINDS:
        save(tower_picture(k), k)
    save(speech_bubble(), "tutorial_cloud")
    save(commander(), "tutorial_general")
    save(tutorial_arrow(), "tutorial_arrow")
    save(indicator_bg(), "indicator_bg")
    save(indicator_entity(), "indicator_entity")


if __name__ == "__main__":
    main()
