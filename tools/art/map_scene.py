#!/usr/bin/env python3
"""Level map screen pictures.

Writes
  assets/images/mapScene2/bg.jpg.svg     the sea under the islands (1366 x 768, opaque)
  assets/images/mapScene2/frame.png.svg  the metal frame over the map: top bar, right-hand panel,
                                         a window over the map area (1366 x 768)
  assets/images/mapScene2/grid.png.svg   chart grid and compass over the map area (1024 x 768,
                                         the game draws it centred on the map area, semi-transparent)
  assets/sprites/mapscene/country1..3.svg  island emblems (a shield over a ribbon; the game writes
                                         the island's name on the ribbon)
  assets/sprites/mapscene/fire1..5.svg   level marker fire, a looping flicker

Screen layout the frame is drawn for (pixels from the top-left of the 1366 x 768 screen):
  title "Levels" around (150, 47), scroll arrows at (340, 47) and (440, 47)   -> top bar
  map window x 14..1010, y 92..754; island emblem hangs from (1000, 118)
  description text from (1200, 78) down, 305 wide                            -> panel plate
  button column at the bottom right                                          -> plain panel
Deterministic: fixed seeds, fixed number formatting.
"""
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMG = os.path.join(ROOT, "assets", "images", "mapScene2")
SPR = os.path.join(ROOT, "assets", "sprites", "mapscene")

OUTLINE = "#1d2327"
SW, SH = 1366, 768
WIN = (14, 92, 1010, 754)  # map window: left, top, right, bottom
WIN_R = 18
PLATE = (1040, 62, 1352, 404)  # description plate


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s






def pts_attr(pts):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)


def rrect(x0, y0, x1, y1, r):
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ"
            % (f(x0 + r), f(y0), f(x1 - r), f(r), f(r), f(x1), f(y0 + r), f(y1 - r), f(r), f(r), f(x1 - r), f(y1),
               f(x0 + r), f(r), f(r), f(x0), f(y1 - r), f(y0 + r), f(r), f(r), f(x0 + r), f(y0)))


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

    def clip(self, d, rule="nonzero"):
        cid = self.uid("clip")
        self.defs.append('<clipPath id="%s"><path d="%s" clip-rule="%s"/></clipPath>' % (cid, d, rule))
        return "url(#%s)" % cid

    def linear(self, stops, x1, y1, x2, y2):
        gid = self.uid("lin")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
                         '%s</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % gid

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        gid = self.uid("rad")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
        foc = ' fx="%s" fy="%s"' % (f(fx), f(fy)) if fx is not None else ""
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s'
                         '</radialGradient>' % (gid, f(cx), f(cy), f(r), foc, st))
        return "url(#%s)" % gid

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


def write(folder, name, svg):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(svg.text())


# ---------------------------------------------------------------------------------------------
# The sea

def background():
    rnd = random.Random(4242)
    svg = Svg(SW, SH)
    cx, cy = (WIN[0] + WIN[2]) / 2, (WIN[1] + WIN[3]) / 2
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (SW, SH, svg.radial(
        [(0, "#3a86b8", 1), (0.55, "#2b6f9e", 1), (1, "#1c4f75", 1)], cx - 80, cy - 60, 720)))
    # broad lighter and darker swells
    soft = svg.blur(40)
    for _ in range(16):
        x, y = rnd.uniform(0, SW), rnd.uniform(0, SH)
        col = rnd.choice(("#4f9fd0", "#22618e", "#3b8cc0"))
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.35" filter="%s"/>'
                % (f(x), f(y), f(rnd.uniform(90, 200)), f(rnd.uniform(50, 110)), col, soft))
    # small wave crests: short arcs, lit from the upper left
    waves = []
    dark = []
    for _ in range(300):
        x, y = rnd.uniform(-10, SW + 10), rnd.uniform(-10, SH + 10)
        w = rnd.uniform(10, 22)
        b = rnd.uniform(2.5, 4.5)
        waves.append("M%s %sq%s %s %s 0" % (f(x), f(y), f(w / 2), f(-b), f(w)))
        dark.append("M%s %sq%s %s %s 0" % (f(x + 1.5), f(y + 2.5), f(w / 2), f(-b), f(w)))
    svg.add('<path d="%s" fill="none" stroke="#1c4f75" stroke-width="2" stroke-linecap="round" opacity="0.3"/>'
            % "".join(dark))
    svg.add('<path d="%s" fill="none" stroke="#9fd3ef" stroke-width="2" stroke-linecap="round" opacity="0.28"/>'
            % "".join(waves))
    return svg


