"""Small SVG toolkit shared by the tower sheet generators (tools/art/towers_*.py).

Everything here is deterministic: numbers are rounded to two decimals, ids are
numbered in creation order, random values come from seeded random.Random.
"""

import math
import os

# ---------------------------------------------------------------- palette
OUTLINE = "#1d2327"
OUTLINE_OPACITY = 0.85
OUTLINE_W = 1.75

STEEL = "#7b8690"
STEEL_L = "#a9b3bb"
STEEL_D = "#4a535b"
STEEL_DD = "#353c42"
STEEL_LL = "#c9d1d7"
BLUE = "#2f7fc1"
BLUE_L = "#5fa8e0"
BLUE_D = "#215b8c"
GOLD = "#f2c14e"
GOLD_D = "#b8892a"
RED = "#b8352b"
FIRE_Y = "#ffd34d"
FIRE_O = "#ff8a1f"
FIRE_R = "#d8361b"
ICE = "#bfe9ff"
ICE_D = "#6cc3f0"
ELEC = "#9fe8ff"
WHITE = "#ffffff"

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "sprites", "towers")


def f(v):
    """Format a number compactly and deterministically."""
    s = "%.2f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s == "-0":
        s = "0"
    return s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        if isinstance(v, float) or isinstance(v, int):
            v = f(v)
        out.append('%s="%s"' % (k.replace("_", "-"), v))
    return " ".join(out)


def outline(width=OUTLINE_W):
    return {"stroke": OUTLINE, "stroke_opacity": OUTLINE_OPACITY, "stroke_width": width,
            "stroke_linejoin": "round"}


def merge(*ds):
    out = {}
    for d in ds:
        if d:
            out.update(d)
    return out


# ---------------------------------------------------------------- shapes (return strings)
def circle(cx, cy, r, **kw):
    return "<circle %s/>" % attrs(merge({"cx": cx, "cy": cy, "r": r}, kw))


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse %s/>" % attrs(merge({"cx": cx, "cy": cy, "rx": rx, "ry": ry}, kw))


def rect(x, y, w, h, rx=0, **kw):
    d = {"x": x, "y": y, "width": w, "height": h}
    if rx:
        d["rx"] = rx
    return "<rect %s/>" % attrs(merge(d, kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(kw))


def polygon(points, **kw):
    return '<polygon points="%s" %s/>' % (pts(points), attrs(kw))


def polyline(points, **kw):
    return '<polyline points="%s" %s/>' % (pts(points), attrs(merge({"fill": "none"}, kw)))


def line(x1, y1, x2, y2, **kw):
    return "<line %s/>" % attrs(merge({"x1": x1, "y1": y1, "x2": x2, "y2": y2}, kw))


def flat(items):
    out = []
    for it in items:
        if isinstance(it, (list, tuple)):
            out.extend(flat(it))
        elif it:
            out.append(it)
    return out


def group(children, transform=None, **kw):
    a = attrs(merge({"transform": transform}, kw))
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(flat(children)))


def rrect_d(x, y, w, h, r):
    """Path data of a rounded rectangle."""
    r = min(r, w / 2.0, h / 2.0)
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s "
            "A%s,%s 0 0 1 %s,%s Z") % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
        f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
        f(x + r), f(y))


def poly_d(points):
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points) + " Z"


def circle_d(cx, cy, r):
    return "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z" % (
        f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy))


def regular(cx, cy, r, n, rot=0.0):
    return [(cx + r * math.cos(math.radians(rot + 360.0 * i / n)),
             cy + r * math.sin(math.radians(rot + 360.0 * i / n))) for i in range(n)]


def octagon(cx, cy, r):
    """Octagon with flat sides facing the axes; r is the centre-to-side distance."""
    rv = r / math.cos(math.pi / 8)
    return regular(cx, cy, rv, 8, 22.5)


def arc_d(cx, cy, r, a0, a1):
    """Open arc path from angle a0 to a1 (degrees, clockwise on screen)."""
    x0 = cx + r * math.cos(math.radians(a0))
    y0 = cy + r * math.sin(math.radians(a0))
    x1 = cx + r * math.cos(math.radians(a1))
    y1 = cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s,%s A%s,%s 0 %d 1 %s,%s" % (f(x0), f(y0), f(r), f(r), large, f(x1), f(y1))


