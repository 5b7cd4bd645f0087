#!/usr/bin/env python3
"""Level map islands: three island pictures and nine location masks for each.

Writes
  assets/sprites/islands/island_N/islandN.svg         the island picture (N = 1, 2, 3)
  assets/sprites/islands/islandN/islandN_maskI.svg    the mask of location I (1..9)
  assets/sprites/islands/LOCATIONS.txt                marker points of every location

Every island picture is PIC_W x PIC_H; the masks have the same size and are drawn centred on
the island, so a mask simply covers its region of the island. The island is split into nine
regions (the cells of the location points, cut to the coast); the region borders are drawn on
the island as dashed lines and the masks cover exactly those regions.

Island 1 is green and temperate, island 2 a sandy desert, island 3 snowy and rocky.
Deterministic: fixed seeds, fixed number formatting.
"""
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites", "islands")

PIC_W, PIC_H = 860, 560
OUTLINE = "#1d2327"


# ---------------------------------------------------------------------------------------------
# small helpers

def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp(a, b, t):
    return a + (b - a) * t






def pts_attr(pts):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)


def poly_path(pts):
    return "M" + "L".join("%s %s" % (f(x), f(y)) for x, y in pts) + "Z"


def smooth_path(pts, closed=True):
    """Catmull-Rom through the points, as cubic Beziers."""
    n = len(pts)
    d = ["M%s %s" % (f(pts[0][0]), f(pts[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        if closed:
            p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        else:
            p0 = pts[max(i - 1, 0)]
            p1, p2 = pts[i], pts[i + 1]
            p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    return "".join(d) + ("Z" if closed else "")


def coast_path(pts, every=2):
    """A dense outline as straight segments (its points are only a couple of pixels apart)."""
    return poly_path(pts[::every])


def point_in_poly(p, poly):
    x, y = p
    inside = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y):
            xc = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xc:
                inside = not inside
        j = i
    return inside


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    if l2 == 0:
        return math.hypot(p[0] - ax, p[1] - ay)
    t = clamp(((p[0] - ax) * dx + (p[1] - ay) * dy) / l2)
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))


def poly_dist(p, poly, closed=True):
    n = len(poly)
    m = n if closed else n - 1
    return min(seg_dist(p, poly[i], poly[(i + 1) % n]) for i in range(m))


def poly_area(poly):
    a = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i - 1]
        x1, y1 = poly[i]
        a += x0 * y1 - x1 * y0
    return a / 2




def catmull_points(pts, closed, step=6.0):
    """Dense points along a Catmull-Rom curve (for distance tests)."""
    out = []
    n = len(pts)
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        if closed:
            p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        else:
            p0 = pts[max(i - 1, 0)]
            p1, p2 = pts[i], pts[i + 1]
            p3 = pts[min(i + 2, n - 1)]
        seg = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        k = max(2, int(seg / step))
        for j in range(k):
            t = j / k
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(pts[-1])
    return out


def make_coast(base, seed, levels=5, amp=0.2, smooth_steps=1):
    """Rough closed coastline: midpoint displacement of a hand-drawn outline, then Chaikin."""
    rnd = random.Random(seed)
    pts = list(base)
    a = amp
    for _ in range(levels):
        new = []
        n = len(pts)
        for i in range(n):
            p, q = pts[i], pts[(i + 1) % n]
            dx, dy = q[0] - p[0], q[1] - p[1]
            ln = math.hypot(dx, dy)
            nx, ny = -dy / ln, dx / ln
            o = rnd.uniform(-1, 1) * a * ln
            new.append(p)
            new.append(((p[0] + q[0]) / 2 + nx * o, (p[1] + q[1]) / 2 + ny * o))
        pts = new
        a *= 0.62
    for _ in range(smooth_steps):
        new = []
        n = len(pts)
        for i in range(n):
            p, q = pts[i], pts[(i + 1) % n]
            new.append((0.75 * p[0] + 0.25 * q[0], 0.75 * p[1] + 0.25 * q[1]))
            new.append((0.25 * p[0] + 0.75 * q[0], 0.25 * p[1] + 0.75 * q[1]))
        pts = new
    return pts


def offset_poly(poly, d):
    """Moves each vertex d along its outward normal (fine for small d on a smooth outline)."""
    n = len(poly)
    sign = 1 if poly_area(poly) > 0 else -1
    out = []
    for i in range(n):
        px, py = poly[i - 1]
        nx_, ny_ = poly[(i + 1) % n]
        tx, ty = nx_ - px, ny_ - py
        ln = math.hypot(tx, ty) or 1
        # outward normal for a polygon of positive area in y-down coordinates
        ox, oy = ty / ln * sign, -tx / ln * sign
        out.append((poly[i][0] + ox * d, poly[i][1] + oy * d))
    return out


# ---------------------------------------------------------------------------------------------
# Voronoi cells of the location points (convex), with each edge labelled by its neighbour

def clip_halfplane(poly, a, b, label):
    """Keeps the part of the labelled convex polygon nearer to a than to b."""
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    nx, ny = b[0] - a[0], b[1] - a[1]

    def side(p):
        return (p[0] - mx) * nx + (p[1] - my) * ny  # <= 0 keeps

    out = []
    n = len(poly)
    for i in range(n):
        p, lab = poly[i]
        q = poly[(i + 1) % n][0]
        sp, sq = side(p), side(q)
        if sp <= 0:
            out.append((p, lab))
        if (sp <= 0) != (sq <= 0):
            t = sp / (sp - sq)
            x = (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)
            out.append((x, label if sp <= 0 else lab))
    return out


def voronoi(sites, w, h, pad=40):
    cells = []
    for i, s in enumerate(sites):
        poly = [((-pad, -pad), -1), ((w + pad, -pad), -1), ((w + pad, h + pad), -1), ((-pad, h + pad), -1)]
        for j, o in enumerate(sites):
            if j != i:
                poly = clip_halfplane(poly, s, o, j)
        cells.append(poly)
    return cells