# ---------------------------------------------------------------------------------------------
# The frame

def rivet(svg, x, y, r=4.5):
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.35"/>' % (f(x + 1.5), f(y + 1.5), f(r)))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#56646f" stroke="#262d35" stroke-width="1.5"/>' % (f(x), f(y), f(r)))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#7d8c97"/>' % (f(x - r * 0.3), f(y - r * 0.3), f(r * 0.45)))


def recess(svg, x0, y0, x1, y1, r, fill_top, fill_bottom):
    """A panel sunk into the metal: dark edge at the top left, lit edge at the bottom right."""
    d = rrect(x0, y0, x1, y1, r)
    svg.add('<path d="%s" fill="#56646f" transform="translate(1.5,1.5)"/>' % d)
    svg.add('<path d="%s" fill="%s" stroke="#1b2127" stroke-width="2"/>'
            % (d, svg.linear([(0, fill_top, 1), (1, fill_bottom, 1)], 0, y0, 0, y1)))
    cl = svg.clip(d)
    sh = svg.blur(3)
    svg.add('<g clip-path="%s"><path d="%s%s" fill="#000000" fill-rule="evenodd" opacity="0.55" filter="%s"/></g>'
            % (cl, rrect(x0 - 30, y0 - 30, x1 + 30, y1 + 30, r), rrect(x0 + 4, y0 + 4, x1 + 6, y1 + 6, r), sh))


