"""Drawing kit shared by the interface art generators (ui_*.py).

Running this file does nothing; the generators import it. Everything is
deterministic: numbers are printed with fixed precision, ids are handed out in
drawing order and random numbers come from seeded generators, so a second run
writes the same bytes.
"""

import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import tower_catalogue  # noqa: E402

# ---- palette (assets/STYLE.md) -------------------------------------------
OUT = "#1d2327"
PAN, PAN_L, PAN_D = "#3b4652", "#56646f", "#262d35"
PAN_DD = "#1a1f25"
GOLD, GOLD_L, GOLD_D = "#f2c14e", "#ffe08a", "#b8862a"
STEEL, STEEL_L, STEEL_D = "#7b8690", "#a9b3bb", "#4a535b"
BLUE, BLUE_L, BLUE_D, BLUE_DD = "#2f7fc1", "#5fa8e0", "#1f5e93", "#17466e"
RED, RED_L, RED_D = "#b8352b", "#dd5a45", "#7e221b"
GREEN, GREEN_L, GREEN_D = "#4f9a3a", "#7cc25a", "#2f6a22"
OLIVE, OLIVE_L, OLIVE_D = "#5d6b3a", "#7f8f4f", "#3d4727"
SAND, SAND_D = "#c9b27a", "#a08850"
GRASS, GRASS_D = "#6f9a3a", "#4f7a2a"
WATER, WATER_L = "#2b6f9e", "#4f9fd0"
ROAD = "#b59a6a"
FIRE_Y, FIRE_O, FIRE_R = "#ffd34d", "#ff8a1f", "#d8361b"
ICE_L, ICE = "#bfe9ff", "#6cc3f0"
ELEC, WHITE = "#9fe8ff", "#ffffff"
COPPER, COPPER_L, COPPER_D = "#c07a3a", "#e8a868", "#7e4620"
ICON = "#eef2f4"      # light glyph colour on plates
ICON_D = "#b9c3ca"


def num(v):
    """Compact fixed-precision number text."""
    s = "%.2f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def _val(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return num(v)
    return str(v)


def el(tag, *children, **attrs):
    """One SVG element. Keyword names: trailing '_' dropped, '_' -> '-'."""
    a = "".join(' %s="%s"' % (k.rstrip("_").replace("_", "-"), _val(v))
                for k, v in attrs.items() if v is not None)
    inner = "".join(c for c in children if c)
    if inner:
        return "<%s%s>%s</%s>" % (tag, a, inner, tag)
    return "<%s%s/>" % (tag, a)


def g(*children, **attrs):
    return el("g", *children, **attrs)


def rect(x, y, w, h, r=0, **a):
    if r:
        return el("rect", x=x, y=y, width=w, height=h, rx=r, ry=r, **a)
    return el("rect", x=x, y=y, width=w, height=h, **a)


def circle(cx, cy, r, **a):
    return el("circle", cx=cx, cy=cy, r=r, **a)


def ellipse(cx, cy, rx, ry, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)


def path(d, **a):
    return el("path", d=d, **a)


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


def poly_d(points, close=True):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + (" Z" if close else "")


def poly(points, **a):
    return path(poly_d(points), **a)


def line(x1, y1, x2, y2, **a):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **a)


def tr(x=0, y=0, r=None, s=None):
    t = []
    if x or y:
        t.append("translate(%s %s)" % (num(x), num(y)))
    if r:
        t.append("rotate(%s)" % num(r))
    if s is not None and s != 1:
        if isinstance(s, tuple):
            t.append("scale(%s %s)" % (num(s[0]), num(s[1])))
        else:
            t.append("scale(%s)" % num(s))
    return " ".join(t) or None


def rot(p, deg, c=(0.0, 0.0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a),
            c[1] + x * math.sin(a) + y * math.cos(a))