def clip_to_convex(subject, convex):
    """Sutherland-Hodgman: the part of any polygon inside a convex one."""
    cx = sum(p[0] for p in convex) / len(convex)
    cy = sum(p[1] for p in convex) / len(convex)
    out = list(subject)
    m = len(convex)
    for k in range(m):
        a, b = convex[k], convex[(k + 1) % m]

        def side(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])

        ref = side((cx, cy))
        src, out = out, []
        for i in range(len(src)):
            p, q = src[i], src[(i + 1) % len(src)]
            sp, sq = side(p) * ref, side(q) * ref
            if sp >= 0:
                out.append(p)
            if (sp >= 0) != (sq >= 0):
                t = sp / (sp - sq)
                out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
        if not out:
            break
    return out


def shared_edges(cells):
    """Unique (a, b) segments between neighbouring cells."""
    edges = []
    for i, cell in enumerate(cells):
        n = len(cell)
        for k in range(n):
            p, lab = cell[k]
            q = cell[(k + 1) % n][0]
            if lab > i:
                edges.append((p, q))
    return edges


# ---------------------------------------------------------------------------------------------

class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, base):
        self.n += 1
        return "%s%d" % (base, self.n)

    def add(self, s):
        self.body.append(s)

    def blur(self, sd):
        fid = self.uid("blur")
        self.defs.append('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(sd)))
        return "url(#%s)" % fid

    def clip(self, d):
        cid = self.uid("clip")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    def clip_use(self, ref):
        cid = self.uid("clip")
        self.defs.append('<clipPath id="%s"><use xlink:href="#%s"/></clipPath>' % (cid, ref))
        return "url(#%s)" % cid

    def linear(self, stops, x1, y1, x2, y2):
        gid = self.uid("lin")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" '
                         'y2="%s">%s</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % gid

    def radial(self, stops):
        gid = self.uid("rad")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
        self.defs.append('<radialGradient id="%s">%s</radialGradient>' % (gid, st))
        return "url(#%s)" % gid

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               'width="%d" height="%d" viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


def write(rel, text):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


# ---------------------------------------------------------------------------------------------
# The islands' own layouts

ISLANDS = {
    1: dict(
        name="green",
        seed=11,
        amp=0.3,
        outline=[(70, 282), (96, 216), (150, 172), (214, 150), (236, 112), (262, 76), (300, 100),
                 (360, 96), (420, 72), (500, 58), (580, 64), (640, 92), (700, 96), (752, 132),
                 (790, 190), (800, 250), (812, 296), (786, 340), (760, 398), (704, 432), (662, 470),
                 (600, 498), (546, 488), (512, 450), (466, 436), (432, 466), (396, 500), (330, 508),
                 (268, 490), (220, 470), (170, 440), (138, 398), (100, 360), (78, 322)],
        islets=[[(150, 70), (176, 62), (192, 82), (172, 102), (148, 94)],
                [(722, 470), (744, 462), (758, 478), (742, 496), (720, 492)]],
        # level order: landing on the south-west shore, then inland to the north-east
        locations=[(160, 376), (300, 440), (262, 306), (214, 206), (350, 168), (432, 300),
                   (580, 150), (718, 262), (612, 410)],
    ),
    2: dict(
        name="desert",
        seed=23,
        amp=0.26,
        # a crescent opening to the north-east around a warm bay
        outline=[(80, 262), (108, 182), (170, 122), (250, 84), (340, 66), (430, 68), (510, 58),
                 (580, 70), (566, 112), (512, 146), (480, 196), (488, 254), (534, 294), (604, 314),
                 (680, 314), (746, 294), (806, 318), (792, 372), (740, 420), (660, 460), (560, 488),
                 (450, 500), (340, 490), (250, 462), (172, 424), (122, 372), (92, 320)],
        islets=[[(640, 170), (668, 160), (690, 180), (674, 204), (646, 200)],
                [(712, 226), (730, 220), (742, 236), (726, 248)]],
        locations=[(724, 368), (600, 414), (470, 440), (410, 330), (280, 404), (170, 290),
                   (296, 244), (262, 134), (480, 100)],
    ),
    3: dict(
        name="north",
        seed=37,
        amp=0.2,
        # a rocky land cut by fjords
        outline=[(70, 300), (88, 224), (140, 162), (200, 122), (262, 108), (300, 126), (318, 186),
                 (338, 196), (348, 136), (382, 88), (450, 70), (520, 58), (600, 68), (662, 90),
                 (722, 122), (772, 172), (796, 232), (788, 286), (728, 296), (716, 318), (794, 338),
                 (784, 400), (732, 450), (662, 480), (592, 500), (548, 474), (526, 404), (500, 402),
                 (490, 476), (440, 508), (362, 512), (282, 492), (212, 462), (152, 422), (102, 372)],
        islets=[[(780, 478), (800, 470), (812, 488), (798, 506), (778, 500)],
                [(326, 54), (348, 48), (358, 64), (340, 74), (324, 68)]],
        locations=[(420, 444), (604, 432), (680, 372), (690, 236), (590, 150), (460, 270),
                   (420, 150), (300, 300), (170, 300)],
    ),
}


def land_test(coast, islets):
    polys = [coast] + islets

    def inside(p, margin=0.0):
        for poly in polys:
            if point_in_poly(p, poly):
                return margin <= 0 or poly_dist(p, poly) >= margin
        return False

    return inside


# ---------------------------------------------------------------------------------------------
# Drawing pieces shared by the three islands

def draw_tree(svg, x, y, r, dark, base, lite, snow=False):
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.28"/>' % (f(x + r * 0.45), f(y + r * 0.45), f(r)))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-opacity="0.55" stroke-width="1.2"/>'
            % (f(x), f(y), f(r), dark, OUTLINE))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x - r * 0.15), f(y - r * 0.15), f(r * 0.78), base))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x - r * 0.32), f(y - r * 0.34), f(r * 0.4),
                                                            "#f4f8fa" if snow else lite))