def frame():
    svg = Svg(SW, SH)
    x0, y0, x1, y1 = WIN
    win = rrect(x0, y0, x1, y1, WIN_R)
    outer = "M0 0H%dV%dH0Z" % (SW, SH)
    body = svg.clip(outer + win, "evenodd")
    svg.add('<g clip-path="%s">' % body)
    # metal plate
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (SW, SH, svg.linear(
        [(0, "#4a5763", 1), (0.12, "#3f4b57", 1), (0.7, "#38434e", 1), (1, "#2e3740", 1)], 0, 0, 0, SH)))
    # brushed lines
    lines = []
    rnd = random.Random(77)
    for y in range(4, SH, 6):
        xa = rnd.uniform(0, 200)
        lines.append("M%s %dH%s" % (f(xa), y, f(SW - rnd.uniform(0, 200))))
    svg.add('<path d="%s" stroke="#ffffff" stroke-width="1" opacity="0.025"/>' % "".join(lines))
    # seams between the top bar, the right panel and the border
    svg.add('<path d="M0 %dH%d" stroke="#262d35" stroke-width="2"/>' % (y0 - 14, x1 + 8))
    svg.add('<path d="M0 %dH%d" stroke="#56646f" stroke-width="1.5"/>' % (y0 - 12, x1 + 8))
    svg.add('<path d="M%d 0V%d" stroke="#262d35" stroke-width="2"/>' % (x1 + 14, SH))
    svg.add('<path d="M%d 0V%d" stroke="#56646f" stroke-width="1.5"/>' % (x1 + 16, SH))
    # title plaque
    recess(svg, 44, 18, 256, 76, 12, "#262d35", "#2f3842")
    svg.add('<path d="%s" fill="none" stroke="#f2c14e" stroke-width="2" opacity="0.75"/>' % rrect(40, 14, 260, 80, 15))
    # description plate on the right
    px0, py0, px1, py1 = PLATE
    recess(svg, px0, py0, px1, py1, 14, "#232a31", "#2c343d")
    svg.add('<path d="%s" fill="none" stroke="#f2c14e" stroke-width="2" opacity="0.75"/>'
            % rrect(px0 - 4, py0 - 4, px1 + 4, py1 + 4, 17))
    # hazard stripes under the plate
    hz0, hz1 = py1 + 20, py1 + 34
    stripes = []
    x = px0 - 30
    while x < px1 + 30:
        stripes.append("M%s %dL%s %dL%s %dL%s %dZ" % (f(x), hz1, f(x + 14), hz0, f(x + 28), hz0, f(x + 14), hz1))
        x += 28
    hcl = svg.clip(rrect(px0, hz0, px1, hz1, 3))
    svg.add('<path d="%s" fill="#f2c14e"/>' % rrect(px0, hz0, px1, hz1, 3))
    svg.add('<g clip-path="%s"><path d="%s" fill="#262d35"/></g>' % (hcl, "".join(stripes)))
    svg.add('<path d="%s" fill="none" stroke="#1b2127" stroke-width="2"/>' % rrect(px0, hz0, px1, hz1, 3))
    # rivets: along the top bar (clear of the title and the arrows), the right panel and the border
    for x in range(510, x1 - 20, 96):
        rivet(svg, x, 10)
        rivet(svg, x, y0 - 24)
    for y in (30, 450, 570, 690, SH - 16):
        rivet(svg, SW - 12, y, 4)
        rivet(svg, x1 + 32, y, 4)
    for x in range(1090, SW - 40, 96):
        rivet(svg, x, 12, 4)
    for x in range(90, x1 - 40, 120):
        rivet(svg, x, SH - 7, 3.5)
    for y in range(y0 + 60, y1 - 40, 120):
        rivet(svg, 7, y, 3.5)
    # raised lip around the window: lit on the lower right of the opening, dark on the upper left
    svg.add('<path d="%s" fill="none" stroke="#262d35" stroke-width="10" transform="translate(-2,-2)"/>' % win)
    svg.add('<path d="%s" fill="none" stroke="#66757f" stroke-width="10" transform="translate(2,2)"/>' % win)
    svg.add('<path d="%s" fill="none" stroke="#46525e" stroke-width="8"/>' % win)
    svg.add('</g>')
    # inner shadow the frame casts on the map (down and to the right)
    wcl = svg.clip(win)
    sh = svg.blur(5)
    svg.add('<g clip-path="%s"><path d="%s%s" fill="#000000" fill-rule="evenodd" opacity="0.55" filter="%s"/></g>'
            % (wcl, rrect(x0 - 60, y0 - 60, x1 + 60, y1 + 60, WIN_R), rrect(x0 + 7, y0 + 7, x1 + 9, y1 + 9, WIN_R), sh))
    # gold trim and dark outline along the window's edge
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (win, "#262d35"))
    svg.add('<path d="%s" fill="none" stroke="#f2c14e" stroke-width="2" opacity="0.9"/>'
            % rrect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, WIN_R + 3))
    # corner brackets
    for (cx, cy, sx, sy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        pts = [(cx - sx * 8, cy - sy * 8), (cx + sx * 46, cy - sy * 8), (cx + sx * 46, cy + sy * 2),
               (cx + sx * 12, cy + sy * 12), (cx + sx * 2, cy + sy * 46), (cx - sx * 8, cy + sy * 46)]
        svg.add('<polygon points="%s" fill="#000000" opacity="0.35" transform="translate(3,3)"/>' % pts_attr(pts))
        svg.add('<polygon points="%s" fill="%s" stroke="#262d35" stroke-width="2" stroke-linejoin="round"/>'
                % (pts_attr(pts), svg.linear([(0, "#a9b3bb", 1), (1, "#5d6870", 1)], cx - 8, cy - 8, cx + 46 * sx, cy + 46 * sy)))
        rivet(svg, cx + sx * 4, cy + sy * 4, 3.5)
    # outer border
    svg.add('<rect x="1" y="1" width="%d" height="%d" fill="none" stroke="#262d35" stroke-width="2"/>' % (SW - 2, SH - 2))
    return svg


# ---------------------------------------------------------------------------------------------
# Chart grid

def grid():
    w, h = 1024, 768
    svg = Svg(w, h)
    thin, bold = [], []
    for x in range(0, w + 1, 64):
        (bold if x % 256 == 0 else thin).append("M%d 0V%d" % (x, h))
    for y in range(0, h + 1, 64):
        (bold if y % 256 == 0 else thin).append("M0 %dH%d" % (y, w))
    svg.add('<path d="%s" stroke="#ffffff" stroke-width="2" opacity="0.12"/>' % "".join(thin))
    svg.add('<path d="%s" stroke="#ffffff" stroke-width="2" opacity="0.22"/>' % "".join(bold))
    # small ticks along the thin lines
    ticks = []
    for x in range(0, w + 1, 16):
        for y in range(0, h + 1, 64):
            if x % 64:
                ticks.append("M%d %dv%d" % (x, y - 3, 6))
    for y in range(0, h + 1, 16):
        for x in range(0, w + 1, 64):
            if y % 64:
                ticks.append("M%d %dh%d" % (x - 3, y, 6))
    svg.add('<path d="%s" stroke="#ffffff" stroke-width="2" opacity="0.1"/>' % "".join(ticks))
    # compass rose in the lower left of the map
    cx, cy, r = 78, 680, 46
    svg.add('<g opacity="0.85">')
    svg.add('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.5"/>' % (cx, cy, r - 8))
    svg.add('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.3" '
            'stroke-dasharray="3 4"/>' % (cx, cy, r - 14))
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        ln = r if k % 2 == 0 else r * 0.6
        wd = 8 if k % 2 == 0 else 6
        tip = (cx + math.cos(a) * ln, cy + math.sin(a) * ln)
        l = (cx + math.cos(a - math.pi / 2) * wd, cy + math.sin(a - math.pi / 2) * wd)
        rr = (cx + math.cos(a + math.pi / 2) * wd, cy + math.sin(a + math.pi / 2) * wd)
        lite = "#f2c14e" if k == 0 else "#ffffff"
        svg.add('<polygon points="%s" fill="%s" opacity="0.85"/>' % (pts_attr([(cx, cy), l, tip]), lite))
        svg.add('<polygon points="%s" fill="%s" opacity="0.85"/>' % (pts_attr([(cx, cy), tip, rr]),
                                                                    "#c99a2e" if k == 0 else "#9fb4c2"))
        svg.add('<polygon points="%s" fill="none" stroke="%s" stroke-width="1.5" stroke-opacity="0.6" '
                'stroke-linejoin="round"/>' % (pts_attr([l, tip, rr, (cx, cy)]), OUTLINE))
    svg.add('<circle cx="%d" cy="%d" r="4" fill="#f2c14e" stroke="%s" stroke-width="1.5"/>' % (cx, cy, OUTLINE))
    svg.add('</g>')
    return svg


# ---------------------------------------------------------------------------------------------
# Island emblems: a shield with the island's sign over a ribbon for its name

EW, EH = 152, 150
SHIELD = dict(
    green=("#6f9a3a", "#4f7a2a", "#86ad4c"),
    desert=("#d1b97f", "#a08850", "#e6d6a6"),
    north=("#6cc3f0", "#3f8cc2", "#bfe9ff"),
)


def shield_path(cx, top, w, h):
    hw = w / 2
    return ("M%s %sH%sV%sC%s %s %s %s %s %sC%s %s %s %s %s %sZ"
            % (f(cx - hw), f(top), f(cx + hw), f(top + h * 0.45),
               f(cx + hw), f(top + h * 0.75), f(cx + hw * 0.45), f(top + h * 0.9), f(cx), f(top + h),
               f(cx - hw * 0.45), f(top + h * 0.9), f(cx - hw), f(top + h * 0.75), f(cx - hw), f(top + h * 0.45)))


def emblem(kind):
    svg = Svg(EW, EH)
    cx = EW / 2
    top, sw, shh = 4, 104, 108
    base, dark, lite = SHIELD[kind]
    d = shield_path(cx, top, sw, shh)
    svg.add('<path d="%s" fill="#000000" opacity="0.4" transform="translate(4,4)"/>' % d)
    svg.add('<path d="%s" fill="#262d35"/>' % d)
    inner = shield_path(cx, top + 6, sw - 12, shh - 12)
    svg.add('<path d="%s" fill="%s"/>' % (d, svg.linear([(0, "#ffe08a", 1), (1, "#c99a2e", 1)], cx - 50, top, cx + 50, top + shh)))
    svg.add('<path d="%s" fill="%s"/>' % (inner, svg.linear([(0, lite, 1), (0.45, base, 1), (1, dark, 1)],
                                                             cx - 40, top + 10, cx + 40, top + shh)))
    cl = svg.clip(inner)
    svg.add('<g clip-path="%s">' % cl)
    sy = top + 50
    if kind == "green":
        # a broad tree on a hill
        svg.add('<path d="M%s %sQ%s %s %s %sV%sH%sZ" fill="%s"/>' % (f(cx - 60), f(sy + 38), f(cx), f(sy + 14),
                                                               f(cx + 60), f(sy + 38), f(top + shh), f(cx - 60), dark))
        svg.add('<rect x="%s" y="%s" width="8" height="22" fill="#6e4a2e" stroke="%s" stroke-width="1.5"/>'
                % (f(cx - 4), f(sy + 8), OUTLINE))
        for (dx, dy, r) in ((-14, -2, 15), (14, -2, 15), (0, -14, 17), (0, 4, 14)):
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="#2f5a22" stroke="%s" stroke-width="1.5"/>'
                    % (f(cx + dx), f(sy + dy), f(r), OUTLINE))
        for (dx, dy, r) in ((-14, -2, 15), (14, -2, 15), (0, -14, 17), (0, 4, 14)):
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="#4f7a2a"/>' % (f(cx + dx - 2), f(sy + dy - 2), f(r - 3)))
        for (dx, dy, r) in ((-16, -6, 5), (-3, -20, 6), (10, -8, 5)):
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="#86ad4c"/>' % (f(cx + dx), f(sy + dy), f(r)))
    elif kind == "desert":
        # the sun over the dunes
        rays = []
        for k in range(12):
            a = 2 * math.pi * k / 12
            rays.append("M%s %sL%s %sL%s %sZ" % (
                f(cx + math.cos(a - 0.14) * 16), f(sy - 8 + math.sin(a - 0.14) * 16),
                f(cx + math.cos(a) * 29), f(sy - 8 + math.sin(a) * 29),
                f(cx + math.cos(a + 0.14) * 16), f(sy - 8 + math.sin(a + 0.14) * 16)))
        svg.add('<path d="%s" fill="#ffd34d" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % ("".join(rays), OUTLINE))
        svg.add('<circle cx="%s" cy="%s" r="16" fill="#ff8a1f" stroke="%s" stroke-width="1.5"/>' % (f(cx), f(sy - 8), OUTLINE))
        svg.add('<circle cx="%s" cy="%s" r="11" fill="#ffd34d"/>' % (f(cx - 2), f(sy - 10)))
        svg.add('<path d="M%s %sQ%s %s %s %sQ%s %s %s %sV%sH%sZ" fill="#b89c62" stroke="%s" stroke-width="1.5"/>'
                % (f(cx - 60), f(sy + 24), f(cx - 25), f(sy + 6), f(cx + 5), f(sy + 24), f(cx + 35), f(sy + 14),
                   f(cx + 60), f(sy + 26), f(top + shh), f(cx - 60), OUTLINE))
        svg.add('<path d="M%s %sQ%s %s %s %sQ%s %s %s %sV%sH%sZ" fill="#a08850" stroke="%s" stroke-width="1.5"/>'
                % (f(cx - 60), f(sy + 40), f(cx - 10), f(sy + 26), f(cx + 20), f(sy + 38), f(cx + 40), f(sy + 32),
                   f(cx + 60), f(sy + 38), f(top + shh), f(cx - 60), OUTLINE))
    else:
        # a snowy peak
        svg.add('<polygon points="%s" fill="#4a535b" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
                % (pts_attr([(cx - 56, sy + 40), (cx - 8, sy - 26), (cx + 10, sy - 6), (cx + 22, sy - 16),
                             (cx + 60, sy + 40)]), OUTLINE))
        svg.add('<polygon points="%s" fill="#7b8690"/>' % pts_attr([(cx - 56, sy + 40), (cx - 8, sy - 26), (cx - 2, sy + 40)]))
        svg.add('<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>'
                % (pts_attr([(cx - 22, sy - 6), (cx - 8, sy - 26), (cx + 6, sy - 10), (cx - 2, sy - 4), (cx - 10, sy - 10)]), OUTLINE))
        svg.add('<polygon points="%s" fill="#dfe8ee" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>'
                % (pts_attr([(cx + 14, sy - 10), (cx + 22, sy - 16), (cx + 32, sy - 4), (cx + 24, sy - 2)]), OUTLINE))
        for (x, y) in ((-30, -20), (30, -28), (-12, -36), (40, -6)):
            svg.add('<circle cx="%s" cy="%s" r="2.5" fill="#ffffff"/>' % (f(cx + x), f(sy + y)))
    svg.add('</g>')
    # inner rim highlight
    svg.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.25"/>' % inner)
    svg.add('<path d="%s" fill="none" stroke="#262d35" stroke-width="2"/>' % d)
    # ribbon: the name label sits at (76, 32) from the lower left of the picture
    rc = EH - 32
    rh = 38
    ry0, ry1 = rc - rh / 2, rc + rh / 2
    tails = []
    for s_ in (-1, 1):
        ex = cx + s_ * (EW / 2 - 6)
        ix = cx + s_ * (EW / 2 - 22)
        tails.append([(ix, ry0 + 8), (ex, ry0 + 8), (ex - s_ * 10, rc + 8), (ex, ry1 + 8), (ix, ry1 + 8)])
    for t in tails:
        svg.add('<polygon points="%s" fill="#000000" opacity="0.35" transform="translate(3,3)"/>' % pts_attr(t))
        svg.add('<polygon points="%s" fill="#1b4a75" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
                % (pts_attr(t), OUTLINE))
    band = [(cx - EW / 2 + 14, ry0), (cx + EW / 2 - 14, ry0), (cx + EW / 2 - 14, ry1), (cx - EW / 2 + 14, ry1)]
    for s_ in (-1, 1):  # folds
        fx = cx + s_ * (EW / 2 - 14)
        fx2 = cx + s_ * (EW / 2 - 22)
        svg.add('<polygon points="%s" fill="#10314f"/>' % pts_attr([(fx, ry1), (fx2, ry1 + 8), (fx2, ry1)]))
    svg.add('<polygon points="%s" fill="#000000" opacity="0.35" transform="translate(3,3)"/>' % pts_attr(band))
    svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.5"/>'
            % (pts_attr(band), svg.linear([(0, "#3b8fd0", 1), (0.5, "#2f7fc1", 1), (1, "#235f92", 1)], 0, ry0, 0, ry1), OUTLINE))
    svg.add('<path d="M%s %sH%sM%s %sH%s" stroke="#f2c14e" stroke-width="2" opacity="0.9"/>'
            % (f(band[0][0] + 3), f(ry0 + 4), f(band[1][0] - 3), f(band[0][0] + 3), f(ry1 - 4), f(band[1][0] - 3)))
    return svg


