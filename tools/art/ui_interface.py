"""Interface sheet: buttons, icons and panels of every screen.

Writes assets/sprites/interface/*.svg. Run: python3 tools/art/ui_interface.py
"""

import math
import sys

sys.dont_write_bytecode = True
import ui_lib as L  # noqa: E402
from ui_lib import (Svg, g, rect, circle, ellipse, path, poly, poly_d, line, tr, num, mix,  # noqa: E402
                    OUT, PAN, PAN_L, PAN_D, PAN_DD, GOLD, GOLD_L, GOLD_D, BLUE, BLUE_L, BLUE_D,
                    BLUE_DD, RED, RED_L, RED_D, ICON, ICON_D, STEEL, STEEL_L, STEEL_D)

SHEET = "assets/sprites/interface/"

GREEN_B, GREEN_BL, GREEN_BD = "#3f8f3a", "#6cbf56", "#25602a"


def save(s, name):
    s.save(SHEET + name + ".svg")


# ---- build menu buttons ------------------------------------------------------
BUILD = 128


def build_button(kind, available):
    s = Svg(BUILD, BUILD)
    body = []
    body.append(L.soft_shadow(s, rect(4, 4, 120, 120, 14), 2, 2, 1.5, 0.45))
    body.append(L.bevel_plate(s, 3, 3, 120, 120, 14, PAN, PAN_L, PAN_D))
    # tower well
    well = s.rad([(0, "#34434f"), (0.7, "#232c35"), (1, "#1a2028")], 0.45, 0.4, 0.7)
    body.append(rect(10, 10, 106, 82, 10, fill=well, stroke=PAN_DD, stroke_width=2))
    inner = s.lin([(0, "#000", 0.55), (0.35, "#000", 0.0), (0.7, "#fff", 0.0), (1, "#fff", 0.16)], 0, 0, 1, 1)
    body.append(rect(11.5, 11.5, 103, 79, 9, fill="none", stroke=inner, stroke_width=2.5))
    if available:
        body.append(rect(10, 10, 106, 82, 10, fill="none", stroke=BLUE_L, stroke_width=2, opacity=0.85))
        body.append(ellipse(63, 56, 42, 30, fill=s.rad([(0, BLUE_L, 0.35), (1, BLUE_L, 0.0)])))
    body.append(L.tower(s, kind, 62, 51, 80))
    # price strip (the game writes the price on it)
    body.append(rect(11, 96, 104, 24, 9, fill="#12171c", stroke=GOLD_D if available else STEEL_D,
                     stroke_width=1.6))
    body.append(rect(13, 98, 100, 9, 5, fill="#ffffff", opacity=0.06))
    body.append(L.coin(s, 26, 108, 8))
    content = "".join(body)
    if available:
        s.add(content)
    else:
        s.add(g(content, filter=s.grey(0.1, 0.72)))
        s.add(rect(3, 3, 120, 120, 14, fill="#1a1f25", opacity=0.18))
    return s


def info_button():
    s = Svg(32, 32)
    s.add(circle(17, 17, 13, fill="#000", opacity=0.4, filter=s.blur(1.0)))
    s.add(L.bevel_disc(s, 16, 16, 13, BLUE, BLUE_L, BLUE_D, edge=BLUE_DD))
    s.add(circle(16, 9.6, 2.6, fill=ICON, stroke=OUT, stroke_width=0.8, stroke_opacity=0.6))
    s.add(path("M13 13.5 L18.4 13.5 L18.4 21.5 L20 21.5 L20 24 L12.4 24 L12.4 21.5 L14 21.5 L14 16 L13 16 Z",
               fill=ICON, stroke=OUT, stroke_width=0.8, stroke_opacity=0.6))
    return s


# ---- tower menu (ring around a tower) -----------------------------------------
RING_B = 84


def ring_button(icon, base=(BLUE, BLUE_L, BLUE_D, BLUE_DD), price=True, grey=False, size=RING_B):
    # `size`: the picture (and so the button's hit box) around the same disc
    s = Svg(size, size)
    c = size / 2
    body = [circle(c + 1.5, c + 1.5, 35, fill="#000", opacity=0.45, filter=s.blur(1.0))]
    body.append(L.bevel_disc(s, c, c, 35, base[0], base[1], base[2], edge=base[3]))
    body.append(circle(c, c, 30.5, fill="none", stroke=GOLD, stroke_width=1.6, opacity=0.7))
    body.append(icon(s, c))
    if price:
        body.append(rect(c - 25, 50, 50, 22, 11, fill="#12171c", opacity=0.85, stroke=GOLD_D, stroke_width=1.2))
    content = "".join(body)
    if grey:
        s.add(g(content, filter=s.grey(0.08, 0.7)))
    else:
        s.add(content)
    return s