def draw_pine(svg, x, y, r, dark, base, snow):
    """A conifer seen from above: a star of needles with a snowy top."""
    pts = []
    for k in range(14):
        a = math.pi * k / 7 + 0.2
        rr = r if k % 2 == 0 else r * 0.55
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    sh = [(px + r * 0.5, py + r * 0.5) for px, py in pts]
    svg.add('<polygon points="%s" fill="#000000" opacity="0.28"/>' % pts_attr(sh))
    svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-opacity="0.6" stroke-width="1"/>'
            % (pts_attr(pts), dark, OUTLINE))
    inner = [(x + (px - x) * 0.62 - r * 0.12, y + (py - y) * 0.62 - r * 0.12) for px, py in pts]
    svg.add('<polygon points="%s" fill="%s"/>' % (pts_attr(inner), base))
    if snow:
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#f4f8fa"/>' % (f(x - r * 0.2), f(y - r * 0.2), f(r * 0.3)))


def draw_massif(svg, rnd, chain, width, tones, snow=None, step=17, shadow=7):
    """A mountain range seen from above, built as facets around a ridge line and lit from the
    upper left and above: each facet's tone follows its slope. tones: 4 colours, darkest first;
    snow: 4 colours for the upper half of the slopes, or None."""
    ridge = [(x + rnd.uniform(-3, 3), y + rnd.uniform(-3, 3))
             for x, y in catmull_points(chain, closed=False, step=step)]
    n = len(ridge)
    if n < 3:
        return
    # light from the upper left and above
    lx, ly, lz = -0.55, -0.55, 0.63
    left, right, heights = [], [], []
    for i in range(n):
        p0 = ridge[max(i - 1, 0)]
        p1 = ridge[min(i + 1, n - 1)]
        tx, ty = p1[0] - p0[0], p1[1] - p0[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        u = i / (n - 1)
        taper = math.sin(math.pi * (0.08 + 0.84 * u)) ** 0.6
        wl = width * taper * rnd.uniform(0.55, 1.2)
        wr = width * taper * rnd.uniform(0.55, 1.2)
        left.append((ridge[i][0] + nx * wl, ridge[i][1] + ny * wl))
        right.append((ridge[i][0] - nx * wr, ridge[i][1] - ny * wr))
        heights.append(width * taper * rnd.uniform(0.6, 1.2))
    tip0 = (ridge[0][0] - (ridge[1][0] - ridge[0][0]) * 1.2, ridge[0][1] - (ridge[1][1] - ridge[0][1]) * 1.2)
    tip1 = (ridge[-1][0] + (ridge[-1][0] - ridge[-2][0]) * 1.2, ridge[-1][1] + (ridge[-1][1] - ridge[-2][1]) * 1.2)
    outline = [tip0] + left + [tip1] + right[::-1]
    if shadow:
        svg.add('<polygon points="%s" fill="#000000" opacity="0.22" transform="translate(%d,%d)"/>'
                % (pts_attr(outline), shadow, shadow))
    svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.4" stroke-opacity="0.75" '
            'stroke-linejoin="round"/>' % (pts_attr(outline), tones[0], OUTLINE))

    def tone(a, b, c):
        ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
        vx, vy, vz = c[0] - a[0], c[1] - a[1], c[2] - a[2]
        nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
        if nz < 0:
            nx, ny, nz = -nx, -ny, -nz
        ln = math.sqrt(nx * nx + ny * ny + nz * nz) or 1
        d = (nx * lx + ny * ly + nz * lz) / ln
        return 0 if d < 0.25 else 1 if d < 0.55 else 2 if d < 0.8 else 3

    def face(a, b, c):
        k = tone(a, b, c)
        svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.7" stroke-linejoin="round"/>'
                % (pts_attr([a[:2], b[:2], c[:2]]), tones[k], tones[k]))
        if snow:
            # the upper half of the facet (towards the ridge) is snow
            hi = [q for q in (a, b, c) if q[2] > 0]
            lo = [q for q in (a, b, c) if q[2] == 0]
            if len(hi) == 2:
                m = ((hi[0][0] + lo[0][0]) / 2, (hi[0][1] + lo[0][1]) / 2)
                m2 = ((hi[1][0] + lo[0][0]) / 2, (hi[1][1] + lo[0][1]) / 2)
                pts = [hi[0][:2], hi[1][:2], m2, m]
            else:
                m = ((hi[0][0] + lo[0][0]) / 2, (hi[0][1] + lo[0][1]) / 2)
                m2 = ((hi[0][0] + lo[1][0]) / 2, (hi[0][1] + lo[1][1]) / 2)
                pts = [hi[0][:2], m, m2]
            svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.7" stroke-linejoin="round"/>'
                    % (pts_attr(pts), snow[k], snow[k]))

    r3 = [(ridge[i][0], ridge[i][1], heights[i]) for i in range(n)]
    l3 = [(q[0], q[1], 0.0) for q in left]
    g3 = [(q[0], q[1], 0.0) for q in right]
    t0 = (tip0[0], tip0[1], 0.0)
    t1 = (tip1[0], tip1[1], 0.0)
    face(t0, r3[0], l3[0])
    face(t0, r3[0], g3[0])
    for i in range(n - 1):
        face(r3[i], r3[i + 1], l3[i])
        face(r3[i + 1], l3[i + 1], l3[i])
        face(r3[i], r3[i + 1], g3[i])
        face(r3[i + 1], g3[i + 1], g3[i])
    face(r3[-1], t1, l3[-1])
    face(r3[-1], t1, g3[-1])
    svg.add('<polyline points="%s" fill="none" stroke="%s" stroke-width="1.2" stroke-opacity="0.35" '
            'stroke-linejoin="round"/>' % (pts_attr(ridge), OUTLINE))


def draw_palm(svg, x, y, r):
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.22"/>' % (f(x + r * 0.6), f(y + r * 0.6), f(r * 0.8)))
    leaves = []
    for k in range(6):
        a = math.pi * 2 * k / 6 + 0.4
        tip = (x + math.cos(a) * r, y + math.sin(a) * r)
        l1 = (x + math.cos(a - 0.5) * r * 0.35, y + math.sin(a - 0.5) * r * 0.35)
        l2 = (x + math.cos(a + 0.5) * r * 0.35, y + math.sin(a + 0.5) * r * 0.35)
        leaves.append("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (f(x), f(y), f(l1[0]), f(l1[1]), f(tip[0]), f(tip[1]),
                                                             f(l2[0]), f(l2[1]), f(x), f(y)))
    svg.add('<path d="%s" fill="#4f7a2a" stroke="%s" stroke-opacity="0.6" stroke-width="1"/>' % ("".join(leaves), OUTLINE))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#7f8f4f"/>' % (f(x - 1), f(y - 1), f(r * 0.22)))