# ---------------------------------------------------------------------------------------------
# Marker fire: five frames of a looping flicker. The picture's centre is the marker's point; the
# flames rise from about 20 px below it (where the game's particle smoke starts).

FW, FH = 64, 80


def flame_path(cx, base, w, h, sway, lean):
    """A teardrop flame: wide at the base, tip swaying."""
    tip = (cx + sway, base - h)
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ"
            % (f(cx - w), f(base),
               f(cx - w * 1.25), f(base - h * 0.45), f(tip[0] - w * 0.25 + lean), f(tip[1] + h * 0.35), f(tip[0]), f(tip[1]),
               f(tip[0] + w * 0.25 + lean), f(tip[1] + h * 0.35), f(cx + w * 1.25), f(base - h * 0.45), f(cx + w), f(base)))


def fire(k):
    svg = Svg(FW, FH)
    ph = 2 * math.pi * k / 5
    cx = FW / 2
    base = FH / 2 + 22
    # glow on the ground
    svg.add('<ellipse cx="%s" cy="%s" rx="26" ry="11" fill="%s"/>' % (f(cx), f(base - 2), svg.radial(
        [(0, "#ffd34d", 0.9), (0.5, "#ff8a1f", 0.55), (1, "#d8361b", 0)], cx, base - 2, 26)))
    # side tongues
    for (dx, w, h, p0, col) in ((-11, 7, 26, 0.0, "#d8361b"), (11, 7, 24, 2.1, "#d8361b"), (-6, 6, 18, 4.0, "#ff8a1f"),
                                (7, 6, 20, 1.0, "#ff8a1f")):
        hh = h * (1 + 0.18 * math.sin(ph * 2 + p0))
        sway = 3 * math.sin(ph + p0)
        svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-opacity="0.5"/>'
                % (flame_path(cx + dx, base - 2, w, hh, sway + dx * 0.3, sway * 0.5), col, OUTLINE))
    # main flame: red, orange, yellow, white core
    for (w, h, col, amp, p0, stroke) in ((15, 48, "#d8361b", 4.0, 0.0, True), (12, 39, "#ff8a1f", 3.2, 0.6, False),
                                          (8.5, 29, "#ffd34d", 2.4, 1.2, False), (4.5, 16, "#fff6c8", 1.5, 1.8, False)):
        hh = h * (1 + 0.1 * math.sin(ph * 2 + p0) + 0.06 * math.sin(ph + 0.5))
        sway = amp * math.sin(ph + p0)
        extra = ' stroke="%s" stroke-width="1.5" stroke-opacity="0.7"' % OUTLINE if stroke else ""
        svg.add('<path d="%s" fill="%s"%s/>' % (flame_path(cx - 0.5, base, w, hh, sway, sway * 0.6), col, extra))
    # sparks rising
    for j in range(3):
        u = ((k / 5.0) + j / 3.0) % 1.0
        x = cx + (j - 1) * 9 + 3 * math.sin(2 * math.pi * u + j)
        y = base - 30 - u * 22
        r = 2.2 * (1 - u) + 1.0
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#ffd34d" opacity="%s"/>' % (f(x), f(y), f(r), f(1 - u * 0.8)))
    # embers
    for (dx, dy, r, col) in ((-14, 2, 4, "#6e2a14"), (0, 4, 5, "#7a2414"), (14, 2, 4, "#6e2a14")):
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="1.2" stroke-opacity="0.7"/>'
                % (f(cx + dx), f(base + dy - 2), f(r * 1.6), f(r * 0.8), col, OUTLINE))
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ff8a1f" opacity="%s"/>'
                % (f(cx + dx - 1), f(base + dy - 3), f(r * 0.8), f(r * 0.35), f(0.6 + 0.3 * math.sin(ph + dx))))
    return svg


def main():
    write(IMG, "bg.jpg.svg", background())
    write(IMG, "frame.png.svg", frame())
    write(IMG, "grid.png.svg", grid())
    for i, kind in enumerate(("green", "desert", "north")):
        write(SPR, "country%d.svg" % (i + 1), emblem(kind))
    for k in range(5):
        write(SPR, "fire%d.svg" % (k + 1), fire(k))


if __name__ == "__main__":
    main()
