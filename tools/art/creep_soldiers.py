#!/usr/bin/env python3
"""The four soldier kinds of the creep sheet, seen from above, facing +x:
their walk frames and shadows. Each kind has its own outline, readable at a
glance on the field:

  infantry        the squad leader: round helmet with a red band, a radio pack
                  with a long whip antenna, a short submachine gun
  infantrysecond  the rifleman: netted helmet, a bedroll across the back, a long
                  rifle with a bayonet
  marine          a wide-brimmed helmet, a big rucksack with a rolled mat, a
                  machine gun with its ammunition box and bipod
  beret           no helmet and no pack: a beret, and a rocket launcher on the
                  shoulder reaching out in front of and behind him

The walk is WALK_FRAMES frames (move1.png ..): one full stride, legs and the
free arm swinging opposite each other.

Run from anywhere:  python3 tools/art/creep_soldiers.py
Writes assets/sprites/creep/<kind>/move<n>.svg and shadow.svg.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creep_svg import circle, ellipse, rect, poly, path, capsule, num, write, rot, OUTLINE  # noqa: E402
from creep_units import (OUT, OLIVE, RED, SKIN, BOOT, GUN, WOOD, SOLDIER_KINDS,  # noqa: E402
                         centred, outlined, shadow_of)

WALK_FRAMES = 8
SOLDIER_W = 46
SOLDIER_SCALE = 1.2

SOLDIER = {
    "infantry": dict(cloth=OLIVE, helmet=("#68773f", "#8fa05a", "#454f2a"), helmet_r=5.0,
                     pack="radio", band=RED[0], weapon="smg"),
    "infantrysecond": dict(cloth=("#75824a", "#98a766", "#4f5a32"), helmet=("#a08850", "#c4ad74", "#74613a"),
                           helmet_r=5.0, net=True, pack="roll", weapon="rifle"),
    "marine": dict(cloth=("#4d5b69", "#72828f", "#323d48"), helmet=("#56646f", "#7f8e99", "#37424c"),
                   helmet_r=6.4, pack="rucksack", weapon="mg"),
    "beret": dict(cloth=("#a08850", "#c2aa72", "#76633a"), beret=("#7d2331", "#a83d4b", "#521520"),
                  camo="#6b7440", weapon="rpg"),
}
assert tuple(SOLDIER) == SOLDIER_KINDS


def stride(n):
    """Stride of walk frame n (1-based): 0 standing, +1 left leg fully forward, -1 the right."""
    return math.sin(2 * math.pi * (n - 1) / WALK_FRAMES)


def weapon_shapes(kind, hand):
    """The weapon held in (or, for the launcher, resting by) the right hand at `hand`."""
    hx, hy = hand
    w = SOLDIER[kind]["weapon"]
    if w == "smg":
        return [capsule(hx - 2.5, hy + 1.4, hx - 0.3, hy + 1.4, 2.6),
                capsule(hx - 0.6, hy + 1.4, hx + 4.0, hy + 1.3, 2.6),
                capsule(hx + 3.6, hy + 1.3, hx + 6.2, hy + 1.3, 1.5),
                rect(hx + 0.6, hy + 2.2, 1.6, 3.0, 0.4)]
    if w == "rifle":
        return [capsule(hx - 4.6, hy + 1.4, hx - 0.5, hy + 1.4, 2.6),
                capsule(hx - 0.8, hy + 1.4, hx + 7.0, hy + 1.3, 2.3),
                capsule(hx + 6.6, hy + 1.3, hx + 10.0, hy + 1.2, 1.4),
                capsule(hx + 9.6, hy + 1.2, hx + 13.2, hy + 1.1, 0.9)]
    if w == "mg":
        return [capsule(hx - 4.8, hy + 1.0, hx - 0.5, hy + 1.0, 3.2),
                capsule(hx - 0.8, hy + 1.0, hx + 8.0, hy + 0.9, 3.2),
                capsule(hx + 7.6, hy + 0.9, hx + 13.0, hy + 0.8, 1.7),
                rect(hx + 0.6, hy - 3.6, 4.0, 3.6, 0.6),
                capsule(hx + 11.0, hy + 0.8, hx + 13.5, hy - 2.2, 0.8),
                capsule(hx + 11.0, hy + 0.8, hx + 13.5, hy + 3.8, 0.8)]
    # rocket launcher: a long tube on the right shoulder, the warhead in front
    return [capsule(-11.5, 6.6, 9.5, 6.6, 3.4),
            poly([(9.2, 4.4), (13.0, 4.6), (16.6, 6.6), (13.0, 8.6), (9.2, 8.8)]),
            rect(2.0, 7.6, 1.8, 3.4, 0.5)]


def draw_weapon(svg, kind, shapes):
    w = SOLDIER[kind]["weapon"]
    if w == "rpg":
        svg.cel(shapes[0], "#56602f", "#76824a", "#39401f", d=0.9)
        svg.fill(rect(-11.5, 4.9, 1.6, 3.4, 0.4), "#2a2e1a")
        svg.cel(shapes[1], "#6b7440", "#8e9958", "#454b28", d=0.8)
        svg.fill(shapes[2], GUN[0])
        return
    if w in ("rifle", "mg"):
        svg.cel(shapes[0], WOOD[0], WOOD[1], WOOD[2], d=0.7)
    else:
        svg.cel(shapes[0], GUN[0], GUN[1], GUN[2], d=0.7)
    svg.cel(shapes[1], GUN[0], GUN[1], GUN[2], d=0.7)
    svg.fill(shapes[2], GUN[0])
    if w == "rifle":
        svg.fill(shapes[3], "#c9d0d6")                           # the bayonet catches the light
    elif w == "mg":
        svg.cel(shapes[3], "#4f5a32", "#6e7a48", "#353c22", d=0.7)   # ammunition box
        svg.fill(shapes[4], GUN[2])
        svg.fill(shapes[5], GUN[2])
    else:
        svg.fill(shapes[3], GUN[2])                               # magazine


def soldier_shapes(kind, s):
    """Returns (silhouette shapes, drawing callback) for the pose of stride s."""
    k = SOLDIER[kind]
    twist = -7.0 * s
    tw = "rotate(%s)" % num(twist)
    feet = [(2.2 + 9.0 * s, -3.7), (2.2 - 9.0 * s, 3.7)]
    # the free (left) arm swings against the left leg; the weapon arm only a little,
    # and not at all under the launcher
    swing = {"rpg": 0.0, "mg": 1.2}.get(k["weapon"], 2.5)
    hands = [(0.8 - 8.0 * s, -9.6), (0.8 + swing * s, 9.2)]
    if k["weapon"] == "rpg":
        hands[1] = (3.0, 8.8)
    legs = [(capsule(0.0, fy, fx, fy, 4.2), ellipse(fx + 0.4, fy, 3.2, 2.3)) for fx, fy in feet]
    arms = []
    for side, (hx, hy) in zip((-1, 1), hands):
        sx, sy = rot((0.2, side * 7.2), twist)
        hx2, hy2 = rot((hx, hy), twist * 0.5)
        arms.append((capsule(sx, sy, hx2, hy2, 3.8), circle(hx2, hy2, 1.9), (hx2, hy2)))
    weapon = weapon_shapes(kind, arms[1][2])
    torso = ellipse(-0.6, 0.0, 5.0, 8.4, tw)
    pack = {"radio": rect(-8.6, -4.6, 5.4, 9.2, 1.2, tw),
            "roll": capsule(-6.0, -8.6, -6.0, 8.6, 4.0, tw),
            "rucksack": rect(-11.0, -5.6, 7.4, 11.2, 2.0, tw)}.get(k.get("pack"))
    antenna = capsule(-7.4, -3.4, -15.6, -8.2, 1.3, tw) if k.get("pack") == "radio" else None
    head = circle(1.0, 0.0, k.get("helmet_r", 4.3))
    sil = [l[0] for l in legs] + [l[1] for l in legs]
    sil += [a[0] for a in arms] + [a[1] for a in arms] + weapon + [torso, head]
    sil += [x for x in (pack, antenna) if x is not None]

    def draw(svg):
        cloth = k["cloth"]
        for leg, boot in legs:
            svg.cel(leg, cloth[2], cloth[0], None, d=1.0)
            svg.cel(boot, BOOT, "#5a574c", "#161614", d=0.9)
        if k["weapon"] != "rpg":
            draw_weapon(svg, kind, weapon)
        for arm, hand, _ in arms:
            svg.cel(arm, cloth[0], cloth[1], cloth[2], d=1.0)
            svg.cel(hand, SKIN[0], SKIN[1], SKIN[2], d=0.7)
        if antenna is not None:
            svg.fill(antenna, GUN[0])
            svg.fill(circle(-15.6, -8.2, 1.3, tw), RED[0])
        if pack is not None:
            draw_pack(svg, k["pack"], pack, tw)
        svg.cel(torso, cloth[0], cloth[1], cloth[2], d=1.6)
        if k.get("camo"):
            for (cx, cy, rx, ry) in ((-2.5, -5.0, 1.8, 1.3), (1.6, 4.6, 1.5, 1.2), (-3.4, 3.0, 1.3, 1.6)):
                svg.fill(ellipse(cx, cy, rx, ry, tw), k["camo"])
            svg.fill(rect(-1.6, -7.2, 1.8, 14.4, 0.6, tw), "#5a4a2c")   # webbing strap
        if k["weapon"] == "rpg":
            draw_weapon(svg, kind, weapon)   # the launcher lies over the shoulder
        if k.get("helmet"):
            draw_helmet(svg, k, head)
        else:
            draw_beret(svg, k["beret"], head)
    return sil, draw


def draw_pack(svg, kind, pack, tw):
    if kind == "radio":
        svg.cel(pack, "#46512d", "#5d6b3a", "#2f3720", d=1.0)
        svg.fill(rect(-7.6, -2.6, 1.6, 2.0, 0.3, tw), "#9aa37a")
        svg.fill(rect(-7.6, 0.8, 1.6, 2.0, 0.3, tw), "#9aa37a")
    elif kind == "roll":
        svg.cel(pack, "#b79e68", "#d6c08a", "#8a7446", d=1.0)
        for y in (-4.5, 4.5):
            svg.fill(rect(-8.0, y - 0.5, 4.0, 1.0, 0.0, tw), "#6f5d38")
    else:
        svg.cel(pack, "#3f4a55", "#5c6975", "#2a323a", d=1.2)
        svg.cel(capsule(-10.2, -6.4, -10.2, 6.4, 2.6, tw), "#8a7446", "#a89060", "#5e4e2e", d=0.7)   # rolled mat
        svg.fill(rect(-7.2, -5.6, 1.0, 11.2, 0.0, tw), "#2a323a")


def draw_helmet(svg, k, head):
    hc = k["helmet"]
    r = k["helmet_r"]
    svg.stroke(circle(1.0, 0.0, r + 0.3), OUTLINE, 1.1, 0.55)
    svg.cel(head, hc[0], hc[1], hc[2], d=1.5)
    if r > 5.5:
        # the wide brim and the crown above it
        svg.cel(circle(1.0, 0.0, r * 0.68), hc[1], "#9aa8b2", hc[0], d=1.0)
    if k.get("net"):
        for a in (-40, 20, 80):
            x1, y1 = rot((-3.8, 0.0), a)
            x2, y2 = rot((3.8, 0.0), a)
            svg.line(1.0 + x1, y1, 1.0 + x2, y2, hc[2], 0.7, 0.8)
    if k.get("band"):
        svg.fill(path("M-0.6 -4.7 A5 5 0 0 1 2.6 -4.7 L2.0 4.8 A5 5 0 0 1 0 4.8 Z"), k["band"])
    svg.fill(circle(-0.8, -1.8, 1.1), "#ffffff", extra='opacity="0.45"')


def draw_beret(svg, b, head):
    svg.stroke(circle(1.0, 0.0, 4.6), OUTLINE, 1.1, 0.55)
    svg.cel(head, SKIN[0], SKIN[1], SKIN[2], d=1.0)
    # pulled over to the right, the face shows in front
    bs = ellipse(-1.0, 0.4, 3.4, 4.4, "rotate(-10 -1 0.4)")
    svg.stroke(bs, OUTLINE, 0.9, 0.45)
    svg.cel(bs, b[0], b[1], b[2], d=1.1)
    svg.fill(circle(0.9, -2.5, 0.9), "#f2c14e")
    svg.fill(ellipse(4.6, 0.0, 0.9, 1.2), SKIN[2])


def scaled(draw, k):
    """Runs a drawing callback inside a uniform scale around the centre."""
    def f(svg):
        saved = svg.body
        svg.body = []
        draw(svg)
        inner = svg.body
        svg.body = saved
        svg.group(inner, "scale(%s)" % num(k))
    return f


def soldier_frame(kind, n):
    sil, draw = soldier_shapes(kind, stride(n))
    return centred(SOLDIER_W, SOLDIER_W, scaled(outlined(sil, draw, 2.6), SOLDIER_SCALE))


def soldier_shadow(kind):
    sil, _ = soldier_shapes(kind, 0.0)
    return centred(SOLDIER_W, SOLDIER_W, scaled(shadow_of(sil, 1.1, 0.42), SOLDIER_SCALE))


def main():
    n = 0
    for kind in SOLDIER:
        for f in range(1, WALK_FRAMES + 1):
            write(OUT, "%s/move%d.svg" % (kind, f), soldier_frame(kind, f))
            n += 1
        write(OUT, "%s/shadow.svg" % kind, soldier_shadow(kind))
        n += 1
    print("wrote %d frames" % n)


if __name__ == "__main__":
    main()