def draw_house(svg, x, y, w, h, ang, roof, roof_dark, snow=False):
    """A small house seen from above: a pitched roof, lit half up-left, shaded half down-right."""
    ca, sa = math.cos(ang), math.sin(ang)

    def tr(px, py):
        return (x + px * ca - py * sa, y + px * sa + py * ca)

    c = [tr(-w / 2, -h / 2), tr(w / 2, -h / 2), tr(w / 2, h / 2), tr(-w / 2, h / 2)]
    sh = [(px + 2.5, py + 2.5) for px, py in c]
    svg.add('<polygon points="%s" fill="#000000" opacity="0.3"/>' % pts_attr(sh))
    svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-opacity="0.8" stroke-width="1.2"/>'
            % (pts_attr(c), roof_dark, OUTLINE))
    top = [tr(-w / 2, -h / 2), tr(w / 2, -h / 2), tr(w / 2, 0), tr(-w / 2, 0)]
    svg.add('<polygon points="%s" fill="%s"/>' % (pts_attr(top), "#eef3f6" if snow else roof))


def draw_town(svg, rnd, cx, cy, roof, roof_dark, snow=False, count=5):
    spots = [(-14, -6), (6, -14), (14, 4), (-4, 12), (-18, 10), (20, -8)]
    for k in range(count):
        dx, dy = spots[k]
        w = rnd.uniform(9, 13)
        h = rnd.uniform(7, 9)
        ang = rnd.choice((0.0, 0.0, math.pi / 2)) + rnd.uniform(-0.3, 0.3)
        draw_house(svg, cx + dx, cy + dy, w, h, ang, roof, roof_dark, snow)


def draw_road(svg, pts, edge, fill, width=5):
    d = smooth_path(pts, closed=False)
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" '
            'stroke-opacity="0.8"/>' % (d, edge, f(width + 3)))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, fill, f(width)))


def draw_bridges(svg, pts):
    """Wooden planks where the road crosses water."""
    d = smooth_path(pts, closed=False)
    mid = svg.uid("water")
    svg.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                    '<rect width="%d" height="%d" fill="#ffffff"/><use xlink:href="#land" fill="#000000"/></mask>'
                    % (mid, PIC_W, PIC_H, PIC_W, PIC_H))
    svg.add('<g mask="url(#%s)">' % mid)
    svg.add('<path d="%s" fill="none" stroke="#000000" stroke-width="12" opacity="0.3" transform="translate(3,3)"/>' % d)
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-opacity="0.85"/>' % (d, OUTLINE))
    svg.add('<path d="%s" fill="none" stroke="#8a6a42" stroke-width="9"/>' % d)
    svg.add('<path d="%s" fill="none" stroke="#b08a58" stroke-width="9" stroke-dasharray="3 2"/>' % d)
    svg.add('</g>')


def draw_dome(svg, rnd, x, y, r, tones):
    """A rounded hill seen from above: dark rim on the lower right, lit cap on the upper left."""
    pts = blob(x, y, r, rnd, n=9, rough=0.12, sx=1.3, sy=1.0)
    d = smooth_path(pts)
    svg.add('<path d="%s" fill="#000000" opacity="0.22" transform="translate(5,5)"/>' % d)
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2" stroke-opacity="0.45"/>' % (d, tones[0], OUTLINE))
    cl = svg.clip(d)
    mid = [(x + (px - x) * 0.9 - r * 0.12, y + (py - y) * 0.9 - r * 0.14) for px, py in pts]
    lit = [(x + (px - x) * 0.62 - r * 0.3, y + (py - y) * 0.6 - r * 0.32) for px, py in pts]
    top = [(x + (px - x) * 0.28 - r * 0.42, y + (py - y) * 0.26 - r * 0.44) for px, py in pts]
    svg.add('<g clip-path="%s"><path d="%s" fill="%s"/><path d="%s" fill="%s"/><path d="%s" fill="%s"/></g>'
            % (cl, smooth_path(mid), tones[1], smooth_path(lit), tones[2], smooth_path(top), tones[3]))


def draw_drifts(svg, rnd, inside, avoid, count, shade, crest, shade_alpha):
    """Dunes or snowdrifts: curved crests lit on the upper-left side, shaded down-right."""
    for _ in range(count):
        for _ in range(30):
            x, y = rnd.uniform(80, 780), rnd.uniform(80, 480)
            if inside((x, y), 24) and not avoid((x, y), 40, 14):
                break
        else:
            continue
        ln = rnd.uniform(30, 60)
        ang = rnd.uniform(-0.5, -0.1)
        bend = rnd.uniform(8, 14)
        ca, sa = math.cos(ang), math.sin(ang)
        p0 = (x - ca * ln / 2, y - sa * ln / 2)
        p2 = (x + ca * ln / 2, y + sa * ln / 2)
        p1 = (x - sa * bend, y + ca * bend)
        svg.add('<path d="M%s %sQ%s %s %s %sQ%s %s %s %sZ" fill="%s" opacity="%s"/>'
                % (f(p0[0]), f(p0[1]), f(p1[0] + 4), f(p1[1] + 6), f(p2[0]), f(p2[1]),
                   f(p1[0] + 1), f(p1[1] + 1), f(p0[0]), f(p0[1]), shade, f(shade_alpha)))
        svg.add('<path d="M%s %sQ%s %s %s %s" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" '
                'opacity="0.9"/>' % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]), crest))


def draw_river(svg, pts, width, water, light):
    d = smooth_path(pts, closed=False)
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-opacity="0.7"/>'
            % (d, OUTLINE, f(width + 2.5)))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, water, f(width)))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.6" '
            'transform="translate(-1,-1)"/>' % (d, light, f(max(1.5, width * 0.3))))