def chevrons_up(s, c):
    d = []
    for dy in (0, 11):
        y = 16 + dy
        d.append(poly_d([(c - 15, y + 12), (c, y), (c + 15, y + 12), (c + 15, y + 18), (c, y + 6), (c - 15, y + 18)]))
    fill = s.lin([(0, GOLD_L), (1, GOLD_D)])
    return L.glyph(d, fill=fill, sw=1.8)


def coins_icon(s, c):
    out = L.coin(s, c + 7, 30, 11, 1.0)
    out += L.coin(s, c - 7, 27, 11, 1.0)
    # small arrow: money back
    out += L.glyph([poly_d([(c + 8, 14), (c + 20, 14), (c + 20, 26), (c + 16, 22), (c + 10, 28), (c + 6, 24),
                            (c + 12, 18)])], fill=ICON, sw=1.4, shadow=(1, 1))
    return out


def check_icon(s, c):
    d = poly_d([(c - 19, c - 2), (c - 9, c - 12 + 0), (c - 3, c - 3), (c + 13, c - 20), (c + 22, c - 10),
                (c - 3, c + 15)])
    return L.glyph([d], fill=ICON, sw=2.2, shadow=(2, 2))


def flag_icon(s, c):
    pole = poly_d([(c - 14, 12), (c - 10, 12), (c - 10, 70), (c - 14, 70)])
    cloth = "M%s 14 Q%s 10 %s 16 T%s 18 L%s 38 Q%s 42 %s 36 T%s 36 Z" % tuple(
        num(v) for v in (c - 10, c, c + 8, c + 22, c + 22, c + 14, c + 6, c - 10))
    return (L.glyph([pole], fill=s.lin([(0, STEEL_L), (1, STEEL_D)], 0, 0, 1, 0), sw=1.6) +
            L.glyph([cloth], fill=s.lin([(0, RED_L), (1, RED_D)], 0, 0, 1, 1), sw=1.6))


def undo_icon(s, c):
    # an arrow bending back to the left: the last build or upgrade taken back
    r = 15
    arc = "M%s %s A%s %s 0 1 0 %s %s" % tuple(num(v) for v in (c + r * 0.7, c + r * 0.7 + 4, r, r, c - r, c + 2))
    head = poly_d([(c - r - 9, c - 2), (c - r + 1, c + 11), (c - r + 9, c - 3)])
    return (path(arc, fill="none", stroke="#1b2630", stroke_width=9, stroke_linecap="round", transform=tr(1.5, 1.5),
                 opacity=0.5) +
            path(arc, fill="none", stroke=ICON, stroke_width=6.5, stroke_linecap="round") +
            L.glyph([head], fill=ICON, sw=1.4, shadow=(1.5, 1.5)))


def target_icon(s, c):
    # cross hairs: which creep the tower aims at
    out = circle(c + 1.5, c + 1.5, 15, fill="none", stroke="#1b2630", stroke_width=6, opacity=0.5)
    out += circle(c, c, 15, fill="none", stroke=ICON, stroke_width=4)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        out += line(c + dx * 8, c + dy * 8, c + dx * 23, c + dy * 23, stroke=ICON, stroke_width=4,
                    stroke_linecap="round")
    out += circle(c, c, 4, fill=RED_L, stroke=RED_D, stroke_width=1.2)
    return out