def ring_sector_d(cx, cy, r0, r1, a0, a1):
    """Closed annular sector between radii r0 < r1 and angles a0 < a1 (degrees)."""
    def p(r, a):
        return cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
    large = 1 if (a1 - a0) > 180 else 0
    x0, y0 = p(r1, a0)
    x1, y1 = p(r1, a1)
    x2, y2 = p(r0, a1)
    x3, y3 = p(r0, a0)
    return "M%s,%s A%s,%s 0 %d 1 %s,%s L%s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        f(x0), f(y0), f(r1), f(r1), large, f(x1), f(y1), f(x2), f(y2), f(r0), f(r0), large,
        f(x3), f(y3))


# ---------------------------------------------------------------- document
class SVG:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self.n = 0
        self._cache = {}

    def _id(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def linear(self, stops, x1=0, y1=0, x2=1, y2=1, user=False):
        """Linear gradient; stops = [(offset, colour[, opacity])]. Returns 'url(#id)'."""
        key = ("L", tuple(stops), x1, y1, x2, y2, user)
        if key in self._cache:
            return self._cache[key]
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(st[0]), st[1], (' stop-opacity="%s"' % f(st[2])) if len(st) > 2 else "")
            for st in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s'
                         '</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), units, s))
        self._cache[key] = "url(#%s)" % gid
        return self._cache[key]

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        key = ("R", tuple(stops), cx, cy, r, fx, fy, user)
        if key in self._cache:
            return self._cache[key]
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        foc = ""
        if fx is not None:
            foc = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(st[0]), st[1], (' stop-opacity="%s"' % f(st[2])) if len(st) > 2 else "")
            for st in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), foc, units, s))
        self._cache[key] = "url(#%s)" % gid
        return self._cache[key]

    def blur(self, std):
        key = ("B", std)
        if key in self._cache:
            return self._cache[key]
        fid = self._id("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(std)))
        self._cache[key] = "url(#%s)" % fid
        return self._cache[key]

    def mask(self, children, x=0, y=0, w=None, h=None):
        """Luminance mask in user space covering the whole picture by default."""
        mid = self._id("m")
        w = self.w if w is None else w
        h = self.h if h is None else h
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" '
                         'height="%s">%s</mask>' % (mid, f(x), f(y), f(w), f(h),
                                                    "".join(flat(children))))
        return "url(#%s)" % mid

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h))
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"

    def write(self, rel):
        """Write to assets/sprites/towers/<rel>.svg."""
        out = os.path.join(OUT_DIR, rel + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(self.text())
        return out


# ---------------------------------------------------------------- common looks
def metal(svg, base=STEEL, light=STEEL_L, dark=STEEL_D):
    """Cel-like metal fill: lit upper left, shaded lower right."""
    return svg.linear([(0, light), (0.45, base), (1, dark)], 0, 0, 1, 1)


def metal_h(svg, base=STEEL, light=STEEL_L, dark=STEEL_D):
    """Metal of a round bar lying along x: light top edge, dark bottom edge."""
    return svg.linear([(0, light), (0.35, base), (1, dark)], 0, 0, 0, 1)


def drop_shadow(svg, shapes_d, dx=4, dy=4, opacity=0.4, std=1.6):
    """Soft dark copy of the silhouette, shifted down-right."""
    return group([path(d, fill="#000000") for d in shapes_d],
                 transform="translate(%s,%s)" % (f(dx), f(dy)), opacity=opacity,
                 filter=svg.blur(std))


def bolt(x, y, r=1.3):
    return [circle(x + 0.35, y + 0.35, r, fill=STEEL_DD, opacity=0.8),
            circle(x, y, r * 0.8, fill=STEEL_LL)]


def level_pips(cx, cy, level, vertical=True, gap=4.5, w=3.0, h=6.5):
    """Rank stripes: `level` gold bars centred at (cx, cy)."""
    out = []
    n = level
    for i in range(n):
        off = (i - (n - 1) / 2.0) * gap
        if vertical:  # bars stacked along y, each bar lying along x
            x, y, ww, hh = cx - h / 2.0, cy + off - w / 2.0, h, w
        else:        # bars side by side along x, each bar standing along y
            x, y, ww, hh = cx + off - w / 2.0, cy - h / 2.0, w, h
        out.append(rect(x, y, ww, hh, 1.0, fill=GOLD, **outline(1.1)))
    return out


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def ease_out(t):
    t = max(0.0, min(1.0, t))
    return 1 - (1 - t) * (1 - t)
