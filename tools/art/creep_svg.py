"""Small SVG toolkit shared by the creep sheet generators.

Everything is deterministic: numbers are printed with fixed precision and ids
are handed out in drawing order, so running a generator twice gives the same
bytes.
"""

import math
import os

OUTLINE = "#1d2327"
OUTLINE_OPACITY = 0.85


def num(v):
    """Compact fixed-precision number."""
    s = "%.2f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s == "-0":
        s = "0"
    return s


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


def path_poly(points, close=True):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + (" Z" if close else "")


def rot(p, deg, c=(0.0, 0.0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a),
            c[1] + x * math.sin(a) + y * math.cos(a))


class Shape:
    """One SVG primitive whose fill and placement can be varied."""

    def __init__(self, tag, transform="", **attrs):
        self.tag = tag
        self.transform = transform
        self.attrs = attrs

    def svg(self, fill=None, pre="", extra=""):
        a = []
        for k, v in self.attrs.items():
            k = k.replace("_", "-")
            if isinstance(v, float) or isinstance(v, int):
                v = num(v)
            a.append('%s="%s"' % (k, v))
        t = (pre + " " + self.transform).strip()
        if t:
            a.append('transform="%s"' % t)
        if fill is not None:
            a.append('fill="%s"' % fill)
        if extra:
            a.append(extra)
        return "<%s %s/>" % (self.tag, " ".join(a))

    def moved(self, transform):
        return Shape(self.tag, (transform + " " + self.transform).strip(),
                     **self.attrs)


def circle(cx, cy, r, transform=""):
    return Shape("circle", transform, cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry, transform=""):
    return Shape("ellipse", transform, cx=cx, cy=cy, rx=rx, ry=ry)


def rect(x, y, w, h, r=0.0, transform=""):
    if r:
        return Shape("rect", transform, x=x, y=y, width=w, height=h, rx=r, ry=r)
    return Shape("rect", transform, x=x, y=y, width=w, height=h)


def poly(points, transform=""):
    return Shape("path", transform, d=path_poly(points))


def path(d, transform=""):
    return Shape("path", transform, d=d)


def capsule(x1, y1, x2, y2, w, transform=""):
    """A stroke-like rounded bar as a filled path (so it can be clipped)."""
    dx, dy = x2 - x1, y2 - y1
    ln = math.hypot(dx, dy)
    r = w / 2.0
    if ln < 1e-6:
        return circle(x1, y1, r, transform)
    nx, ny = -dy / ln * r, dx / ln * r
    d = ("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 1 %s %s Z" % (
        num(x1 + nx), num(y1 + ny), num(x2 + nx), num(y2 + ny),
        num(r), num(r), num(x2 - nx), num(y2 - ny),
        num(x1 - nx), num(y1 - ny), num(r), num(r),
        num(x1 + nx), num(y1 + ny)))
    return Shape("path", transform, d=d)


def blob(cx, cy, r, n, amp, phase=0.0, transform="", squash=1.0):
    """Round lumpy outline (tree crowns, clouds): n bumps of relative size amp."""
    d = []
    steps = n * 6
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        k = 1.0 + amp * (0.5 + 0.5 * math.cos(n * a + phase)) ** 0.6 - amp * 0.5
        x = cx + r * k * math.cos(a)
        y = cy + r * k * math.sin(a) * squash
        d.append((x, y))
    return poly(d[:-1], transform)