def tower_ring():
    W = 272
    s = Svg(W, W)
    c = W / 2
    ro, ri = 118, 60
    ring = "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % tuple(
        num(v) for v in (c - ro, c, ro, ro, c + ro, c, ro, ro, c - ro, c,
                         c - ri, c, ri, ri, c + ri, c, ri, ri, c - ri, c))
    s.add(path(ring, fill="#0e1216", opacity=0.35, fill_rule="evenodd", transform=tr(3, 4), filter=s.blur(3)))
    fill = s.rad([(0, PAN_D, 0.0), (ri / ro - 0.02, PAN_D, 0.55), (0.8, PAN, 0.62), (1, PAN_D, 0.7)], 0.5, 0.5, 0.5)
    s.add(path(ring, fill=fill, fill_rule="evenodd"))
    s.add(circle(c, c, ro - 1, fill="none", stroke=GOLD, stroke_width=2, opacity=0.85))
    s.add(circle(c, c, ro - 5, fill="none", stroke=PAN_DD, stroke_width=1.5, opacity=0.7))
    s.add(circle(c, c, ri + 1, fill="none", stroke=GOLD, stroke_width=1.5, opacity=0.7))
    # tick marks
    for i in range(24):
        a = math.radians(i * 15 + 7.5)
        r1, r2 = ro - 10, ro - 16 if i % 2 else ro - 20
        s.add(line(c + r1 * math.cos(a), c + r1 * math.sin(a), c + r2 * math.cos(a), c + r2 * math.sin(a),
                   stroke=STEEL_L, stroke_width=1.6, opacity=0.55))
    # sockets for the upgrade (top) and sell (bottom) buttons
    for dx, dy in ((0, -92), (0, 92)):
        s.add(circle(c + dx, c + dy, 41, fill="#0e1216", opacity=0.45))
        s.add(circle(c + dx, c + dy, 41, fill="none", stroke=GOLD_D, stroke_width=1.5, opacity=0.7))
    # small gold arrow heads at the sides
    for sx in (-1, 1):
        x = c + sx * (ro - 30)
        s.add(path(poly_d([(x - 6 * sx, c - 10), (x + 5 * sx, c), (x - 6 * sx, c + 10)], False), fill="none",
                   stroke=GOLD, stroke_width=3, stroke_linecap="round", stroke_linejoin="round", opacity=0.7))
    return s


# ---- battle top buttons --------------------------------------------------------
TOP = 80


def top_button(glyph_fn, pressed):
    s = Svg(TOP, TOP)
    if not pressed:
        s.add(L.soft_shadow(s, rect(4, 4, 70, 70, 12), 1.5, 2, 1.1, 0.45))
        s.add(L.bevel_plate(s, 4, 4, 70, 70, 12, PAN, PAN_L, PAN_D))
        s.add(rect(9, 9, 60, 60, 9, fill="none", stroke=GOLD_D, stroke_width=1.4, opacity=0.8))
        s.add(glyph_fn(s, 39, 39, ICON, True))
    else:
        s.add(L.bevel_plate(s, 4, 4, 70, 70, 12, PAN, PAN_L, PAN_D, pressed=True))
        s.add(rect(9, 9, 60, 60, 9, fill="none", stroke=GOLD_D, stroke_width=1.4, opacity=0.5))
        s.add(glyph_fn(s, 40.5, 40.5, ICON_D, False))
    return s


def gear_d(cx, cy, ro, ri, hole, teeth=8):
    p = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        w = math.pi / teeth
        for a, r in ((a0 - w * 0.55, ri), (a0 - w * 0.35, ro), (a0 + w * 0.35, ro), (a0 + w * 0.55, ri)):
            p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = poly_d(p)
    d += " M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % tuple(
        num(v) for v in (cx - hole, cy, hole, hole, cx + hole, cy, hole, hole, cx - hole, cy))
    return d


def g_settings(s, cx, cy, col, shadow):
    d = gear_d(cx, cy, 23, 16, 7.5)
    return path(d, fill="#000", opacity=0.45 if shadow else 0, transform=tr(2, 2)) + \
        path(d, fill=col, fill_rule="evenodd", stroke=OUT, stroke_width=2, stroke_opacity=0.85)


def g_pause(s, cx, cy, col, shadow):
    d = [L.round_poly_d([(cx - 15, cy - 19), (cx - 5, cy - 19), (cx - 5, cy + 19), (cx - 15, cy + 19)], 2.5),
         L.round_poly_d([(cx + 5, cy - 19), (cx + 15, cy - 19), (cx + 15, cy + 19), (cx + 5, cy + 19)], 2.5)]
    return L.glyph(d, fill=col, shadow=(2, 2) if shadow else None)


def g_fast(s, cx, cy, col, shadow):
    d = [L.round_poly_d([(cx - 22, cy - 17), (cx - 1, cy), (cx - 22, cy + 17)], 3),
         L.round_poly_d([(cx - 2, cy - 17), (cx + 19, cy), (cx - 2, cy + 17)], 3),
         L.round_poly_d([(cx + 18, cy - 17), (cx + 24, cy - 17), (cx + 24, cy + 17), (cx + 18, cy + 17)], 1.5)]
    return L.glyph(d, fill=col, shadow=(2, 2) if shadow else None)


def g_fast3(s, cx, cy, col, shadow):
    # three arrow heads: the third speed
    d = [L.round_poly_d([(cx + x - 9, cy - 15), (cx + x + 7, cy), (cx + x - 9, cy + 15)], 2.5) for x in (-15, 0, 15)]
    return L.glyph(d, fill=col, shadow=(2, 2) if shadow else None)