def blob(cx, cy, r, rnd, n=12, rough=0.25, sx=1.0, sy=1.0):
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (1 + rnd.uniform(-rough, rough))
        pts.append((cx + math.cos(a) * rr * sx, cy + math.sin(a) * rr * sy))
    return pts


def draw_lake(svg, pts, water, light, edge):
    d = smooth_path(pts)
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-opacity="0.9"/>' % (d, water, edge))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-opacity="0.8"/>' % (d, OUTLINE))
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    hl = [(cx + (x - cx) * 0.55 - 3, cy + (y - cy) * 0.45 - 3) for x, y in pts]
    svg.add('<path d="%s" fill="%s" opacity="0.45"/>' % (smooth_path(hl), light))


def scatter(rnd, inside, area, count, margin, avoid, tries=40):
    """Random points inside an ellipse area (cx, cy, rx, ry), on land, away from avoid()."""
    cx, cy, rx, ry = area
    out = []
    for _ in range(count):
        for _ in range(tries):
            a = rnd.uniform(0, 2 * math.pi)
            d = math.sqrt(rnd.random())
            p = (cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d)
            if inside(p, margin) and not avoid(p):
                out.append(p)
                break
    return out


# ---------------------------------------------------------------------------------------------

def build(n):
    cfg = ISLANDS[n]
    rnd = random.Random(cfg["seed"])
    coast = make_coast(cfg["outline"], cfg["seed"], amp=cfg["amp"])
    islets = [make_coast(p, cfg["seed"] + 7 + k, levels=3, amp=0.15, smooth_steps=2)
              for k, p in enumerate(cfg["islets"])]
    inside = land_test(coast, islets)
    locs = cfg["locations"]
    for i, p in enumerate(locs):
        assert inside(p, 30), "island %d location %d too close to the coast" % (n, i + 1)
    road_pts = catmull_points(locs, closed=False)

    def avoid_sites(p, r_loc=34, r_road=9):
        for q in locs:
            if math.hypot(p[0] - q[0], p[1] - q[1]) < r_loc:
                return True
        for q in road_pts:
            if abs(p[0] - q[0]) < r_road and abs(p[1] - q[1]) < r_road:
                return True
        return False

    land_d = "".join(coast_path(p) for p in [coast] + islets)
    cells = voronoi(locs, PIC_W, PIC_H)

    svg = Svg(PIC_W, PIC_H)
    svg.defs.append('<path id="land" d="%s"/>' % land_d)
    land_clip = svg.clip_use("land")
    style = STYLES[cfg["name"]]

    # --- water around the coast: shallow shelf and surf
    sh1 = svg.blur(7)
    sh2 = svg.blur(3)
    svg.add('<use xlink:href="#land" fill="%s" stroke="%s" stroke-width="46" stroke-linejoin="round" opacity="0.5" '
            'filter="%s"/>' % (style["shelf"], style["shelf"], sh1))
    svg.add('<use xlink:href="#land" fill="%s" stroke="%s" stroke-width="20" stroke-linejoin="round" opacity="0.6" '
            'filter="%s"/>' % (style["shallow"], style["shallow"], sh2))
    for d_off, op, dash in ((11, 0.45, "14 9"), (20, 0.25, "9 14")):
        for poly in [coast] + islets:
            op_poly = offset_poly(poly, d_off)
            svg.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-dasharray="%s" '
                    'stroke-linecap="round" opacity="%s"/>' % (coast_path(op_poly, 3), dash, f(op)))
    svg.add('<use xlink:href="#land" fill="none" stroke="#ffffff" stroke-width="7" stroke-linejoin="round" '
            'opacity="0.55"/>')
    style["extra_water"](svg, rnd, coast, islets, inside)

    # --- land
    svg.add('<use xlink:href="#land" fill="%s"/>' % svg.linear(
        [(0, style["land_light"], 1), (0.55, style["land"], 1), (1, style["land_dark"], 1)], 120, 60, 760, 520))
    svg.add('<g clip-path="%s">' % land_clip)
    style["terrain"](svg, rnd, coast, islets, inside, locs, avoid_sites)
    # beach / shore band inside the coast line
    svg.add('<use xlink:href="#land" fill="none" stroke="%s" stroke-width="18" stroke-linejoin="round" opacity="0.35"/>'
            % style["beach_dark"])
    svg.add('<use xlink:href="#land" fill="none" stroke="%s" stroke-width="13" stroke-linejoin="round"/>'
            % style["beach"])
    # soft light from the upper left over the whole island
    svg.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (PIC_W, PIC_H, svg.linear(
        [(0, "#ffffff", 0.16), (0.5, "#ffffff", 0), (1, "#000000", 0.18)], 100, 40, 780, 540)))
    # region borders
    for a, b in shared_edges(cells):
        svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="4" stroke-opacity="0.22" '
                'stroke-linecap="round"/>' % (f(a[0]), f(a[1]), f(b[0]), f(b[1]), style["border_under"]))
        svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2" stroke-dasharray="7 5" '
                'stroke-opacity="0.6"/>' % (f(a[0]), f(a[1]), f(b[0]), f(b[1]), style["border"]))
    # the campaign road and the places
    svg.add('</g>')
    draw_bridges(svg, locs)
    svg.add('<g clip-path="%s">' % land_clip)
    draw_road(svg, locs, style["road_edge"], style["road"])
    for i, (x, y) in enumerate(locs):
        svg.add('<circle cx="%s" cy="%s" r="24" fill="%s" opacity="0.55"/>' % (f(x), f(y), style["clearing"]))
        draw_town(svg, random.Random(cfg["seed"] * 100 + i), x, y, style["roof"], style["roof_dark"],
                  style.get("snow_roofs", False), count=4 + (i % 3))
    svg.add('</g>')
    # coast outline
    svg.add('<use xlink:href="#land" fill="none" stroke="%s" stroke-width="2" stroke-opacity="0.75" '
            'stroke-linejoin="round"/>' % OUTLINE)
    write("island_%d/island%d.svg" % (n, n), svg.text())

    # --- masks
    for i, cell in enumerate(cells):
        write("island%d/island%d_mask%d.svg" % (n, n, i + 1), mask_svg(land_d, cell, style))

    info = []
    for i, (cell, p) in enumerate(zip(cells, locs)):
        conv = [q[0] for q in cell]
        xs, ys = [], []
        for poly in [coast] + islets:
            part = clip_to_convex(poly, conv)
            xs += [q[0] for q in part]
            ys += [q[1] for q in part]
        info.append((i + 1, p, (min(xs), min(ys), max(xs), max(ys))))
    return info