class Svg:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self.nid = 0

    def uid(self, prefix):
        self.nid += 1
        return "%s%d" % (prefix, self.nid)

    def add(self, s):
        self.body.append(s)

    # ---- defs -----------------------------------------------------------
    def blur(self, sd):
        fid = self.uid("b")
        self.defs.append(
            '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, num(sd)))
        return fid

    def lin(self, stops, x1=0, y1=0, x2=1, y2=1, user=False):
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            num(o), c, (' stop-opacity="%s"' % num(a)) if a < 1 else "")
            for o, c, a in [(s + (1.0,))[:3] for s in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, num(x1), num(y1), num(x2), num(y2), units, st))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (num(fx), num(fy))
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            num(o), c, (' stop-opacity="%s"' % num(a)) if a < 1 else "")
            for o, c, a in [(s + (1.0,))[:3] for s in stops])
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            gid, num(cx), num(cy), num(r), f, units, st))
        return "url(#%s)" % gid

    def clip(self, shapes):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (
            cid, "".join(s.svg() for s in shapes)))
        return cid

    # ---- drawing helpers ------------------------------------------------
    def outline(self, shapes, w=3.4, opacity=OUTLINE_OPACITY, out=None):
        """Dark rim around the union of the shapes (drawn under them)."""
        s = ('<g opacity="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</g>' % (
            num(opacity), OUTLINE, OUTLINE, num(w), "".join(x.svg() for x in shapes)))
        (out if out is not None else self.body).append(s)

    def shadow(self, shapes, sd=2.0, opacity=0.4, dx=0.0, dy=0.0, out=None):
        fid = self.blur(sd)
        pre = "translate(%s %s)" % (num(dx), num(dy)) if (dx or dy) else ""
        s = '<g filter="url(#%s)"><g opacity="%s" fill="#000">%s</g></g>' % (
            fid, num(opacity), "".join(x.svg(pre=pre) for x in shapes))
        (out if out is not None else self.body).append(s)

    def cel(self, shape, base, light=None, dark=None, d=1.6, dl=None, out=None):
        """Cel shaded fill: a lit rim on the upper left, a shaded rim on the
        lower right, the base colour between them. d sets the rim widths."""
        o = out if out is not None else self.body
        if light is None and dark is None:
            o.append(shape.svg(fill=base))
            return
        dl = d if dl is None else dl
        cid = self.clip([shape])
        parts = ['<g clip-path="url(#%s)">' % cid]
        parts.append(shape.svg(fill=light if light else base))
        inner = shape.moved("translate(%s %s)" % (num(dl * 0.8), num(dl)))
        if dark:
            parts.append(inner.svg(fill=dark))
            cid2 = self.clip([inner])
            parts.append('<g clip-path="url(#%s)">%s</g>' % (
                cid2, shape.moved("translate(%s %s)" % (num(-d * 0.8), num(-d))).svg(fill=base)))
        else:
            parts.append(inner.svg(fill=base))
        parts.append("</g>")
        o.append("".join(parts))

    def fill(self, shape, colour, extra="", out=None):
        (out if out is not None else self.body).append(shape.svg(fill=colour, extra=extra))

    def line(self, x1, y1, x2, y2, colour, w=1.0, opacity=1.0, cap="round"):
        self.body.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"%s stroke-linecap="%s"/>' % (
            num(x1), num(y1), num(x2), num(y2), colour, num(w),
            (' stroke-opacity="%s"' % num(opacity)) if opacity < 1 else "", cap))

    def stroke(self, shape, colour, w=1.0, opacity=1.0):
        self.body.append(shape.svg(extra='fill="none" stroke="%s" stroke-width="%s"%s stroke-linejoin="round" stroke-linecap="round"' % (
            colour, num(w), (' stroke-opacity="%s"' % num(opacity)) if opacity < 1 else "")))

    def group(self, inner, transform="", opacity=1.0, extra=""):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity < 1:
            a += ' opacity="%s"' % num(opacity)
        if extra:
            a += " " + extra
        self.body.append("<g%s>%s</g>" % (a, "".join(inner)))

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (
            self.w, self.h, self.w, self.h))
        defs = ("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n") if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


def write(root, rel, svg):
    p = os.path.join(root, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg.text())
    return p


def repo_root():
    return os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class Rng:
    """Tiny deterministic generator (LCG) so results never depend on the
    Python version's random module."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def u(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def range(self, a, b):
        return a + (b - a) * self.u()

    def int(self, n):
        return int(self.u() * n) % n