def g_normal(s, cx, cy, col, shadow):
    d = [L.round_poly_d([(cx - 12, cy - 19), (cx + 16, cy), (cx - 12, cy + 19)], 3.5)]
    return L.glyph(d, fill=col, shadow=(2, 2) if shadow else None)


# ---- score panel -----------------------------------------------------------------

def infomain():
    # Wide enough for "Wave 15/15" (the wave text is centred at x = 350) in every language.
    W, H = 480, 68
    s = Svg(W, H)
    # bar
    bar = "M40 9 L449 9 A25 25 0 0 1 449 59 L40 59 Z"
    s.add(g(path(bar), fill="#000", opacity=0.45, filter=s.blur(1.2), transform=tr(1.5, 2)))
    s.add(path(bar, fill=s.lin([(0, PAN_L), (0.5, PAN), (1, mix(PAN, PAN_D, 0.6))]),
               stroke=mix(PAN_D, "#000", 0.35), stroke_width=2))
    s.add(path("M42 12 L449 12 A22 22 0 0 1 470 30 L42 30 Z", fill="#ffffff", opacity=0.07))
    # inset groove for the values
    groove = "M66 18 L443 18 A16 16 0 0 1 443 50 L66 50 Z"
    s.add(path(groove, fill="#161b21", opacity=0.7))
    s.add(path(groove, fill="none", stroke=s.lin([(0, "#000", 0.6), (1, "#fff", 0.15)], 0, 0, 0, 1),
               stroke_width=1.6))
    s.add(line(70, 9.8, 447, 9.8, stroke=GOLD, stroke_width=1.4, opacity=0.55))
    s.add(line(70, 58.2, 447, 58.2, stroke=GOLD_D, stroke_width=1.4, opacity=0.45))
    # medallion behind the heart (the heart icon is centred at (41, 35))
    s.add(circle(42, 36, 28, fill="#000", opacity=0.4, filter=s.blur(0.8)))
    s.add(L.bevel_disc(s, 41, 35, 28, PAN, PAN_L, PAN_D))
    s.add(circle(41, 35, 24, fill="none", stroke=GOLD, stroke_width=2.2))
    s.add(circle(41, 35, 21.5, fill=s.rad([(0, "#3a2328"), (1, "#1a1216")], 0.45, 0.4, 0.7)))
    s.add(L.rivet(s, 458, 34, 2.6))
    return s


def shadow128():
    s = Svg(128, 64)
    s.add(rect(24, 18, 80, 28, 14, fill="#000", opacity=0.6, filter=s.blur(6)))
    return s


def heart_d(cx, cy, w, h):
    x0, y0 = cx - w / 2, cy - h / 2
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
        num(v) for v in (
            cx, y0 + h * 0.98,
            cx - w * 0.12, y0 + h * 0.82, x0, y0 + h * 0.62, x0, y0 + h * 0.32,
            x0, y0 + h * 0.02, cx - w * 0.08, y0 - h * 0.04, cx, y0 + h * 0.22,
            cx + w * 0.08, y0 - h * 0.04, x0 + w, y0 + h * 0.02, x0 + w, y0 + h * 0.32,
            x0 + w, y0 + h * 0.62, cx + w * 0.12, y0 + h * 0.82, cx, y0 + h * 0.98)))


def heart():
    s = Svg(46, 42)
    d = heart_d(23, 21, 38, 34)
    s.add(path(d, fill="#000", opacity=0.45, transform=tr(2, 2), filter=s.blur(1)))
    s.add(path(d, fill=s.rad([(0, "#ff8a7a"), (0.5, "#e0392c"), (1, RED_D)], 0.35, 0.3, 0.8),
               stroke=OUT, stroke_width=2, stroke_opacity=0.85))
    s.add(path("M11 12 C13 8 18 8 20 12", fill="none", stroke="#ffd2cb", stroke_width=3, stroke_linecap="round",
               opacity=0.9))
    s.add(circle(12.5, 17, 1.6, fill="#ffffff", opacity=0.9))
    return s


def cardiogram():
    s = Svg(46, 24)
    d = "M5 12 L13 12 L15.5 9 L18 12 L21 12 L24 5 L28 19 L31 10 L33 12 L41 12"
    s.add(path(d, fill="none", stroke=OUT, stroke_width=5, stroke_linejoin="round", stroke_linecap="round",
               opacity=0.8))
    s.add(path(d, fill="none", stroke="#b6ff9a", stroke_width=2.6, stroke_linejoin="round",
               stroke_linecap="round"))
    s.add(path(d, fill="none", stroke="#ffffff", stroke_width=1, stroke_linejoin="round", stroke_linecap="round",
               opacity=0.8))
    return s