def mask_svg(land_d, cell, style):
    svg = Svg(PIC_W, PIC_H)
    svg.defs.append('<path id="land" d="%s"/>' % land_d)
    land_clip = svg.clip_use("land")
    poly = [p for p, _ in cell]
    cell_clip = svg.clip(poly_path(poly))
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    x0, x1 = max(0, min(xs)), min(PIC_W, max(xs))
    y0, y1 = max(0, min(ys)), min(PIC_H, max(ys))
    svg.add('<g clip-path="%s"><g clip-path="%s">' % (land_clip, cell_clip))
    svg.add('<path d="%s" fill="%s" fill-opacity="%s"/>' % (poly_path(poly), style["mask_fill"], style["mask_alpha"]))
    # diagonal hatching
    lines = []
    step = 14
    k = int((x0 + y0) // step) * step
    while k < x1 + y1 + step:
        lines.append("M%s %sL%s %s" % (f(k - y0 + 4), f(y0 - 4), f(k - y1 - 4), f(y1 + 4)))
        k += step
    svg.add('<path d="%s" stroke="%s" stroke-width="3" stroke-opacity="%s" fill="none"/>'
            % ("".join(lines), style["mask_hatch"], style["mask_hatch_alpha"]))
    # a bold border just inside the region
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-opacity="0.8" stroke-linejoin="round"/>'
            % (poly_path(poly), style["mask_edge"]))
    svg.add('</g></g>')
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Terrain of each island

def terrain_green(svg, rnd, coast, islets, inside, locs, avoid):
    soft = svg.blur(10)
    # meadows of slightly different greens
    for _ in range(26):
        x, y = rnd.uniform(60, 800), rnd.uniform(60, 500)
        col = rnd.choice(("#86b04e", "#5f8a30", "#79a443", "#4f7a2a", "#92b85a"))
        svg.add('<path d="%s" fill="%s" opacity="0.55" filter="%s"/>'
                % (smooth_path(blob(x, y, rnd.uniform(30, 70), rnd)), col, soft))
    # fields: a quilt of small plots
    for (fx, fy, cols, rows, ang) in ((370, 410, 4, 3, -0.25), (560, 420, 3, 3, 0.15), (440, 190, 3, 3, 0.3),
                                       (660, 340, 3, 3, -0.1), (220, 290, 2, 3, 0.4)):
        ca, sa = math.cos(ang), math.sin(ang)
        for i in range(cols):
            for j in range(rows):
                w, h = 24, 18
                px, py = (i - cols / 2) * (w + 3), (j - rows / 2) * (h + 3)
                corners = [(px, py), (px + w, py), (px + w, py + h), (px, py + h)]
                pts = [(fx + a * ca - b * sa, fy + a * sa + b * ca) for a, b in corners]
                mx = sum(p[0] for p in pts) / 4
                my = sum(p[1] for p in pts) / 4
                if not inside((mx, my), 14) or avoid((mx, my), 30, 7):
                    continue
                col = rnd.choice(("#c7c06a", "#a9b654", "#8fae4a", "#d6c479", "#9dbb5c", "#b8a95c"))
                svg.add('<polygon points="%s" fill="%s" stroke="#4f7a2a" stroke-width="1.5" stroke-opacity="0.7"/>'
                        % (pts_attr(pts), col))
                # furrows
                a0 = ((pts[0][0] * 2 + pts[3][0]) / 3, (pts[0][1] * 2 + pts[3][1]) / 3)
                a1 = ((pts[1][0] * 2 + pts[2][0]) / 3, (pts[1][1] * 2 + pts[2][1]) / 3)
                b0 = ((pts[0][0] + pts[3][0] * 2) / 3, (pts[0][1] + pts[3][1] * 2) / 3)
                b1 = ((pts[1][0] + pts[2][0] * 2) / 3, (pts[1][1] + pts[2][1] * 2) / 3)
                svg.add('<path d="M%s %sL%s %sM%s %sL%s %s" stroke="#000000" stroke-opacity="0.12" stroke-width="1.5"/>'
                        % (f(a0[0]), f(a0[1]), f(a1[0]), f(a1[1]), f(b0[0]), f(b0[1]), f(b1[0]), f(b1[1])))
    # green hills: rounded domes, shaded on the lower right
    domes = []
    for (hx, hy, hr, k) in ((640, 190, 24, 4), (712, 132, 14, 2), (612, 258, 13, 2), (330, 250, 15, 3),
                            (155, 250, 12, 2), (520, 200, 13, 2)):
        for j in range(k):
            domes.append((hx + rnd.uniform(-1.6, 1.6) * hr, hy + rnd.uniform(-0.8, 0.8) * hr, hr * rnd.uniform(0.6, 1.0)))
    domes.sort(key=lambda d: d[1] + d[0] * 0.2)
    for (hx, hy, hr) in domes:
        draw_dome(svg, rnd, hx, hy, hr, ("#3f6a22", "#5f8f33", "#80ad48", "#a3c86a"))
    # a lake and the river to the southern bay
    lake = blob(520, 330, 34, rnd, n=10, rough=0.2, sx=1.3, sy=0.8)
    draw_river(svg, [(520, 350), (505, 390), (478, 420), (470, 470)], 6, "#3f8cc2", "#9fd3ef")
    draw_river(svg, [(200, 250), (170, 300), (140, 320), (100, 330)], 4, "#3f8cc2", "#9fd3ef")
    draw_lake(svg, lake, "#3f8cc2", "#9fd3ef", "#c9b27a")
    # woods
    for area, count in (((400, 110, 70, 30), 26), ((120, 330, 40, 40), 16), ((770, 280, 30, 60), 18),
                        ((610, 470, 60, 18), 14), ((270, 130, 40, 26), 12), ((580, 85, 60, 18), 12),
                        ((172, 82, 18, 14), 4), ((740, 480, 12, 10), 3), ((400, 250, 30, 20), 8),
                        ((700, 410, 40, 24), 10), ((230, 440, 40, 20), 8), ((530, 270, 30, 16), 7)):
        trees = scatter(rnd, inside, area, count, 10, lambda p: avoid(p, 30, 8))
        trees.sort(key=lambda p: p[1])
        for x, y in trees:
            draw_tree(svg, x, y, rnd.uniform(6.5, 9.5), "#2f5a22", "#4f7a2a", "#6f9a3a")


