#!/usr/bin/env python3
"""Explosion effects sheet: three fireball animations, scorch spots and dust clouds.

Writes assets/sprites/explosions/*.svg. Deterministic: every random choice comes from
a fixed seed, so running it again gives byte-identical files.

  1_0 .. 1_19  big vehicle explosion (128 px): flash, rolling fireball, black smoke
  2_0 .. 2_19  medium burst (96 px): flash, shock ring, orange fire, sparks, grey smoke
  3_0 .. 3_9   small puff (64 px): quick flash and a dusty grey puff
  spot0..2     scorch marks painted into the ground (the game draws them faintly)
  cloud_0..1   dust puffs where a soldier falls (the game scales them up while fading)

The game plays the animations at half opacity, so the colours are kept strong.
"""
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites", "explosions")

OUTLINE = "#1d2327"


def f(v):
    s = "%.1f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def lerp(a, b, t):
    return a + (b - a) * t


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smooth(t):
    t = clamp(t)
    return t * t * (3 - 2 * t)


def ease_out(t, p=2.0):
    t = clamp(t)
    return 1 - (1 - t) ** p


def window(t, a, b, c, d):
    """0 before a, rises to 1 at b, stays 1 until c, falls to 0 at d."""
    if t <= a or t >= d:
        return 0.0
    if t < b:
        return smooth((t - a) / (b - a))
    if t <= c:
        return 1.0
    return 1 - smooth((t - c) / (d - c))


def hex2rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(c1, c2, t):
    a, b = hex2rgb(c1), hex2rgb(c2)
    t = clamp(t)
    return "#%02x%02x%02x" % tuple(int(round(lerp(a[i], b[i], t))) for i in range(3))