def wavearrow():
    s = Svg(40, 40)
    d = L.round_poly_d([(4, 14), (19, 14), (19, 5), (36, 20), (19, 35), (19, 26), (4, 26)], 2)
    s.add(path(d, fill="#000", opacity=0.45, transform=tr(2, 2), filter=s.blur(1)))
    s.add(path(d, fill=s.lin([(0, "#ff7a62"), (0.5, "#d8402f"), (1, RED_D)], 0, 0, 0, 1),
               stroke=OUT, stroke_width=2, stroke_opacity=0.85, stroke_linejoin="round"))
    s.add(path("M7 16.5 L21 16.5 L21 10 L31 19", fill="none", stroke="#ffc2b5", stroke_width=2,
               stroke_linecap="round", stroke_linejoin="round", opacity=0.85))
    return s


def cartridge():
    s = Svg(40, 20)
    case = L.round_poly_d([(6, 4.5), (26, 4.5), (26, 15.5), (6, 15.5)], 1.5)
    rim = L.round_poly_d([(3.5, 3.5), (7, 3.5), (7, 16.5), (3.5, 16.5)], 1)
    head = "M26 5 L30 5 Q36.5 6 37 10 Q36.5 14 30 15 L26 15 Z"
    for d in (case, rim, head):
        s.add(path(d, fill="#000", opacity=0.35, transform=tr(1, 1.2)))
    brass = s.lin([(0, "#fff0b0"), (0.35, "#e8b84a"), (0.8, "#a8741e"), (1, "#7a5214")])
    s.add(path(case, fill=brass, stroke=OUT, stroke_width=1.4, stroke_opacity=0.85))
    s.add(path(rim, fill=s.lin([(0, "#f5d27a"), (1, "#8a5e18")]), stroke=OUT, stroke_width=1.2,
               stroke_opacity=0.85))
    s.add(path(head, fill=s.lin([(0, "#e8fbff"), (0.4, "#7fd3f5"), (1, "#1f5e93")]), stroke=OUT,
               stroke_width=1.4, stroke_opacity=0.85))
    s.add(line(9, 7.2, 24, 7.2, stroke="#ffffff", stroke_width=1.3, opacity=0.7, stroke_linecap="round"))
    s.add(line(22, 5.5, 22, 14.5, stroke="#7a5214", stroke_width=1, opacity=0.6))
    s.add(ellipse(31, 8, 2.6, 1.2, fill="#ffffff", opacity=0.9))
    return s


COIN_FRAMES = 8   # half a turn: face on, edge on, face on again (both faces look alike)


def money_frame(squeeze, size=36, r=14, edge_side=1):
    s = Svg(size, size)
    c = size / 2
    s.add(ellipse(c + 1.2, c + 1.4, max(r * squeeze, 1.5) + 0.3, r, fill="#000", opacity=0.4))
    s.add(L.coin(s, c, c, r, squeeze, edge_side=edge_side))
    return s


def route_marker(base, light, dark, core):
    # A double chevron pointing along +x: the game turns each marker to the way the route runs.
    s = Svg(36, 28)
    arms = [poly_d([(x, 5), (x + 9, 14), (x, 23), (x - 5.5, 23), (x + 3.5, 14), (x - 5.5, 5)])
            for x in (12, 23)]
    # a soft dark halo so the chevrons read on sand and snow as well as on grass
    for d in arms:
        s.add(path(d, fill="none", stroke="#000", stroke_width=4, stroke_linejoin="round", opacity=0.22,
                   filter=s.blur(1.2)))
    for d in arms:
        s.add(path(d, fill="#000", opacity=0.35, transform=tr(1.2, 1.5)))
    fill = s.lin([(0, core), (0.45, light), (1, base)], 0, 0, 0.6, 1)
    for i, d in enumerate(arms):
        s.add(path(d, fill=fill, stroke=OUT, stroke_width=1.6, stroke_opacity=0.85, stroke_linejoin="round",
                   opacity=0.8 if i == 0 else 1.0))
    # lit upper edges
    for x in (12, 23):
        s.add(line(x - 3.6, 6.4, x + 5.4, 14.6 - 1.2, stroke="#ffffff", stroke_width=1.1, opacity=0.55,
                   stroke_linecap="round"))
    s.add(line(24.5, 18, 28, 14.6, stroke=dark, stroke_width=1.0, opacity=0.6, stroke_linecap="round"))
    return s