def star_points(cx, cy, ro, ri, n=5, start=-90):
    p = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(start + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def round_poly_d(points, r):
    """Closed polygon with corners rounded by radius r (quadratic joins)."""
    n = len(points)
    rs = list(r) if isinstance(r, (list, tuple)) else [r] * n
    d = []
    for i in range(n):
        r = rs[i]
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        k1 = min(r, l1 / 2) / l1 if r else 0.0
        k2 = min(r, l2 / 2) / l2 if r else 0.0
        a = (p1[0] + v1[0] * k1, p1[1] + v1[1] * k1)
        b = (p1[0] + v2[0] * k2, p1[1] + v2[1] * k2)
        d.append(("M" if i == 0 else "L") + "%s %s Q%s %s %s %s" % (
            num(a[0]), num(a[1]), num(p1[0]), num(p1[1]), num(b[0]), num(b[1])))
    return " ".join(d) + " Z"


def hexc(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(c1, c2, t):
    a, b = hexc(c1), hexc(c2)
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Svg:
    def __init__(self, w, h, opaque=False):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self.nid = 0
        self.cache = {}
        self.opaque = opaque

    def uid(self, prefix):
        self.nid += 1
        return "%s%d" % (prefix, self.nid)

    def add(self, *items):
        for s in items:
            if s:
                self.body.append(s)

    def _def(self, key, make):
        if key in self.cache:
            return self.cache[key]
        ref = make()
        self.cache[key] = ref
        return ref

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            o, c = s[0], s[1]
            a = s[2] if len(s) > 2 else 1.0
            out.append(el("stop", offset=o, stop_color=c,
                          stop_opacity=(a if a < 1 else None)))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        key = ("lin", tuple(tuple(s) for s in stops), x1, y1, x2, y2, user)

        def make():
            gid = self.uid("l")
            self.defs.append(el("linearGradient", self._stops(stops), id=gid,
                                x1=x1, y1=y1, x2=x2, y2=y2,
                                gradientUnits=("userSpaceOnUse" if user else None)))
            return "url(#%s)" % gid
        return self._def(key, make)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        key = ("rad", tuple(tuple(s) for s in stops), cx, cy, r, fx, fy, user)

        def make():
            gid = self.uid("r")
            self.defs.append(el("radialGradient", self._stops(stops), id=gid,
                                cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                                gradientUnits=("userSpaceOnUse" if user else None)))
            return "url(#%s)" % gid
        return self._def(key, make)

    def blur(self, sd):
        key = ("blur", sd)

        def make():
            fid = self.uid("f")
            self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=sd),
                                id=fid, x="-50%", y="-50%", width="200%", height="200%"))
            return "url(#%s)" % fid
        return self._def(key, make)

    def grey(self, sat=0.12, bright=0.78):
        """Colour matrix filter: desaturate and darken (unavailable looks)."""
        key = ("grey", sat, bright)

        def make():
            fid = self.uid("f")
            s = sat
            # luminance weights
            lr, lg, lb = 0.2126, 0.7152, 0.0722
            m = [
                lr + (1 - lr) * s, lg - lg * s, lb - lb * s,
                lr - lr * s, lg + (1 - lg) * s, lb - lb * s,
                lr - lr * s, lg - lg * s, lb + (1 - lb) * s,
            ]
            m = [v * bright for v in m]
            vals = "%s %s %s 0 0 %s %s %s 0 0 %s %s %s 0 0 0 0 0 1 0" % tuple("%.4f" % v for v in m)
            self.defs.append(el("filter", el("feColorMatrix", type="matrix", values=vals),
                                id=fid, filterUnits="userSpaceOnUse",
                                x=-10, y=-10, width=self.w + 20, height=self.h + 20))
            return "url(#%s)" % fid
        return self._def(key, make)

    def clip(self, *shapes):
        cid = self.uid("c")
        self.defs.append(el("clipPath", *shapes, id=cid))
        return "url(#%s)" % cid

    def render(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.w, self.h, self.w, self.h)
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"

    def save(self, rel):
        full = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        data = self.render()
        with open(full, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(data)
        return full


# ---- common interface pieces ------------------------------------------------

def soft_shadow(s, shape, dx=3, dy=4, sd=2.5, op=0.4):
    """A blurred dark copy of a shape, offset down-right (the light is upper left)."""
    return g(shape, fill="#000", opacity=op, filter=s.blur(sd), transform=tr(dx, dy))


def bevel_plate(s, x, y, w, h, r, base, light, dark, edge=None, pressed=False, sw=2.0):
    """A flat panel seen face on: vertical gradient, darker outline of its own
    colour, a lit upper-left bevel and a shaded lower-right bevel."""
    edge = edge or mix(dark, "#000000", 0.35)
    out = []
    if pressed:
        fill = s.lin([(0, mix(dark, "#000000", 0.15)), (0.45, dark), (1, mix(base, dark, 0.4))])
        bev = s.lin([(0, "#000", 0.45), (0.5, "#000", 0.0), (1, light, 0.35)], 0, 0, 1, 1)
    else:
        fill = s.lin([(0, light), (0.5, base), (1, mix(base, dark, 0.55))])
        bev = s.lin([(0, "#ffffff", 0.55), (0.45, "#ffffff", 0.0), (0.6, "#000", 0.0), (1, "#000", 0.4)], 0, 0, 1, 1)
    out.append(rect(x, y, w, h, r, fill=fill, stroke=edge, stroke_width=sw))
    ins = sw / 2 + 1.2
    out.append(rect(x + ins, y + ins, w - 2 * ins, h - 2 * ins, max(0, r - ins),
                    fill="none", stroke=bev, stroke_width=2.2))
    return "".join(out)


def bevel_disc(s, cx, cy, rr, base, light, dark, edge=None, pressed=False, sw=2.0):
    edge = edge or mix(dark, "#000000", 0.35)
    if pressed:
        fill = s.rad([(0, mix(base, dark, 0.5)), (1, mix(dark, "#000000", 0.2))], 0.6, 0.6, 0.7)
        bev = s.lin([(0, "#000", 0.45), (0.5, "#000", 0.0), (1, light, 0.35)], 0, 0, 1, 1)
    else:
        fill = s.rad([(0, light), (0.55, base), (1, mix(base, dark, 0.6))], 0.38, 0.32, 0.75)
        bev = s.lin([(0, "#ffffff", 0.6), (0.45, "#ffffff", 0.0), (0.6, "#000", 0.0), (1, "#000", 0.4)], 0, 0, 1, 1)
    return (circle(cx, cy, rr, fill=fill, stroke=edge, stroke_width=sw) +
            circle(cx, cy, rr - sw / 2 - 1.2, fill="none", stroke=bev, stroke_width=2.2))


def rivet(s, x, y, r=2.6):
    f = s.rad([(0, "#d4dbe0"), (0.5, STEEL), (1, STEEL_D)], 0.35, 0.3, 0.7)
    return (circle(x + 0.8, y + 1.0, r, fill="#000", opacity=0.35) +
            circle(x, y, r, fill=f, stroke=PAN_DD, stroke_width=0.8))


def glyph(shapes_d, fill=ICON, stroke=OUT, sw=2.0, shadow=(2, 2), sop=0.45, extra=""):
    """Icon glyph: path data drawn with a dark rim and a small drop shadow."""
    d = " ".join(shapes_d) if isinstance(shapes_d, (list, tuple)) else shapes_d
    out = ""
    if shadow:
        out += path(d, fill="#000", opacity=sop, transform=tr(*shadow),
                    stroke="#000", stroke_width=sw, stroke_linejoin="round")
    out += path(d, fill=fill, stroke=stroke, stroke_width=sw, stroke_linejoin="round",
                stroke_opacity=0.85)
    return out + extra


def coin(s, cx, cy, r, squeeze=1.0, sw=1.6, edge_side=1):
    """Gold coin seen face on; squeeze < 1 turns it about its vertical axis, showing its edge on
    the right (edge_side 1) or, once it has turned past edge-on, on the left (-1)."""
    rx = max(r * squeeze, 1.2)
    out = []
    edge_w = r * 0.18 * (1 - squeeze) + 0.6
    # coin edge (thickness) visible when turned
    if squeeze < 0.98:
        out.append(ellipse(cx + edge_side * edge_w * 0.6, cy, rx, r, fill=GOLD_D, stroke=OUT,
                           stroke_width=sw, stroke_opacity=0.85))
    face = s.rad([(0, "#fff3c4"), (0.45, GOLD), (1, "#c98f22")], 0.35, 0.3, 0.8)
    out.append(ellipse(cx, cy, rx, r, fill=face, stroke=OUT, stroke_width=sw, stroke_opacity=0.85))
    if squeeze > 0.3:
        out.append(ellipse(cx, cy, rx * 0.72, r * 0.72, fill="none", stroke=GOLD_D, stroke_width=max(1.0, r * 0.09)))
        # a star on the face
        sp = [(cx + (px - cx) * squeeze, py) for px, py in star_points(cx, cy, r * 0.46, r * 0.2)]
        out.append(poly(sp, fill=GOLD_D, opacity=0.9))
        sp2 = [(cx + (px - cx) * squeeze - 0.4, py - 0.5) for px, py in star_points(cx, cy, r * 0.42, r * 0.17)]
        out.append(poly(sp2, fill="#ffe9a0"))
    else:
        out.append(line(cx, cy - r * 0.8, cx, cy + r * 0.8, stroke="#fff3c4", stroke_width=1.2, opacity=0.8))
    # highlight dot
    out.append(ellipse(cx - rx * 0.42, cy - r * 0.45, max(rx * 0.16, 0.8), r * 0.12, fill="#ffffff", opacity=0.85))
    return "".join(out)


# ---- tower drawings (seen from above) --------------------------------------
# A tower is drawn in a 100-unit box centred on (0, 0); the turret is turned by
# `aim` degrees (0 = +x, negative = upwards on screen).


CARRIAGE = {"ackack": "oct", "firegun": "hazard", "flaregun": "square", "laser": "round",
            "nitrogen": "round", "tesla": "round"}


def _bolt(s, cx, cy, r, k):
    return (circle(cx + 0.8, cy + 1.0, r + 0.2, fill="#000", opacity=0.3) +
            circle(cx, cy, r, fill=s.rad([(0, "#e2e8ec"), (1, STEEL_D)], 0.35, 0.3, 0.7),
                   stroke=OUT, stroke_width=1.0 / k))


def _base(s, k, kind="flaregun"):
    """Carriage of a tower kind, matching the shapes used on the battlefield."""
    sw = 2.0 / k
    style = CARRIAGE.get(kind, "square")
    out = []
    steel = s.lin([(0, STEEL_L), (0.5, STEEL), (1, STEEL_D)], 0, 0, 1, 1)
    if style == "round":
        shape = "M-37 0 A37 37 0 1 0 37 0 A37 37 0 1 0 -37 0 Z"
    elif style == "oct":
        shape = round_poly_d([(-17, -36), (17, -36), (36, -17), (36, 17), (17, 36), (-17, 36), (-36, 17),
                              (-36, -17)], 5)
    else:
        shape = round_poly_d([(-36, -36), (36, -36), (36, 36), (-36, 36)], 12)
    out.append(g(path(shape), fill="#000", opacity=0.4, filter=s.blur(3.0 / k), transform=tr(5, 6)))
    if style == "oct":
        for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            cx, cy = sx * 29, sy * 29
            out.append(circle(cx, cy, 9, fill=s.rad([(0, BLUE_L), (0.7, BLUE), (1, BLUE_D)], 0.35, 0.3, 0.8),
                              stroke=OUT, stroke_width=sw, stroke_opacity=0.85))
            out.append(circle(cx, cy, 3.2, fill=BLUE_DD))
    out.append(path(shape, fill=steel, stroke=OUT, stroke_width=sw, stroke_opacity=0.85))
    if style == "round":
        out.append(circle(0, 0, 31, fill=s.lin([(0, STEEL), (0.5, STEEL_D), (1, "#353c42")], 0, 0, 1, 1),
                          stroke="#c9d1d7", stroke_width=1.2 / k, stroke_opacity=0.5))
        for i in range(6):
            a = math.radians(i * 60 + 30)
            out.append(line(25 * math.cos(a), 25 * math.sin(a), 33 * math.cos(a), 33 * math.sin(a),
                            stroke=BLUE_L if kind != "tesla" else COPPER_L, stroke_width=2.6, opacity=0.85))
        for i in range(4):
            a = math.radians(i * 90 + 45)
            out.append(_bolt(s, 33 * math.cos(a), 33 * math.sin(a), 2.6, k))
    else:
        inner = [(-18, -30), (18, -30), (30, -18), (30, 18), (18, 30), (-18, 30), (-30, 18), (-30, -18)]
        out.append(path(round_poly_d(inner, 4), fill=s.lin([(0, STEEL_D), (1, STEEL_L)], 0, 0, 1, 1),
                        opacity=0.75))
        out.append(path(round_poly_d([(x * 0.92, y * 0.92) for x, y in inner], 4), fill=STEEL))
        if style == "hazard":
            for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                for j in range(3):
                    o = 8 + j * 7
                    d = poly_d([(sx * 36, sy * (36 - o)), (sx * 36, sy * (36 - o - 3.5)), (sx * (36 - o - 3.5), sy * 36),
                                (sx * (36 - o), sy * 36)])
                    out.append(path(d, fill=FIRE_O if j % 2 == 0 else "#2b3136"))
        elif style == "square":
            for sx, sy in ((-1, -1), (1, 1)):
                out.append(path(poly_d([(sx * 36, sy * 20), (sx * 36, sy * 30), (sx * 30, sy * 36), (sx * 20, sy * 36),
                                        (sx * 32, sy * 24)]), fill=BLUE, opacity=0.95))
        if style != "oct":
            for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                out.append(_bolt(s, sx * 26, sy * 26, 3.0, k))
        else:
            for sx, sy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
                out.append(_bolt(s, sx * 30, sy * 30, 2.6, k))
    return "".join(out)


def _rim(d, k, fill, extra=None):
    return path(d, fill=fill, stroke=OUT, stroke_width=2.0 / k, stroke_opacity=0.85,
                stroke_linejoin="round", **(extra or {}))


def _turret_shadow(s, k, d):
    return g(path(d), fill="#000", opacity=0.35, filter=s.blur(2.0 / k), transform=tr(3, 4))


def _barrel(s, k, x1, x2, y, w, tip=None):
    d = poly_d([(x1, y - w / 2), (x2, y - w / 2), (x2, y + w / 2), (x1, y + w / 2)])
    f = s.lin([(0, "#c9d1d7"), (0.45, STEEL_L), (1, STEEL_D)], 0, 0, 0, 1)
    out = _rim(d, k, f)
    if tip:
        tw, tl = tip
        out += _rim(poly_d([(x2 - tl, y - tw / 2), (x2, y - tw / 2), (x2, y + tw / 2), (x2 - tl, y + tw / 2)]),
                    k, s.lin([(0, STEEL), (1, "#2c3238")], 0, 0, 0, 1))
    return out


def tower_ackack(s, k):
    out = []
    body = "M-20 0 A20 20 0 1 0 20 0 A20 20 0 1 0 -20 0 Z"
    turret = [_barrel(s, k, 6, 52, -7, 6.5, (9, 9.5)), _barrel(s, k, 6, 52, 7, 6.5, (9, 9.5))]
    sh = "M-20 0 A20 20 0 1 0 20 0 A20 20 0 1 0 -20 0 Z M6 -11 L52 -11 L52 11 L6 11 Z"
    out.append(_turret_shadow(s, k, sh))
    out.extend(turret)
    out.append(_rim(body, k, s.rad([(0, "#c7d0d6"), (0.6, STEEL), (1, STEEL_D)], 0.35, 0.3, 0.8)))
    out.append(circle(0, 0, 14.5, fill="none", stroke=BLUE, stroke_width=4))
    out.append(circle(-4, 0, 6.5, fill=s.rad([(0, STEEL), (1, STEEL_D)], 0.6, 0.6, 0.7),
                      stroke=OUT, stroke_width=1.2 / k, stroke_opacity=0.7))
    out.append(circle(-6, -2, 1.8, fill="#ffffff", opacity=0.8))
    out.append(rect(8, -3, 6, 6, 1.5, fill=BLUE_L, stroke=OUT, stroke_width=0.8 / k))
    return "".join(out)


def tower_flaregun(s, k):
    out = []
    box = round_poly_d([(-20, -18), (24, -18), (24, 18), (-20, 18)], 5)
    out.append(_turret_shadow(s, k, box))
    out.append(_rim(box, k, s.lin([(0, STEEL_L), (0.55, STEEL), (1, STEEL_D)], 0, 0, 1, 1)))
    out.append(rect(-20, -4, 44, 8, fill=BLUE, opacity=0.9))
    # rocket tubes, 2 x 3
    for ix in range(3):
        for iy in (-1, 1):
            cx, cy = -8 + ix * 12, iy * 10
            out.append(circle(cx, cy, 5.2, fill="#2a3036", stroke=OUT, stroke_width=1.2 / k))
            out.append(circle(cx + 0.6, cy + 0.6, 3.3, fill=RED))
            out.append(circle(cx - 0.6, cy - 0.8, 1.3, fill="#ffd9cf"))
    # radar dish on a short arm at the back
    arm = poly_d([(-20, -3), (-27, -3), (-27, 3), (-20, 3)])
    out.append(_rim(arm, k, STEEL_D))
    out.append(ellipse(-31, 0, 7, 16, fill=s.lin([(0, "#f2f5f7"), (0.6, STEEL_L), (1, STEEL_D)], 0, 0, 1, 1),
                       stroke=OUT, stroke_width=2.0 / k, stroke_opacity=0.85))
    out.append(ellipse(-30, 0, 4, 11, fill=s.lin([(0, STEEL_D), (1, "#e6ecef")], 0, 0, 1, 1), opacity=0.8))
    out.append(line(-30, 0, -38, 0, stroke=OUT, stroke_width=1.6 / k))
    out.append(circle(-38, 0, 2.4, fill=BLUE_L, stroke=OUT, stroke_width=1 / k))
    return "".join(out)


def tower_firegun(s, k):
    out = []
    nozzle = poly_d([(10, -7), (36, -8), (44, -12), (44, 12), (36, 8), (10, 7)])
    body = round_poly_d([(-14, -15), (14, -13), (14, 13), (-14, 15)], 5)
    tanks = [round_poly_d([(-36, y - 5), (-12, y - 5), (-12, y + 5), (-36, y + 5)], 5) for y in (-11, 0, 11)]
    out.append(_turret_shadow(s, k, nozzle + " " + body + " " + " ".join(tanks)))
    tf = s.lin([(0, "#f08a6a"), (0.35, "#c8452c"), (1, "#7a2418")], 0, 0, 0, 1)
    for t in tanks:
        out.append(_rim(t, k, tf))
    for y in (-11, 0, 11):
        out.append(rect(-32, y - 3.2, 14, 1.8, 0.9, fill="#ffd9c8", opacity=0.8))
    out.append(_rim(nozzle, k, s.lin([(0, STEEL_L), (0.5, STEEL), (1, STEEL_D)], 0, 0, 0, 1)))
    for x in (18, 23, 28, 33):
        out.append(rect(x, -8.5, 2.6, 17, fill="#2c3238", opacity=0.8))
    out.append(path("M44 -12 L44 12 L40 9 L40 -9 Z", fill="#2a2f33"))
    out.append(_rim(body, k, s.rad([(0, "#c7d0d6"), (0.6, STEEL), (1, STEEL_D)], 0.35, 0.3, 0.8)))
    out.append(rect(-11, -12, 4, 24, 2, fill=BLUE))
    out.append(circle(3, 0, 6.5, fill="#f4f6f7", stroke=OUT, stroke_width=1.2 / k))
    out.append(line(3, 0, 6.5, -3.5, stroke=RED, stroke_width=1.6))
    out.append(circle(3, 0, 1.3, fill=OUT))
    # pilot flame at the mouth
    out.append(ellipse(48, 0, 5, 6, fill=FIRE_O, opacity=0.85))
    out.append(ellipse(47, 0, 2.6, 3.4, fill=FIRE_Y))
    return "".join(out)


def tower_tesla(s, k):
    out = []
    # insulator posts on the deck
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        cx, cy = sx * 22, sy * 22
        out.append(circle(cx, cy, 5.5, fill=s.rad([(0, "#ffffff"), (1, ICE)], 0.35, 0.3, 0.8),
                          stroke=OUT, stroke_width=1.4 / k))
        out.append(circle(cx, cy, 2.0, fill=BLUE))
    coil = "M-26 0 A26 26 0 1 0 26 0 A26 26 0 1 0 -26 0 Z"
    out.append(_turret_shadow(s, k, coil))
    out.append(_rim(coil, k, s.rad([(0, COPPER_L), (0.6, COPPER), (1, COPPER_D)], 0.35, 0.3, 0.8)))
    for rr in (21, 16.5, 12):
        out.append(circle(0, 0, rr, fill="none", stroke=COPPER_D, stroke_width=1.6, opacity=0.8))
        out.append(circle(-0.7, -0.7, rr, fill="none", stroke="#f6c593", stroke_width=0.8, opacity=0.7))
    # glowing top
    out.append(circle(0, 0, 22, fill=s.rad([(0, "#ffffff", 0.9), (0.35, ELEC, 0.6), (1, ELEC, 0.0)])))
    out.append(circle(0, 0, 8.5, fill=s.rad([(0, "#ffffff"), (0.6, ELEC), (1, "#4fb7e8")], 0.4, 0.35, 0.7),
                      stroke="#2a6f93", stroke_width=1.2 / k))
    # small arcs
    arcs = ["M6 -4 L13 -9 L12 -14 L19 -19", "M-6 5 L-12 8 L-12 14 L-19 18", "M5 6 L10 13 L15 12 L20 18",
            "M-5 -6 L-11 -11 L-15 -10 L-21 -17"]
    for a in arcs:
        out.append(path(a, fill="none", stroke=ELEC, stroke_width=3.0, stroke_linejoin="round",
                        stroke_linecap="round", opacity=0.7))
        out.append(path(a, fill="none", stroke="#ffffff", stroke_width=1.2, stroke_linejoin="round",
                        stroke_linecap="round"))
    return "".join(out)


def tower_laser(s, k):
    out = []
    barrel = poly_d([(8, -6), (40, -6), (40, 6), (8, 6)])
    dome = "M-21 0 A21 21 0 1 0 21 0 A21 21 0 1 0 -21 0 Z"
    out.append(_turret_shadow(s, k, barrel + " " + dome + " M38 -9 L46 -9 L46 9 L38 9 Z"))
    out.append(_rim(barrel, k, s.lin([(0, STEEL_L), (0.5, STEEL), (1, STEEL_D)], 0, 0, 0, 1)))
    for x in (16, 22, 28):
        out.append(_rim(poly_d([(x, -9), (x + 3, -9), (x + 3, 9), (x, 9)]), k, STEEL_D))
    out.append(_rim(poly_d([(38, -9), (44, -9), (46, -6), (46, 6), (44, 9), (38, 9)]), k,
                    s.lin([(0, STEEL), (1, "#2c3238")], 0, 0, 0, 1)))
    out.append(ellipse(46.5, 0, 3, 5.5, fill=s.rad([(0, "#ffffff"), (0.5, "#ff7a6a"), (1, "#d8361b")]),
                       stroke=OUT, stroke_width=1 / k))
    out.append(circle(49, 0, 6, fill=s.rad([(0, "#ff9a8a", 0.8), (1, "#ff5040", 0.0)])))
    out.append(_rim(dome, k, s.rad([(0, "#d8e0e6"), (0.55, "#8896a2"), (1, "#3f4a55")], 0.35, 0.3, 0.8)))
    out.append(path("M-16 -8 A18 18 0 0 1 -8 -16", fill="none", stroke=BLUE, stroke_width=3.5,
                    stroke_linecap="round"))
    # the red lens (the eye of the laser)
    out.append(circle(0, 0, 12, fill="#20262b", stroke=OUT, stroke_width=1.4 / k))
    out.append(circle(0, 0, 9.5, fill=s.rad([(0, "#ffd0c8"), (0.35, "#ff4a3a"), (1, "#8a1a12")], 0.4, 0.35, 0.8)))
    out.append(ellipse(-3, -3.5, 3.2, 2.2, fill="#ffffff", opacity=0.9))
    return "".join(out)


def tower_nitrogen(s, k):
    out = []
    blades = []
    for i in range(6):
        a = i * 60
        bl = poly_d([rot(p, a) for p in ((14, -6), (27, -10), (31, -4), (31, 4), (27, 10), (14, 6))])
        blades.append(bl)
    core = "M-17 0 A17 17 0 1 0 17 0 A17 17 0 1 0 -17 0 Z"
    out.append(_turret_shadow(s, k, " ".join(blades) + " " + core))
    bf = s.lin([(0, "#e6ecef"), (0.5, STEEL_L), (1, STEEL_D)], 0, 0, 1, 1)
    for i, bl in enumerate(blades):
        out.append(_rim(bl, k, bf))
        tip = rot((28.5, 0), i * 60)
        out.append(circle(tip[0], tip[1], 2.6, fill=ICE_L, stroke=OUT, stroke_width=0.8 / k))
    out.append(_rim(core, k, s.rad([(0, "#d8e0e6"), (1, STEEL_D)], 0.35, 0.3, 0.8)))
    out.append(circle(0, 0, 13, fill=s.rad([(0, "#ffffff"), (0.45, ICE_L), (1, ICE)], 0.4, 0.35, 0.75),
                      stroke="#2a6f93", stroke_width=1.2 / k))
    out.append(circle(0, 0, 4, fill=BLUE))
    out.append(ellipse(-5, -5, 3.4, 2.2, fill="#ffffff", opacity=0.9))
    for x, y, r in ((-24, -22, 1.6), (22, 24, 1.3), (26, -22, 1.1), (-22, 25, 1.3)):
        out.append(path(poly_d(star_points(x, y, r * 2.4, r * 0.6, 4, -90)), fill="#ffffff", opacity=0.95))
    out.append(circle(0, 0, 30, fill=s.rad([(0, ICE_L, 0.0), (0.6, ICE_L, 0.0), (0.8, ICE_L, 0.3), (1, ICE_L, 0.0)])))
    return "".join(out)


TOWER_DRAW = {
    "ackack": tower_ackack,
    "flaregun": tower_flaregun,
    "firegun": tower_firegun,
    "tesla": tower_tesla,
    "laser": tower_laser,
    "nitrogen": tower_nitrogen,
}
TOWER_KINDS = tower_catalogue.shared().kinds


def tower(s, kind, cx, cy, size, aim=-35):
    """Top view of a tower kind, `size` px across its carriage box (100 units)."""
    k = size / 100.0
    turret = TOWER_DRAW[kind](s, k)
    if kind in ("tesla", "nitrogen"):
        aim = 0
    return g(_base(s, k, kind), g(turret, transform=tr(r=aim)), transform=tr(cx, cy, s=k))


# ---- text as shapes (outlines read from the DejaVu font) --------------------

FONT_DIR = "/usr/share/fonts/truetype/dejavu"


class TTF:
    """Minimal TrueType reader: enough to turn text into SVG path data."""

    def __init__(self, filename):
        with open(filename, "rb") as fh:
            self.data = fh.read()
        d = self.data
        num_tables = struct.unpack(">H", d[4:6])[0]
        self.tables = {}
        for i in range(num_tables):
            tag, _, off, ln = struct.unpack(">4sIII", d[12 + 16 * i: 28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (off, ln)
        off = self.tables["head"][0]
        self.units = struct.unpack(">H", d[off + 18: off + 20])[0]
        self.loca_long = struct.unpack(">h", d[off + 50: off + 52])[0] == 1
        off = self.tables["maxp"][0]
        self.nglyphs = struct.unpack(">H", d[off + 4: off + 6])[0]
        off = self.tables["hhea"][0]
        self.nhm = struct.unpack(">H", d[off + 34: off + 36])[0]
        self._cmap()

    def _cmap(self):
        d = self.data
        off = self.tables["cmap"][0]
        n = struct.unpack(">H", d[off + 2: off + 4])[0]
        sub = None
        for i in range(n):
            pid, eid, so = struct.unpack(">HHI", d[off + 4 + 8 * i: off + 12 + 8 * i])
            if pid == 3 and eid == 1:
                sub = off + so
        fmt = struct.unpack(">H", d[sub: sub + 2])[0]
        assert fmt == 4, "cmap format"
        segx2 = struct.unpack(">H", d[sub + 6: sub + 8])[0]
        seg = segx2 // 2
        ends = struct.unpack(">%dH" % seg, d[sub + 14: sub + 14 + segx2])
        p = sub + 16 + segx2
        starts = struct.unpack(">%dH" % seg, d[p: p + segx2])
        deltas = struct.unpack(">%dh" % seg, d[p + segx2: p + 2 * segx2])
        ro_pos = p + 2 * segx2
        ros = struct.unpack(">%dH" % seg, d[ro_pos: ro_pos + segx2])
        self.cmap = {}
        for i in range(seg):
            for c in range(starts[i], ends[i] + 1):
                if c == 0xFFFF:
                    continue
                if ros[i] == 0:
                    gid = (c + deltas[i]) & 0xFFFF
                else:
                    a = ro_pos + 2 * i + ros[i] + 2 * (c - starts[i])
                    gid = struct.unpack(">H", d[a: a + 2])[0]
                    if gid:
                        gid = (gid + deltas[i]) & 0xFFFF
                self.cmap[c] = gid

    def advance(self, gid):
        off = self.tables["hmtx"][0]
        i = min(gid, self.nhm - 1)
        return struct.unpack(">H", self.data[off + 4 * i: off + 4 * i + 2])[0]

    def kern(self, a, b):
        return 0

    def _glyph_off(self, gid):
        d = self.data
        off = self.tables["loca"][0]
        if self.loca_long:
            a, b = struct.unpack(">II", d[off + 4 * gid: off + 4 * gid + 8])
        else:
            a, b = struct.unpack(">HH", d[off + 2 * gid: off + 2 * gid + 4])
            a, b = a * 2, b * 2
        return self.tables["glyf"][0] + a, b - a

    def contours(self, gid):
        """List of contours; each a list of (x, y, on_curve) in font units."""
        d = self.data
        go, ln = self._glyph_off(gid)
        if ln == 0:
            return []
        nc = struct.unpack(">h", d[go: go + 2])[0]
        if nc < 0:
            # composite glyph
            res = []
            p = go + 10
            while True:
                flags, cg = struct.unpack(">HH", d[p: p + 4])
                p += 4
                if flags & 1:
                    dx, dy = struct.unpack(">hh", d[p: p + 4])
                    p += 4
                else:
                    dx, dy = struct.unpack(">bb", d[p: p + 2])
                    p += 2
                sx = sy = 1.0
                if flags & 8:
                    sx = sy = struct.unpack(">h", d[p: p + 2])[0] / 16384.0
                    p += 2
                elif flags & 0x40:
                    sx, sy = [v / 16384.0 for v in struct.unpack(">hh", d[p: p + 4])]
                    p += 4
                elif flags & 0x80:
                    p += 8
                for c in self.contours(cg):
                    res.append([(x * sx + dx, y * sy + dy, on) for x, y, on in c])
                if not flags & 0x20:
                    break
            return res
        p = go + 10
        ends = struct.unpack(">%dH" % nc, d[p: p + 2 * nc])
        p += 2 * nc
        il = struct.unpack(">H", d[p: p + 2])[0]
        p += 2 + il
        npts = ends[-1] + 1
        flags = []
        while len(flags) < npts:
            f = d[p]
            p += 1
            flags.append(f)
            if f & 8:
                r = d[p]
                p += 1
                flags.extend([f] * r)
        xs, ys = [], []
        v = 0
        for f in flags:
            if f & 2:
                dv = d[p]
                p += 1
                v += dv if f & 16 else -dv
            elif not f & 16:
                v += struct.unpack(">h", d[p: p + 2])[0]
                p += 2
            xs.append(v)
        v = 0
        for f in flags:
            if f & 4:
                dv = d[p]
                p += 1
                v += dv if f & 32 else -dv
            elif not f & 32:
                v += struct.unpack(">h", d[p: p + 2])[0]
                p += 2
            ys.append(v)
        res = []
        st = 0
        for e in ends:
            res.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(st, e + 1)])
            st = e + 1
        return res


def _contour_d(c, tx):
    n = len(c)
    if n == 0:
        return ""
    # start at an on-curve point (or a midpoint)
    pts_ = list(c)
    k = next((i for i, p in enumerate(pts_) if p[2]), None)
    if k is None:
        a, b = pts_[0], pts_[1]
        start = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)
        pts_ = [start] + pts_[1:] + [pts_[0]]
    else:
        pts_ = pts_[k:] + pts_[:k]
    x0, y0 = tx(pts_[0][0], pts_[0][1])
    out = ["M%s %s" % (num(x0), num(y0))]
    i = 1
    m = len(pts_)
    while i <= m:
        p = pts_[i % m]
        if p[2]:
            x, y = tx(p[0], p[1])
            out.append("L%s %s" % (num(x), num(y)))
            i += 1
        else:
            q = pts_[(i + 1) % m]
            if q[2]:
                end = q
                i += 2
            else:
                end = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, True)
                i += 1
            cx, cy = tx(p[0], p[1])
            ex, ey = tx(end[0], end[1])
            out.append("Q%s %s %s %s" % (num(cx), num(cy), num(ex), num(ey)))
    out.append("Z")
    return " ".join(out)


def text_path(text, font_file, size, x=0.0, y=0.0, tracking=0.0, anchor="start", skew=0.0):
    """SVG path data of `text` with its baseline at y. Returns (d, width)."""
    f = TTF(os.path.join(FONT_DIR, font_file))
    scale = size / float(f.units)
    gids = [f.cmap.get(ord(ch), 0) for ch in text]
    width = sum(f.advance(gg) * scale for gg in gids) + tracking * (len(text) - 1)
    if anchor == "middle":
        x -= width / 2
    elif anchor == "end":
        x -= width
    parts = []
    pen = x
    for gg in gids:
        def tx(px, py, pen=pen):
            return (pen + px * scale + py * scale * skew, y - py * scale)
        for c in f.contours(gg):
            parts.append(_contour_d(c, tx))
        pen += f.advance(gg) * scale + tracking
    return " ".join(parts), width


if __name__ == "__main__":
    pass