def ramp(stops, t):
    """Colour along a list of (position, colour) stops."""
    t = clamp(t)
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0)
    return stops[-1][1]


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, base):
        self.ids += 1
        return "%s%d" % (base, self.ids)

    def add(self, s):
        self.body.append(s)

    def radial(self, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None):
        gid = self.uid("g")
        extra = ""
        if fx is not None:
            extra = ' fx="%s" fy="%s"' % (fx, fy)
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                     for o, c, a in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, cx, cy, r, extra, st))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self.uid("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(sd)))
        return "url(#%s)" % fid

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


def write(name, svg):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(svg.text())


def blob_path(cx, cy, r, bumps, phase, rough, n=28):
    """A closed, softly lumpy outline (smooth cubic path through n points)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1.0
        for j, (freq, amp, ph) in enumerate(bumps):
            k += rough * amp * math.sin(freq * a + ph + phase * (j + 1))
        pts.append((cx + r * k * math.cos(a), cy + r * k * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts):
    n = len(pts)
    d = ["M%s %s" % (f(pts[0][0]), f(pts[0][1]))]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    return "".join(d) + "Z"


# ---------------------------------------------------------------------------------------------
# Fireball animations

FIRE_HOT = [(0.0, "#fffbe6"), (0.18, "#ffe98a"), (0.4, "#ffd34d"), (0.65, "#ff8a1f"),
            (0.85, "#d8361b"), (1.0, "#7a2414")]


class Puff:
    def __init__(self, rnd, i, n, spread):
        self.ang = 2 * math.pi * (i + rnd.uniform(-0.3, 0.3)) / n
        self.dist = rnd.uniform(0.35, 1.0) * spread
        self.size = rnd.uniform(0.75, 1.15)
        self.delay = rnd.uniform(0.0, 0.12)
        self.phase = rnd.uniform(0, 6.28)
        self.drift = rnd.uniform(0.85, 1.2)
        self.bumps = [(3, rnd.uniform(0.05, 0.09), rnd.uniform(0, 6.28)),
                      (5, rnd.uniform(0.03, 0.06), rnd.uniform(0, 6.28))]


def explosion_frame(p, i):
    """p: series parameters; i: frame index."""
    n = p["frames"]
    t = i / (n - 1)
    size = p["size"]
    c = size / 2.0
    R = size / 2.0 - 3  # usable radius inside the 2 px margin
    svg = Svg(size, size)
    rnd = random.Random(p["seed"])
    fire = [Puff(rnd, k, p["fire_puffs"], 0.42) for k in range(p["fire_puffs"])]
    smoke = [Puff(rnd, k, p["smoke_puffs"], 0.62) for k in range(p["smoke_puffs"])]
    sparks = [(rnd.uniform(0, 6.28), rnd.uniform(0.55, 1.0), rnd.uniform(0.6, 1.3))
              for _ in range(p["sparks"])]
    wind = p["wind"]  # smoke drifts a little as it rises (down-right, away from the light)

    # Soft ground glow / heat haze under everything while the fire burns.
    g = window(t, 0.0, 0.08, 0.35, 0.7)
    if g > 0:
        rr = R * lerp(0.55, 0.95, ease_out(t / 0.5))
        fill = svg.radial([(0, "#ffb340", 0.55 * g), (0.6, "#ff7a1a", 0.28 * g), (1, "#d8361b", 0)])
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(c), f(c), f(rr), fill))

    # Smoke: a ring of puffs rolls out under the fire; later puffs rise over the dying embers.
    def draw_smoke(layer):
        st = p["smoke_start"]
        if t < st:
            return
        u = (t - st) / (1 - st)
        for k, s in enumerate(smoke):
            over = k % 2 == 1
            if over != (layer == "over"):
                continue
            delay = s.delay + (p["over_delay"] if over else 0.0)
            uu = clamp((u - delay) / (1 - delay))
            if uu <= 0:
                continue
            grow = ease_out(uu, 1.6)
            reach = s.dist * (lerp(0.45, 0.8, uu) if over else 1.0)
            dist = R * reach * lerp(0.3, 1.0, grow) * s.drift
            cx = c + math.cos(s.ang) * dist + wind[0] * R * uu
            cy = c + math.sin(s.ang) * dist + wind[1] * R * uu
            r = R * p["smoke_r"] * s.size * lerp(0.4, 1.0, grow) * (1 + 0.25 * uu)
            lim = R - r  # keep the puff inside the frame
            dx, dy = cx - c, cy - c
            dd = math.hypot(dx, dy)
            if dd > lim > 0:
                cx, cy = c + dx * lim / dd, c + dy * lim / dd
            a = p["smoke_alpha"] * window(uu, 0.0, 0.3, 0.45, 1.1)
            if a <= 0.01:
                continue
            warm = clamp(1 - uu * 2.0)  # fresh smoke is lit by the fire
            base = mix(p["smoke_dark"], "#5a2a18", warm * 0.6)
            lite = mix(p["smoke_light"], "#b8562a", warm * 0.5)
            svg.add('<g opacity="%s">' % f(a))
            svg.add('<path d="%s" fill="%s" stroke="%s" stroke-opacity="0.35" stroke-width="1.5"/>'
                    % (blob_path(cx, cy, r, s.bumps, uu * 2, 1.0), base, OUTLINE))
            svg.add('<path d="%s" fill="%s"/>'
                    % (blob_path(cx - r * 0.14, cy - r * 0.16, r * 0.76, s.bumps, uu * 2 + 1, 1.0), lite))
            svg.add('<path d="%s" fill="%s"/>'
                    % (blob_path(cx - r * 0.3, cy - r * 0.32, r * 0.36, s.bumps, uu * 2 + 2, 1.0),
                       mix(lite, "#ffffff", 0.18)))
            svg.add('</g>')

    draw_smoke("under")

    # Rolling fireball: lumpy puffs that swell out, then cool to red and shrink.
    fe = p["fire_end"]
    if t < fe:
        u = t / fe
        expand = ease_out(u / 0.45, 2.2)
        heat = clamp((u - 0.12) / 0.88)  # 0 = white hot, 1 = dark red
        shrink = 1 - 0.55 * smooth((u - 0.55) / 0.45)
        fa = 1 - smooth((u - 0.75) / 0.25)
        order = sorted(range(len(fire)), key=lambda k: fire[k].dist, reverse=True)
        for k in order:
            s = fire[k]
            uu = clamp((u - s.delay * 0.5) / (1 - s.delay * 0.5))
            dist = R * s.dist * lerp(0.15, 1.0, expand)
            cx = c + math.cos(s.ang) * dist
            cy = c + math.sin(s.ang) * dist
            r = R * p["fire_r"] * s.size * lerp(0.35, 1.0, expand) * shrink
            lim = R - r
            dx, dy = cx - c, cy - c
            dd = math.hypot(dx, dy)
            if dd > lim > 0:
                cx, cy = c + dx * lim / dd, c + dy * lim / dd
            h = clamp(heat + s.dist * 0.35 + (1 - s.size) * 0.3)
            outer = ramp(FIRE_HOT, lerp(0.62, 1.0, h))
            mid = ramp(FIRE_HOT, lerp(0.4, 0.92, h))
            core = ramp(FIRE_HOT, lerp(0.12, 0.75, h))
            svg.add('<g opacity="%s">' % f(fa))
            svg.add('<path d="%s" fill="%s"/>' % (blob_path(cx, cy, r, s.bumps, uu * 3, 1.0), outer))
            svg.add('<path d="%s" fill="%s"/>'
                    % (blob_path(cx - r * 0.1, cy - r * 0.12, r * 0.76, s.bumps, uu * 3 + 2, 1.0), mid))
            svg.add('<path d="%s" fill="%s"/>'
                    % (blob_path(cx - r * 0.2, cy - r * 0.22, r * 0.45, s.bumps, uu * 3 + 4, 1.2), core))
            svg.add('</g>')
        # bright heart of the blast
        hc = 1 - smooth(u / 0.7)
        if hc > 0.01:
            rr = R * p["core_r"] * lerp(0.6, 1.0, expand)
            fill = svg.radial([(0, "#ffffff", hc), (0.5, "#fff3b0", 0.9 * hc), (1, "#ffd34d", 0)])
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(c - 1), f(c - 1), f(rr), fill))

    # Sparks and burning bits thrown out.
    if p["sparks"]:
        for ang, sp, ln in sparks:
            u = clamp(t / p["spark_end"])
            if u <= 0 or u >= 1:
                continue
            d1 = R * lerp(0.25, 0.95 * sp, ease_out(u, 2.5))
            d0 = max(R * 0.2, d1 - R * 0.22 * ln * (1 - u))
            a = 1 - smooth((u - 0.5) / 0.5)
            x0, y0 = c + math.cos(ang) * d0, c + math.sin(ang) * d0
            x1, y1 = c + math.cos(ang) * d1, c + math.sin(ang) * d1
            col = ramp(FIRE_HOT, lerp(0.2, 0.8, u))
            svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
                    'stroke-linecap="round" opacity="%s"/>'
                    % (f(x0), f(y0), f(x1), f(y1), col, f(lerp(3.2, 2.0, u)), f(a)))

    # Shock ring.
    if p["ring"]:
        u = clamp((t - 0.02) / 0.3)
        if 0 < u < 1:
            rr = R * lerp(0.3, 0.9, ease_out(u, 2.0))
            a = (1 - u) * 0.85
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#fff4c8" stroke-width="%s" '
                    'opacity="%s"/>' % (f(c), f(c), f(rr), f(lerp(5, 2, u)), f(a)))

    draw_smoke("over")

    # The first flash sits over everything.
    fl = window(t, -0.01, 0.0, p["flash_hold"], p["flash_end"])
    if fl > 0.01:
        rr = R * lerp(p["flash_r0"], p["flash_r1"], ease_out(t / p["flash_end"], 2))
        fill = svg.radial([(0, "#ffffff", fl), (0.35, "#fffbe0", 0.95 * fl),
                           (0.7, "#ffe27a", 0.55 * fl), (1, "#ffb340", 0)])
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(c), f(c), f(rr), fill))
        # star rays of the flash
        rays = []
        nr = p["rays"]
        for k in range(nr):
            a0 = 2 * math.pi * k / nr + 0.3
            ln = min(R - 1, rr * (1.25 if k % 2 == 0 else 0.95))
            w = 0.16
            rays.append("M%s %sL%s %sL%s %sZ" % (
                f(c + math.cos(a0 - w) * rr * 0.25), f(c + math.sin(a0 - w) * rr * 0.25),
                f(c + math.cos(a0) * ln), f(c + math.sin(a0) * ln),
                f(c + math.cos(a0 + w) * rr * 0.25), f(c + math.sin(a0 + w) * rr * 0.25)))
        svg.add('<path d="%s" fill="#fffbe6" opacity="%s"/>' % ("".join(rays), f(0.9 * fl)))
    return svg


SERIES = {
    # big vehicle explosion: fat rolling fireball and heavy black smoke
    1: dict(size=128, frames=20, seed=101, fire_puffs=9, smoke_puffs=10, sparks=10, ring=False,
            fire_r=0.44, core_r=0.5, fire_end=0.78, smoke_start=0.2, over_delay=0.25, smoke_r=0.34,
            smoke_alpha=0.95, smoke_dark="#2f2b29", smoke_light="#57504b",
            spark_end=0.5, flash_hold=0.04, flash_end=0.2, flash_r0=0.45, flash_r1=0.85, rays=8,
            wind=(0.1, 0.08)),
    # medium burst: sharp flash, shock ring, orange fire, sparks and lighter grey smoke
    2: dict(size=96, frames=20, seed=202, fire_puffs=7, smoke_puffs=8, sparks=12, ring=True,
            fire_r=0.42, core_r=0.45, fire_end=0.66, smoke_start=0.25, over_delay=0.2, smoke_r=0.33,
            smoke_alpha=0.85, smoke_dark="#4d4a48", smoke_light="#7d7874",
            spark_end=0.55, flash_hold=0.05, flash_end=0.22, flash_r0=0.5, flash_r1=0.95, rays=10,
            wind=(0.08, 0.1)),
    # small puff: quick flash and a dusty puff
    3: dict(size=64, frames=10, seed=303, fire_puffs=5, smoke_puffs=6, sparks=6, ring=False,
            fire_r=0.44, core_r=0.45, fire_end=0.5, smoke_start=0.12, over_delay=0.1, smoke_r=0.36,
            smoke_alpha=0.9, smoke_dark="#6a5f50", smoke_light="#a39680",
            spark_end=0.45, flash_hold=0.06, flash_end=0.28, flash_r0=0.55, flash_r1=0.9, rays=6,
            wind=(0.06, 0.06)),
}


# ---------------------------------------------------------------------------------------------
# Scorch spots

def spot(k):
    rnd = random.Random(500 + k)
    size = (76, 68, 84)[k]
    c = size / 2.0
    R = c - 3
    svg = Svg(size, size)
    soft = svg.blur(1.2)
    # outer soot haze
    fill = svg.radial([(0, "#120e0b", 0.95), (0.5, "#1c1612", 0.8), (0.8, "#2a221b", 0.35),
                       (1, "#2a221b", 0)])
    haze = [(3, 0.07, rnd.uniform(0, 6)), (5, 0.05, rnd.uniform(0, 6))]
    svg.add('<path d="%s" fill="%s" filter="%s"/>' % (blob_path(c, c, R * 0.9, haze, 0, 1), fill, soft))
    # splash rays thrown out by the blast
    rays = []
    n = 11 + k * 2
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.2, 0.2)
        ln = R * rnd.uniform(0.75, 1.0)
        w = rnd.uniform(0.09, 0.18)
        r0 = R * 0.35
        rays.append("M%s %sL%s %sL%s %sZ" % (
            f(c + math.cos(a - w) * r0), f(c + math.sin(a - w) * r0),
            f(c + math.cos(a) * ln), f(c + math.sin(a) * ln),
            f(c + math.cos(a + w) * r0), f(c + math.sin(a + w) * r0)))
    svg.add('<path d="%s" fill="#15100c" opacity="0.9" filter="%s"/>' % ("".join(rays), soft))
    # burnt core: an irregular blob
    bumps = [(3, 0.08, rnd.uniform(0, 6)), (5, 0.06, rnd.uniform(0, 6)), (7, 0.05, rnd.uniform(0, 6))]
    svg.add('<path d="%s" fill="#0b0907" filter="%s"/>' % (blob_path(c, c, R * 0.5, bumps, 0, 1), soft))
    # a few specks of ash and burnt debris
    for _ in range(7):
        a = rnd.uniform(0, 6.28)
        d = R * rnd.uniform(0.2, 0.7)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#3b332c"/>'
                % (f(c + math.cos(a) * d), f(c + math.sin(a) * d), f(rnd.uniform(1.2, 2.4))))
    return svg


# ---------------------------------------------------------------------------------------------
# Dust clouds (a soldier falls): small at scale 1, the game blows them up to 5x while fading.

def cloud(k):
    rnd = random.Random(700 + k)
    size = 44
    c = size / 2.0
    svg = Svg(size, size)
    soft = svg.blur(0.8)
    puffs = []
    n = 6 + k
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.3, 0.3)
        d = rnd.uniform(6, 9)
        puffs.append((c + math.cos(a) * d, c + math.sin(a) * d, rnd.uniform(6.5, 9.0)))
    puffs.append((c, c, 10.5))
    svg.add('<g filter="%s">' % soft)
    for x, y, r in puffs:  # shade (lower right)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#8f7a4c"/>' % (f(x + 0.8), f(y + 0.8), f(r)))
    for x, y, r in puffs:  # base
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#bba577"/>' % (f(x - 0.6), f(y - 0.6), f(r * 0.9)))
    for x, y, r in puffs:  # lit tops (upper left)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#ddcfa6"/>' % (f(x - 2.0), f(y - 2.2), f(r * 0.55)))
    svg.add('</g>')
    return svg


def main():
    for s, p in SERIES.items():
        for i in range(p["frames"]):
            write("%d_%d.svg" % (s, i), explosion_frame(p, i))
    for k in range(3):
        write("spot%d.svg" % k, spot(k))
    for k in range(2):
        write("cloud_%d.svg" % k, cloud(k))


if __name__ == "__main__":
    main()