def terrain_desert(svg, rnd, coast, islets, inside, locs, avoid):
    soft = svg.blur(12)
    for _ in range(26):
        x, y = rnd.uniform(60, 800), rnd.uniform(60, 500)
        col = rnd.choice(("#e3cf97", "#c9b27a", "#d8bf85", "#b89c62", "#ead9a6"))
        svg.add('<path d="%s" fill="%s" opacity="0.6" filter="%s"/>'
                % (smooth_path(blob(x, y, rnd.uniform(30, 80), rnd)), col, soft))
    draw_drifts(svg, rnd, inside, avoid, 46, "#9c8150", "#f3e6bf", 0.55)
    # dry river bed (wadi)
    wadi = [(390, 70), (372, 160), (360, 250), (330, 330), (352, 420), (340, 495)]
    svg.add('<path d="%s" fill="none" stroke="#a08850" stroke-width="10" stroke-linecap="round" opacity="0.7"/>'
            % smooth_path(wadi, closed=False))
    svg.add('<path d="%s" fill="none" stroke="#d9c48f" stroke-width="4" stroke-linecap="round" stroke-dasharray="10 6"/>'
            % smooth_path(wadi, closed=False))
    # rocky mesas: flat tops with a shaded cliff below and to the right
    for (mx, my, mr) in ((400, 220, 30), (650, 350, 24), (190, 190, 22), (500, 380, 16), (150, 370, 18),
                         (220, 300, 14)):
        pts = blob(mx, my, mr, rnd, n=9, rough=0.28, sx=1.3, sy=0.9)
        svg.add('<path d="%s" fill="#000000" opacity="0.25" transform="translate(7,7)"/>' % poly_path(pts))
        svg.add('<path d="%s" fill="#8a5a36" transform="translate(4,4)"/>' % poly_path(pts))
        svg.add('<path d="%s" fill="#b57a4a" stroke="%s" stroke-width="1.5" stroke-opacity="0.7"/>'
                % (poly_path(pts), OUTLINE))
        hl = [(mx + (x - mx) * 0.7 - 3, my + (y - my) * 0.65 - 3) for x, y in pts]
        svg.add('<path d="%s" fill="#cf9a66"/>' % poly_path(hl))
    # a sandstone ridge along the bay
    draw_massif(svg, rnd, [(470, 220), (500, 176), (540, 150)], 16,
                ("#7a4e2e", "#9c6a40", "#c08a58", "#dcae7c"), None)
    draw_massif(svg, rnd, [(120, 230), (140, 200)], 12, ("#7a4e2e", "#9c6a40", "#c08a58", "#dcae7c"), None)
    # oasis with palms
    for (ox, oy, orad) in ((540, 330, 18), (200, 420, 11)):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#7f8f4f" opacity="0.5" filter="%s"/>'
                % (f(ox), f(oy + 2), f(orad * 2.3), svg.blur(6)))
        draw_lake(svg, blob(ox, oy, orad, rnd, n=9, rough=0.2, sx=1.4, sy=0.9), "#2f8fc0", "#9fe0f5", "#7f8f4f")
        for k in range(7 if orad > 15 else 4):
            a = 2 * math.pi * k / (7 if orad > 15 else 4) + 0.5
            px, py = ox + math.cos(a) * orad * 1.9, oy + math.sin(a) * orad * 1.4
            if inside((px, py), 10) and not avoid((px, py), 26, 6):
                draw_palm(svg, px, py, 9)
    for x, y in ((760, 330), (540, 120), (520, 88), (120, 270)):
        if inside((x, y), 12):
            draw_palm(svg, x, y, 8)
    # scrub
    for _ in range(70):
        x, y = rnd.uniform(60, 800), rnd.uniform(60, 500)
        if inside((x, y), 14) and not avoid((x, y), 28, 6):
            r = rnd.uniform(2.5, 4.5)
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.2"/>' % (f(x + 2), f(y + 2), f(r)))
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="#7f8f4f" stroke="%s" stroke-width="0.8" stroke-opacity="0.5"/>'
                    % (f(x), f(y), f(r), OUTLINE))