# ---- shared text buttons -----------------------------------------------------------
TB_W, TB_H = 232, 72


def text_button(pressed):
    s = Svg(TB_W, TB_H)
    x, y, w, h, r = 6, 5, TB_W - 12, TB_H - 12, 18
    if not pressed:
        s.add(L.soft_shadow(s, rect(x, y, w, h, r), 1.5, 2, 1.0, 0.45))
    s.add(L.bevel_plate(s, x, y, w, h, r, BLUE, BLUE_L, BLUE_D, edge=BLUE_DD, pressed=pressed))
    s.add(rect(x + 6, y + 6, w - 12, h - 12, r - 6, fill="none", stroke=GOLD if not pressed else GOLD_D,
               stroke_width=1.6, opacity=0.75 if not pressed else 0.5))
    if not pressed:
        s.add(rect(x + 9, y + 8, w - 18, h / 2 - 8, 10, fill="#ffffff", opacity=0.12))
    for cx in (x + 15, x + w - 15):
        s.add(L.rivet(s, cx + (1 if pressed else 0), TB_H / 2 + (1 if pressed else 0), 2.6))
    if pressed:
        s.add(rect(x, y, w, h, r, fill="#000", opacity=0.12))
    return s


def close_button():
    s = Svg(70, 70)
    s.add(circle(37, 38, 30, fill="#000", opacity=0.45, filter=s.blur(1.8)))
    s.add(L.bevel_disc(s, 35, 35, 30, RED, RED_L, RED_D, edge="#4a1410"))
    s.add(circle(35, 35, 25.5, fill="none", stroke=GOLD, stroke_width=1.6, opacity=0.7))
    arm = L.round_poly_d([(-4.5, -15), (4.5, -15), (4.5, 15), (-4.5, 15)], 2)
    d1 = path(arm, transform="translate(35 35) rotate(45)")
    d2 = path(arm, transform="translate(35 35) rotate(-45)")
    s.add(g(d1, d2, fill="#000", opacity=0.45, transform=tr(2, 2)))
    s.add(g(d1, d2, fill=ICON, stroke=OUT, stroke_width=1.8, stroke_opacity=0.85))
    s.add(g(path(arm, transform="translate(35 35) rotate(45)"), fill=ICON))
    return s


def scroll_button(direction, state):
    s = Svg(76, 76)
    c = 38
    pressed = state == "selected"
    body = []
    if not pressed:
        body.append(circle(c + 2, c + 3, 33, fill="#000", opacity=0.45, filter=s.blur(1.8)))
    body.append(L.bevel_disc(s, c, c, 33, BLUE, BLUE_L, BLUE_D, edge=BLUE_DD, pressed=pressed))
    body.append(circle(c, c, 28, fill="none", stroke=GOLD if not pressed else GOLD_D, stroke_width=1.6,
                       opacity=0.75))
    sx = 1 if direction == "right" else -1
    o = 1.5 if pressed else 0
    p = [(c - 6 * sx, c - 17), (c + 14 * sx, c), (c - 6 * sx, c + 17), (c - 6 * sx, c + 8),
         (c - 16 * sx, c + 8), (c - 16 * sx, c - 8), (c - 6 * sx, c - 8)]
    p = [(x + o, y + o) for x, y in p]
    body.append(L.glyph([L.round_poly_d(p, 2)], fill=ICON if not pressed else ICON_D,
                        shadow=None if pressed else (2, 2)))
    content = "".join(body)
    if state == "disabled":
        s.add(g(content, filter=s.grey(0.05, 0.75), opacity=0.75))
    else:
        s.add(content)
    return s