def terrain_north(svg, rnd, coast, islets, inside, locs, avoid):
    soft = svg.blur(12)
    for _ in range(26):
        x, y = rnd.uniform(60, 800), rnd.uniform(60, 500)
        col = rnd.choice(("#ffffff", "#d5e0e7", "#c4d2db", "#f0f5f8"))
        svg.add('<path d="%s" fill="%s" opacity="0.6" filter="%s"/>'
                % (smooth_path(blob(x, y, rnd.uniform(30, 80), rnd)), col, soft))
    # snowdrifts
    draw_drifts(svg, rnd, inside, avoid, 40, "#9fb2c0", "#ffffff", 0.45)
    # bare rocks poking through the snow
    for _ in range(26):
        x, y = rnd.uniform(80, 780), rnd.uniform(80, 480)
        if not inside((x, y), 18) or avoid((x, y), 36, 12):
            continue
        ang = rnd.uniform(0, math.pi)
        ln = rnd.uniform(8, 16)
        draw_massif(svg, rnd, [(x - math.cos(ang) * ln, y - math.sin(ang) * ln), (x, y),
                               (x + math.cos(ang) * ln, y + math.sin(ang) * ln)],
                    rnd.uniform(5, 8), ("#3f4850", "#5c6770", "#7b8690", "#a9b3bb"), None, step=8, shadow=3)
    # frozen lakes
    for (lx, ly, lr, sx) in ((400, 340, 28, 1.4), (600, 290, 22, 1.2), (230, 380, 16, 1.3)):
        lake = blob(lx, ly, lr, rnd, n=10, rough=0.2, sx=sx, sy=0.8)
        draw_lake(svg, lake, "#9fd7f2", "#eefaff", "#7b8690")
        svg.add('<path d="M%s %sL%s %sL%s %s" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.8"/>'
                % (f(lx - lr * 0.8), f(ly), f(lx - lr * 0.1), f(ly + lr * 0.2), f(lx + lr * 0.6), f(ly - lr * 0.2)))
    # mountain ranges
    rock = ("#3f4850", "#5c6770", "#7b8690", "#a9b3bb")
    snow = ("#a9bccb", "#cfdbe3", "#e8eff4", "#ffffff")
    for chain, w in (([(170, 180), (220, 146), (276, 124)], 26),
                     ([(480, 110), (540, 92), (620, 96), (690, 122), (730, 170), (750, 214)], 30),
                     ([(600, 150), (660, 190)], 14),
                     ([(500, 360), (556, 346), (610, 366)], 24),
                     ([(96, 214), (110, 264)], 16),
                     ([(316, 414), (374, 384)], 20),
                     ([(530, 220), (560, 230)], 12)):
        draw_massif(svg, rnd, chain, w, rock, snow)
    # pine forests
    for area, count in (((250, 450, 60, 24), 18), ((660, 430, 50, 30), 16), ((760, 300, 22, 50), 12),
                        ((380, 230, 40, 30), 16), ((230, 200, 30, 40), 12), ((470, 190, 30, 18), 8),
                        ((120, 360, 26, 30), 10), ((796, 488, 10, 10), 3)):
        trees = scatter(rnd, inside, area, count, 10, lambda p: avoid(p, 30, 8))
        trees.sort(key=lambda p: p[1])
        for x, y in trees:
            draw_pine(svg, x, y, rnd.uniform(6.5, 9), "#1f3d30", "#2f5a44", True)


def water_none(svg, rnd, coast, islets, inside):
    pass


def water_floes(svg, rnd, coast, islets, inside):
    """Ice floes drifting near the coast of the northern island."""
    outer = offset_poly(coast, 30)
    for k in range(0, len(outer), 41):
        x, y = outer[k]
        x += rnd.uniform(-8, 8)
        y += rnd.uniform(-8, 8)
        if not (12 < x < PIC_W - 12 and 12 < y < PIC_H - 12) or inside((x, y), 0):
            continue
        if x < 110 and y > 430:  # leave the lower-left corner of the map clear
            continue
        pts = blob(x, y, rnd.uniform(3, 6), rnd, n=6, rough=0.3)
        svg.add('<polygon points="%s" fill="#2b6f9e" opacity="0.5" transform="translate(2,2)"/>' % pts_attr(pts))
        svg.add('<polygon points="%s" fill="#f4f8fa" stroke="#9fc4d8" stroke-width="1"/>' % pts_attr(pts))


STYLES = {
    "green": dict(land="#6f9a3a", land_light="#86ad4c", land_dark="#55802c", beach="#d9c48a", beach_dark="#a08850",
                  shelf="#4f9fd0", shallow="#7cc6e6", road="#c8ad78", road_edge="#6e5a3a", clearing="#b9a86e",
                  roof="#c8663f", roof_dark="#8f3f26", border="#2c3f1c", border_under="#ffffff",
                  terrain=terrain_green, extra_water=water_none,
                  mask_fill="#1d2327", mask_alpha="0.4", mask_hatch="#b8352b", mask_hatch_alpha="0.34",
                  mask_edge="#b8352b"),
    "desert": dict(land="#d1b97f", land_light="#e2cd95", land_dark="#b99d63", beach="#efe2b8", beach_dark="#a08850",
                   shelf="#4fb0d8", shallow="#8ee0ee", road="#8f7447", road_edge="#5a4628", clearing="#a08850",
                   roof="#efe6d2", roof_dark="#b7a583", border="#5a4628", border_under="#ffffff",
                   terrain=terrain_desert, extra_water=water_none,
                   mask_fill="#1d2327", mask_alpha="0.4", mask_hatch="#b8352b", mask_hatch_alpha="0.34",
                   mask_edge="#b8352b"),
    "north": dict(land="#dde6ec", land_light="#f4f8fa", land_dark="#bccad4", beach="#7b8690", beach_dark="#4a535b",
                  shelf="#4f8fb8", shallow="#8cc3de", road="#8d8a84", road_edge="#4a535b", clearing="#a9b3bb",
                  roof="#6e4a32", roof_dark="#4a3020", snow_roofs=True, border="#3a4a58", border_under="#ffffff",
                  terrain=terrain_north, extra_water=water_floes,
                  mask_fill="#1d2327", mask_alpha="0.4", mask_hatch="#b8352b", mask_hatch_alpha="0.34",
                  mask_edge="#b8352b"),
}


def main():
    lines = [
        "# Level map locations: marker points of the nine locations of each island.",
        "# Island pictures are %d x %d px; points are in the picture's pixels measured from its" % (PIC_W, PIC_H),
        "# LOWER-LEFT corner (x to the right, y up), i.e. ready for ini/maps/locations/locationN.xml",
        "# (point=\"XxY\"). Location I is the centre of mask islandN_maskI: the marker stands there and",
        "# the mask covers the region of the island nearest to it. region = the region's bounding box",
        "# (left, bottom, right, top) in the same coordinates, clipped to the picture.",
        "",
    ]
    for n in (1, 2, 3):
        info = build(n)
        lines.append("island %d (picture island_%d/island%d, masks island%d/island%d_mask1..9)" % (n, n, n, n, n))
        for i, (x, y), (x0, y0, x1, y1) in info:
            lines.append("  location %d: point=%dx%d   region=(%d, %d, %d, %d)"
                         % (i, round(x), round(PIC_H - y), round(x0), round(PIC_H - y1), round(x1), round(PIC_H - y0)))
        lines.append("")
    with open(os.path.join(OUT, "LOCATIONS.txt"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write("\n".join(lines))


if __name__ == "__main__":
    main()