def audio_button(kind, on, pressed):
    s = Svg(68, 68)
    c = 34
    o = 1.5 if pressed else 0
    if not pressed:
        s.add(circle(c + 1.5, c + 2, 27.5, fill="#000", opacity=0.45, filter=s.blur(1.0)))
    s.add(L.bevel_disc(s, c, c, 27.5, BLUE, BLUE_L, BLUE_D, edge=BLUE_DD, pressed=pressed))
    s.add(circle(c, c, 23.5, fill="none", stroke=GOLD if not pressed else GOLD_D, stroke_width=1.5,
                 opacity=0.75))
    col = ICON if not pressed else ICON_D
    sh = None if pressed else (2, 2)
    cx, cy = c + o, c + o
    if kind == "sound":
        spk = L.round_poly_d([(cx - 16, cy - 6), (cx - 9, cy - 6), (cx + 1, cy - 15), (cx + 1, cy + 15),
                              (cx - 9, cy + 6), (cx - 16, cy + 6)], 1.5)
        s.add(L.glyph([spk], fill=col, shadow=sh))
        if on:
            for r, w in ((8, 3.2), (14, 3.2)):
                a = "M%s %s A%s %s 0 0 1 %s %s" % tuple(num(v) for v in (
                    cx + 3 + r * math.cos(math.radians(-45)), cy + r * math.sin(math.radians(-45)), r, r,
                    cx + 3 + r * math.cos(math.radians(45)), cy + r * math.sin(math.radians(45))))
                if sh:
                    s.add(path(a, fill="none", stroke="#000", stroke_width=w + 2, opacity=0.45,
                               transform=tr(2, 2), stroke_linecap="round"))
                s.add(path(a, fill="none", stroke=OUT, stroke_width=w + 2, stroke_linecap="round", opacity=0.85))
                s.add(path(a, fill="none", stroke=col, stroke_width=w, stroke_linecap="round"))
    else:
        note = ("M%s %s L%s %s L%s %s L%s %s L%s %s" % tuple(num(v) for v in (
            cx - 6, cy + 9, cx - 6, cy - 13, cx + 14, cy - 17, cx + 14, cy + 5, cx + 10, cy + 5)))
        heads = []
        for hx, hy in ((cx - 11, cy + 10), (cx + 9, cy + 6)):
            heads.append("M%s %s A6.5 5 -20 1 0 %s %s A6.5 5 -20 1 0 %s %s Z" % (
                num(hx - 6.5), num(hy), num(hx + 6.5), num(hy), num(hx - 6.5), num(hy)))
        stems = [poly_d([(cx - 7, cy + 9), (cx - 7, cy - 13), (cx + 15, cy - 18), (cx + 15, cy + 6),
                         (cx + 11.5, cy + 6), (cx + 11.5, cy - 8), (cx - 3.5, cy - 5), (cx - 3.5, cy + 9)])]
        s.add(L.glyph(stems + heads, fill=col, shadow=sh))
        del note
    if not on:
        sl = "M%s %s L%s %s" % (num(cx - 17), num(cy + 17), num(cx + 17), num(cy - 17))
        s.add(path(sl, stroke=OUT, stroke_width=9, stroke_linecap="round", opacity=0.85))
        s.add(path(sl, stroke="#e8402f" if not pressed else "#b8352b", stroke_width=5.5, stroke_linecap="round"))
    return s


STAR_COL = {
    1: ("#e0a070", "#b8703a", "#7a4420"),   # bronze
    2: ("#f4f8fa", "#b7c2ca", "#6e7a84"),   # silver
    3: ("#fff0a0", "#f2c14e", "#b8862a"),   # gold
}


def star(n):
    s = Svg(76, 74)
    cx, cy = 38, 39.5
    pts_ = L.star_points(cx, cy, 35, 15)
    light, base, dark = STAR_COL[n]
    d = poly_d(pts_)
    s.add(path(d, fill="#000", opacity=0.45, transform=tr(2.5, 3), filter=s.blur(1.5)))
    s.add(path(d, fill=base, stroke=OUT, stroke_width=2.2, stroke_opacity=0.85, stroke_linejoin="round"))
    # facets lit from the upper left
    lx, ly = -0.7071, -0.7071
    for i in range(10):
        a, b = pts_[i], pts_[(i + 1) % 10]
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        ln = math.hypot(mx, my)
        # facet normal leans towards the outer edge of the facet
        nx, ny = mx / ln, my / ln
        t = nx * lx + ny * ly
        col = mix(base, light, min(1, t * 1.2)) if t > 0 else mix(base, dark, min(1, -t * 1.1))
        s.add(poly([(cx, cy), a, b], fill=col))
    s.add(path(d, fill="none", stroke=OUT, stroke_width=2.2, stroke_opacity=0.85, stroke_linejoin="round"))
    s.add(circle(cx - 9, cy - 11, 2.4, fill="#ffffff", opacity=0.85))
    return s


def play_button(pressed):
    W, H = 300, 120
    s = Svg(W, H)
    x, y, w, h, r = 8, 7, W - 20, H - 16, 50
    if not pressed:
        s.add(L.soft_shadow(s, rect(x, y, w, h, r), 2, 3, 1.5, 0.5))
    # gold frame
    s.add(rect(x, y, w, h, r, fill=s.lin([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)]),
               stroke=mix(GOLD_D, "#000", 0.5), stroke_width=2))
    s.add(L.bevel_plate(s, x + 7, y + 7, w - 14, h - 14, r - 7, BLUE, BLUE_L, BLUE_D, edge=BLUE_DD,
                        pressed=pressed))
    if not pressed:
        s.add(rect(x + 18, y + 13, w - 36, h / 2 - 14, 22, fill="#ffffff", opacity=0.16))
    o = 2 if pressed else 0
    cx, cy = W / 2 + 6 + o, H / 2 + o
    tri = L.round_poly_d([(cx - 22, cy - 30), (cx + 30, cy), (cx - 22, cy + 30)], 6)
    s.add(L.glyph([tri], fill=s.lin([(0, "#ffffff"), (1, "#cfdbe3")]) if not pressed else ICON_D, sw=2.6,
                  shadow=None if pressed else (3, 3)))
    # chevrons either side
    for sx in (-1, 1):
        for k in range(2):
            bx = W / 2 + sx * (70 + k * 22) + o
            ch = [(bx - 6 * sx, cy - 14), (bx + 4 * sx, cy), (bx - 6 * sx, cy + 14)]
            if sx < 0:
                ch = [(bx - 6, cy - 14), (bx + 4, cy), (bx - 6, cy + 14)]
            s.add(path(poly_d(ch, False), fill="none", stroke=GOLD_L if not pressed else GOLD_D,
                       stroke_width=5, stroke_linecap="round", stroke_linejoin="round",
                       opacity=0.85 - k * 0.35))
    if pressed:
        s.add(rect(x + 7, y + 7, w - 14, h - 14, r - 7, fill="#000", opacity=0.1))
    return s


def main():
    for k in L.TOWER_KINDS:
        save(build_button(k, True), k)
        save(build_button(k, False), k + "_un")
    save(info_button(), "button_info")

    save(ring_button(chevrons_up), "upgrade")
    save(ring_button(chevrons_up, grey=True), "upgrade2")
    save(ring_button(coins_icon, base=(PAN, PAN_L, PAN_D, PAN_DD)), "sell")
    save(ring_button(check_icon, base=(GREEN_B, GREEN_BL, GREEN_BD, "#173f1b"), price=False), "sell2")
    save(tower_ring(), "menutowerbg")
    save(ring_button(flag_icon, base=(PAN, PAN_L, PAN_D, PAN_DD), price=False), "flag")
    # the ring's side buttons: a hit box a finger finds on a phone
    save(ring_button(undo_icon, base=(PAN, PAN_L, PAN_D, PAN_DD), price=False, size=92), "undo")
    save(ring_button(target_icon, base=(PAN, PAN_L, PAN_D, PAN_DD), price=False, size=92), "target")

    for name, fn in (("settings", g_settings), ("pause", g_pause), ("ratefast", g_fast),
                     ("ratefast3", g_fast3), ("ratenormal", g_normal)):
        save(top_button(fn, False), name + "0")
        save(top_button(fn, True), name + "1")

    save(infomain(), "infomain")
    save(shadow128(), "shadow128x64")
    save(heart(), "heart")
    save(cardiogram(), "heart2")
    save(wavearrow(), "wavearrow")
    save(cartridge(), "cartridge")
    for i in range(COIN_FRAMES):
        turn = math.cos(math.pi * i / COIN_FRAMES)
        save(money_frame(max(abs(turn), 0.08), edge_side=1 if turn >= 0 else -1), "money%d" % (i + 1))
    save(money_frame(1.0, 34, 13), "money")
    save(route_marker("#d9791a", "#ffb23a", "#8a4a10", "#ffe9a8"), "route_marker_yellow")
    save(route_marker(BLUE, BLUE_L, BLUE_DD, "#e0f3ff"), "route_marker_blue")

    save(text_button(False), "button_normal")
    save(text_button(True), "button_selected2")
    save(close_button(), "button_close")
    for d in ("left", "right"):
        for st in ("normal", "selected", "disabled"):
            save(scroll_button(d, st), "button_%s_%s" % (d, st))
    for kind in ("sound", "music"):
        for on in (True, False):
            base = "but_%s_%s" % (kind, "on" if on else "off")
            save(audio_button(kind, on, False), base)
            save(audio_button(kind, on, True), base + "_selected")
    for n in (1, 2, 3):
        save(star(n), "star_%d" % n)
    save(play_button(False), "button_main_play_normal")
    save(play_button(True), "button_main_play_selected")


if __name__ == "__main__":
    main()
