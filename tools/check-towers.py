#!/usr/bin/env python3
"""Check the tower catalogue and the six tower files, and print their numbers.

Reads ini/towers.xml and every tower file it names (ini/towers/<kind>.xml)
and reports:
  * unreadable XML, a missing or duplicated tower kind, an unknown element or
    attribute (a typo the game would silently read as a default);
  * a missing or unparsable value: names, images directory, tower file path,
    the five prices, the sell fraction, the three info-card values, and in
    every level element delayoneshoot, radiusdamage, anglevelocity,
    damagerate, both can-shoot flags, the effects and the values each kind
    reads on top (volleys, barrels, cocking times, laser bursts);
  * maxlevel other than 5, a level element missing or left over, a cost
    list that is not five rising prices;
  * values outside sane ranges, effects that cannot work (a rate without a
    time, a slowdown that speeds up, a resistance of 0), volley sizes larger
    than the barrel count, barrels outside the turret;
  * the house rules of the roster: which layers each kind may shoot, that
    range never shrinks, that damage per second rises by at least 10 % per
    level, and that the info card's radius bar is the level-1 range / 25.

Then it prints, per kind and level, the price, the range and the damage per
second. The damage figures come from a frame-by-frame run of each kind's
firing rhythm at the director's 45 frames per second (volleys and reloads,
cocking, laser bursts and recharges, the tesla's 1 s / 0.5 s and the fire
gun's 2 s / 1 s rhythm, the nitrogen cadence) against one unarmoured target
that never leaves range; "+linger" adds the fire, ice or electric damage that
keeps burning on the target. When ini/creeps.xml exists, a second table gives
the seconds each tower at levels 1, 3 and 5 needs to destroy one creep of each
kind (catalogue health, armour and resistances; wave health rate 1).

Exit status: 0 when clean, 1 when any problem was found.

Usage: tools/check-towers.py [--resources DIR] [--garage 0..4]
                             [--time-scale X] [--fps N] [--quiet]
  --garage      apply the garage bonus of that upgrade level (range, damage,
                fireRate) as the game does when a level is loaded
  --time-scale  frame time multiplier (1.95 = fast mode: the tesla and the
                fire gun deal their damage per frame, so they lose half of
                their damage per game second there)
"""

import argparse
import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import tower_catalogue  # noqa: E402

MAX_LEVEL = 5

# Elements every level element carries, and what each kind reads on top. These are the kinds this
# checker has rules for: the catalogue must list exactly them (a new kind needs its rules here).
COMMON = ["delayoneshoot", "radiusdamage", "anglevelocity", "damagerate",
          "iscanshootbynormaltarget", "iscanshootbyflytarget"]
GUN = ["delayshots", "chargetime", "countshotssimultaneously"]
EXTRA = {
    "ackack": GUN,
    "flaregun": GUN + ["durationCocking", "durationRelaxation"],
    "firegun": [],
    "tesla": [],
    "laser": ["timeshoot"],
    "nitrogen": [],
}
KINDS = list(EXTRA)
HAS_BARRELS = ("ackack", "flaregun")

# Layers each kind must shoot: (ground, air); None = the designer's choice.
LAYERS = {
    "ackack": (True, True),
    "flaregun": (None, True),
    "firegun": (True, False),
    "nitrogen": (True, False),
    "tesla": (None, None),
    "laser": (None, None),
}

POSITIVE = ["damage", "armor", "isCanStoppedMove", "fireRate", "iceRate",
            "electroRate", "velocityRate", "fireTime", "iceTime",
            "electroTime", "velocityTime", "fireResist", "electroResist",
            "iceResist"]
NEGATIVE = ["velocityMoveRate", "velocityMoveTimeLeft", "armorLowRate",
            "armorLowTimeLeft", "extendedDamageRate", "extendedDamageTimeLeft"]
POSITIVE_DEFAULTS = {"velocityRate": 1.0, "fireResist": 1.0,
                     "electroResist": 1.0, "iceResist": 1.0}

# Garage bonus rows by upgrade level: range, fireRate, damage factors; the catalogue's table,
# read in main().
GARAGE = {0: (1.0, 1.0, 1.0)}

# Sane ranges (inclusive) of the values, in design units and seconds.
RANGE_LIMITS = (40.0, 400.0)
ANGLE_VELOCITY_LIMITS = (0.0, 20.0)   # above ~23 the turn overshoots in fast mode
DELAY_LIMITS = (0.05, 10.0)
BARREL_LIMIT = 60.0                   # turret pictures are about 100 units wide
DAMAGE_LIMIT = 1000.0
RATE_LIMIT = 100.0
TIME_LIMIT = 30.0
SELL_LIMITS = (0.3, 0.9)
RADIUS_STEP = 25.0                    # range units per segment of the info card's radius bar
MIN_DPS_STEP = 1.10

NUMBER = re.compile(r"^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$")
INTEGER = re.compile(r"^\d+$")


def f32(x):
    """The value as the game's 32-bit float holds it."""
    return struct.unpack("f", struct.pack("f", x))[0]


class Report:
    def __init__(self, quiet=False):
        self.problems = 0
        self.quiet = quiet

    def problem(self, where, text):
        self.problems += 1
        print("ERROR   %s: %s" % (where, text))


def parse_number(text):
    if text is None or not NUMBER.match(text.strip()):
        return None
    return float(text)


def parse_bool(text):
    return {"true": True, "false": False}.get((text or "").strip())


def parse_point(text):
    if text is None or text.count("x") != 1:
        return None
    x, y = text.split("x")
    x, y = parse_number(x), parse_number(y)
    return None if x is None or y is None else (x, y)


def load_xml(path, rep, where):
    try:
        return ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        rep.problem(where, "cannot read: %s" % e)
        return None


# ----------------------------------------------------------------------------
# Catalogue


def read_catalogue(resources, rep):
    path = os.path.join(resources, "ini", "towers.xml")
    where = "ini/towers.xml"
    root = load_xml(path, rep, where)
    if root is None:
        return {}
    cat = {}
    for el in root:
        name = el.get("name", "")
        w = "%s <%s name=%r>" % (where, el.tag, name)
        for a in el.attrib:
            if a not in ("name", "images", "ini", "garageframe"):
                rep.problem(w, "unknown attribute %r" % a)
        if name not in KINDS:
            rep.problem(w, "unknown tower kind %r" % name)
            continue
        if name in cat:
            rep.problem(w, "kind listed twice (the game uses the first)")
            continue
        rec = {"name": name, "images": el.get("images"), "ini": el.get("ini")}
        if rec["images"] != name + "/":
            rep.problem(w, "images must be %r, not %r" % (name + "/", rec["images"]))
        if not rec["ini"]:
            rep.problem(w, "no ini (tower file path)")
        elif rec["ini"] != "ini/towers/%s.xml" % name:
            rep.problem(w, "ini must be 'ini/towers/%s.xml', not %r" % (name, rec["ini"]))
        for child in el:
            if child.tag not in ("cost", "sell", "infotower"):
                rep.problem(w, "unknown element <%s>" % child.tag)
        # cost: five rising prices
        cost = el.find("cost")
        pieces = None if cost is None else cost.get("value")
        if pieces is None:
            rep.problem(w, "no <cost value=...>")
            rec["cost"] = []
        else:
            pieces = pieces.split(",")
            if not all(INTEGER.match(p) for p in pieces):
                rep.problem(w, "cost %r: every price must be a plain whole number"
                            % cost.get("value"))
                pieces = [p for p in pieces if INTEGER.match(p)]
            rec["cost"] = [int(p) for p in pieces]
            if len(rec["cost"]) != MAX_LEVEL:
                rep.problem(w, "cost has %d prices, not %d" % (len(rec["cost"]), MAX_LEVEL))
            if any(p <= 0 for p in rec["cost"]):
                rep.problem(w, "a price of 0")
            if any(b <= a for a, b in zip(rec["cost"], rec["cost"][1:])):
                rep.problem(w, "prices must rise level by level: %s" % rec["cost"])
        # sell fraction
        sell = el.find("sell")
        rec["sell"] = parse_number(None if sell is None else sell.get("value"))
        if rec["sell"] is None:
            rep.problem(w, "no parseable <sell value=...>")
        elif not SELL_LIMITS[0] <= rec["sell"] <= SELL_LIMITS[1]:
            rep.problem(w, "sell %.2f outside %.1f..%.1f" % ((rec["sell"],) + SELL_LIMITS))
        # info-card values 0..10
        info = el.find("infotower")
        rec["info"] = {}
        if info is None:
            rep.problem(w, "no <infotower>")
        else:
            for child in info:
                if child.tag not in ("damage", "firerate", "radius"):
                    rep.problem(w, "unknown element <infotower><%s>" % child.tag)
            for key in ("damage", "firerate", "radius"):
                e = info.find(key)
                v = None if e is None else e.get("value")
                if v is None or not INTEGER.match(v) or not 0 <= int(v) <= 10:
                    rep.problem(w, "infotower %s must be a whole number 0..10, not %r" % (key, v))
                else:
                    rec["info"][key] = int(v)
        cat[name] = rec
    for k in KINDS:
        if k not in cat:
            rep.problem(where, "kind %r missing" % k)
    return cat


# ----------------------------------------------------------------------------
# Tower files


def read_effects(el, rep, w):
    eff = {k: 0.0 for k in POSITIVE}
    eff.update(POSITIVE_DEFAULTS)
    if el is None:
        rep.problem(w, "no <effects>: the tower would deal no damage")
        return eff
    for a in el.attrib:
        rep.problem(w, "<effects> takes no attribute %r" % a)
    for child in el:
        if child.tag == "positive":
            for a, v in child.attrib.items():
                if a not in POSITIVE:
                    rep.problem(w, "unknown positive effect %r" % a)
                    continue
                if a == "isCanStoppedMove":
                    if parse_bool(v) is None:
                        rep.problem(w, "isCanStoppedMove %r is not true/false" % v)
                    continue
                x = parse_number(v)
                if x is None:
                    rep.problem(w, "effect %s=%r is not a number" % (a, v))
                else:
                    eff[a] = x
        elif child.tag == "negative":
            for a, v in child.attrib.items():
                if a not in NEGATIVE:
                    rep.problem(w, "unknown negative effect %r" % a)
                elif parse_number(v) is None:
                    rep.problem(w, "effect %s=%r is not a number" % (a, v))
        else:
            rep.problem(w, "unknown element <effects><%s>" % child.tag)
    if not 0 < eff["damage"] <= DAMAGE_LIMIT:
        rep.problem(w, "damage %g outside 0..%g" % (eff["damage"], DAMAGE_LIMIT))
    for kind in ("fire", "ice", "electro"):
        r, t = eff[kind + "Rate"], eff[kind + "Time"]
        if r < 0 or t < 0 or r > RATE_LIMIT or t > TIME_LIMIT:
            rep.problem(w, "%sRate %g / %sTime %g outside 0..%g / 0..%g"
                        % (kind, r, kind, t, RATE_LIMIT, TIME_LIMIT))
        if (r > 0) != (t > 0):
            rep.problem(w, "%sRate %g with %sTime %g does nothing" % (kind, r, kind, t))
    for res in ("fireResist", "electroResist", "iceResist"):
        if eff[res] <= 0:
            rep.problem(w, "%s must be above 0" % res)
    vr, vt = eff["velocityRate"], eff["velocityTime"]
    if not 0 <= vr <= 1:
        rep.problem(w, "velocityRate %g: a slowdown multiplies speed by 0..1" % vr)
    if not 0 <= vt <= TIME_LIMIT:
        rep.problem(w, "velocityTime %g outside 0..%g" % (vt, TIME_LIMIT))
    if vr < 1 and vt <= 0:
        rep.problem(w, "velocityRate %g without velocityTime never slows" % vr)
    if eff["armor"] != 0:
        rep.problem(w, "a tower's armor is never used; leave it out")
    return eff


def value_of(level_el, tag, rep, w, parse, required=True):
    el = level_el.find(tag)
    if el is None:
        if required:
            rep.problem(w, "<%s> missing" % tag)
        return None
    for a in el.attrib:
        if a != "value":
            rep.problem(w, "<%s> takes only 'value', not %r" % (tag, a))
    v = parse(el.get("value"))
    if v is None:
        rep.problem(w, "<%s value=%r> cannot be read" % (tag, el.get("value")))
    return v


def read_level(kind, el, rep, w):
    lv = {}
    known = set(COMMON + EXTRA[kind] + ["effects"])
    for child in el:
        tag = child.tag
        if tag in known or (kind in HAS_BARRELS and re.match(r"^bulletpos\d+$", tag)):
            continue
        rep.problem(w, "unknown element <%s> (the game ignores it)" % tag)
    for a in el.attrib:
        rep.problem(w, "level element takes no attribute %r" % a)
    lv["delay"] = value_of(el, "delayoneshoot", rep, w, parse_number)
    lv["range"] = value_of(el, "radiusdamage", rep, w, parse_number)
    lv["anglevelocity"] = value_of(el, "anglevelocity", rep, w, parse_number)
    lv["damagerate"] = value_of(el, "damagerate", rep, w, parse_number)
    lv["ground"] = value_of(el, "iscanshootbynormaltarget", rep, w, parse_bool)
    lv["air"] = value_of(el, "iscanshootbyflytarget", rep, w, parse_bool)
    lv["eff"] = read_effects(el.find("effects"), rep, w)
    if lv["delay"] is not None and not DELAY_LIMITS[0] <= lv["delay"] <= DELAY_LIMITS[1]:
        rep.problem(w, "delayoneshoot %g outside %g..%g" % ((lv["delay"],) + DELAY_LIMITS))
    if lv["range"] is not None and not RANGE_LIMITS[0] <= lv["range"] <= RANGE_LIMITS[1]:
        rep.problem(w, "radiusdamage %g outside %g..%g" % ((lv["range"],) + RANGE_LIMITS))
    av = lv["anglevelocity"]
    if av is not None and not ANGLE_VELOCITY_LIMITS[0] < av <= ANGLE_VELOCITY_LIMITS[1]:
        rep.problem(w, "anglevelocity %g outside 0..%g" % ((av,) + ANGLE_VELOCITY_LIMITS[1:]))
    if lv["damagerate"] is not None and lv["damagerate"] < 0:
        rep.problem(w, "damagerate below 0")
    if lv["ground"] is False and lv["air"] is False:
        rep.problem(w, "shoots neither ground nor air")
    if kind in HAS_BARRELS:
        lv["delayshots"] = value_of(el, "delayshots", rep, w, parse_number)
        lv["charge"] = value_of(el, "chargetime", rep, w, parse_number)
        lv["volley"] = value_of(el, "countshotssimultaneously", rep, w,
                                lambda t: int(t) if t and INTEGER.match(t) else None)
        for key, tag in (("delayshots", "delayshots"), ("charge", "chargetime")):
            v = lv[key]
            if v is not None and not DELAY_LIMITS[0] <= v <= DELAY_LIMITS[1]:
                rep.problem(w, "%s %g outside %g..%g" % ((tag, v) + DELAY_LIMITS))
        guns = []
        i = 0
        while el.find("bulletpos%d" % i) is not None:
            p = value_of(el, "bulletpos%d" % i, rep, w, parse_point)
            if p is not None:
                if max(abs(p[0]), abs(p[1])) > BARREL_LIMIT:
                    rep.problem(w, "bulletpos%d %s lies outside the turret" % (i, p))
                guns.append(p)
            i += 1
        numbered = sorted(int(c.tag[9:]) for c in el if re.match(r"^bulletpos\d+$", c.tag))
        if numbered != list(range(len(numbered))):
            rep.problem(w, "bulletpos elements must be numbered 0, 1, 2 ... without gaps "
                        "(the game stops at the first missing one): %s" % numbered)
        if not guns:
            rep.problem(w, "no bulletpos0: one barrel at the turret centre")
            guns = [(0.0, 0.0)]
        lv["guns"] = guns
        if lv["volley"] is not None:
            if lv["volley"] < 1:
                rep.problem(w, "countshotssimultaneously must be at least 1")
            elif lv["volley"] > len(guns):
                rep.problem(w, "countshotssimultaneously %d > %d barrels"
                            % (lv["volley"], len(guns)))
    if kind == "flaregun":
        lv["cocking"] = value_of(el, "durationCocking", rep, w, parse_number)
        lv["relax"] = value_of(el, "durationRelaxation", rep, w, parse_number)
        for key in ("cocking", "relax"):
            if lv[key] is not None and not 0 < lv[key] <= 3:
                rep.problem(w, "%s %g outside 0..3 s" % (key, lv[key]))
    if kind == "laser":
        lv["burst"] = value_of(el, "timeshoot", rep, w, parse_number)
        if lv["burst"] is not None and not DELAY_LIMITS[0] <= lv["burst"] <= DELAY_LIMITS[1]:
            rep.problem(w, "timeshoot %g outside %g..%g" % ((lv["burst"],) + DELAY_LIMITS))
    return lv


def read_tower_file(kind, rec, resources, rep):
    where = rec.get("ini") or "ini/towers/%s.xml" % kind
    root = load_xml(os.path.join(resources, where), rep, where)
    if root is None:
        return None
    for a in root.attrib:
        if a not in ("name", "maxlevel"):
            rep.problem(where, "unknown attribute %r on <%s>" % (a, root.tag))
    if root.get("name") != kind:
        rep.problem(where, "root name %r, must be %r" % (root.get("name"), kind))
    ml = root.get("maxlevel")
    if ml is None or not INTEGER.match(ml) or int(ml) != MAX_LEVEL:
        rep.problem(where, "maxlevel %r, must be %d" % (ml, MAX_LEVEL))
    for child in root:
        m = re.match(r"^level(\d+)$", child.tag)
        if not m or not 1 <= int(m.group(1)) <= MAX_LEVEL:
            rep.problem(where, "unexpected element <%s>" % child.tag)
    levels = []
    for n in range(1, MAX_LEVEL + 1):
        found = root.findall("level%d" % n)
        w = "%s level%d" % (where, n)
        if not found:
            rep.problem(w, "missing: every value would be 0")
            return None
        if len(found) > 1:
            rep.problem(w, "appears %d times (the game reads the first)" % len(found))
        levels.append(read_level(kind, found[0], rep, w))
    if any(v is None for lv in levels for v in lv.values()):
        return None  # reported above; numbers cannot be computed
    # Roster rules across the levels.
    want_g, want_a = LAYERS[kind]
    for n, lv in enumerate(levels, 1):
        w = "%s level%d" % (where, n)
        if want_g is not None and lv["ground"] != want_g:
            rep.problem(w, "%s must %sshoot ground targets" % (kind, "" if want_g else "not "))
        if want_a is not None and lv["air"] != want_a:
            rep.problem(w, "%s must %sshoot air targets" % (kind, "" if want_a else "not "))
        if (lv["ground"], lv["air"]) != (levels[0]["ground"], levels[0]["air"]):
            rep.problem(w, "shoots other layers than level 1")
    for n in range(1, MAX_LEVEL):
        if levels[n]["range"] < levels[n - 1]["range"]:
            rep.problem("%s level%d" % (where, n + 1), "range shrinks")
    # the build menu's radius bar is the level-1 range in steps of 25 units
    card = rec.get("info", {}).get("radius")
    want = int(math.floor(levels[0]["range"] / RADIUS_STEP + 0.5))
    if card is not None and card != min(10, want):
        rep.problem("ini/towers.xml %s" % kind, "infotower radius %d does not match the "
                    "level-1 range %g (expected %d)" % (card, levels[0]["range"], min(10, want)))
    return levels


# ----------------------------------------------------------------------------
# Firing rhythms, frame by frame


class Target:
    """One creep standing in range: health, armour, resistances, lingering damage."""

    def __init__(self, health=math.inf, armor=0.0, fire=1.0, ice=1.0, electro=1.0):
        self.health = health
        self.armor = armor
        self.resist = {"fire": fire, "ice": ice, "electro": electro}
        self.ext_time = 0.0
        self.ext_rate = 0.0
        self.direct = 0.0
        self.linger = 0.0

    def hit(self, eff, rate=1.0):
        d = max(0.0, eff["damage"] - self.armor) * rate
        total = weighted = 0.0
        for k in ("fire", "ice", "electro"):
            p = eff[k + "Rate"] * eff[k + "Time"]
            total += max(0.0, p)
            weighted += max(0.0, p / self.resist[k])
        self.ext_time = max(self.ext_time, total)
        self.ext_rate = max(self.ext_rate, weighted)
        self.health -= d
        self.direct += d

    def update(self, dt):
        self.ext_time = max(0.0, f32(self.ext_time - dt))
        if self.ext_time > 0:
            d = max(0.0, self.ext_rate * dt)
            self.health -= d
            self.linger += d

    @property
    def dead(self):
        return self.health <= 0


def boosted(lv, garage):
    r, fr, dm = GARAGE[garage]
    eff = dict(lv["eff"])
    eff["damage"] *= dm
    eff["fireRate"] *= fr
    return eff, lv["range"] * r


class Machine:
    """The five-state firing machine the gun towers and the laser share."""

    MOVES = {("idle", "seetarget"): "cocking", ("cocking", "ready"): "fire",
             ("charging", "aftercharging"): "fire", ("fire", "charge"): "charging",
             ("fire", "notarget"): "relaxation", ("relaxation", "sleep"): "idle"}

    def __init__(self, on_enter):
        self.state = "idle"
        self.queue = []
        self.on_enter = on_enter

    def push(self, event):
        self.queue.append(event)

    def process(self):
        while self.queue:
            nxt = self.MOVES.get((self.state, self.queue.pop(0)))
            if nxt:
                self.state = nxt
                self.on_enter(nxt)


def run(kind, lv, target, garage=0, scale=1.0, fps=45, seconds=60.0, until_kill=False):
    """Fire at `target` for `seconds` of game time; return the time of the kill or None."""
    eff, rng = boosted(lv, garage)
    dt = f32(scale / fps)
    frames = int(math.ceil(seconds / dt))
    pending = []            # (time of impact) of shots in flight
    actions = []            # [time left, event] of running platform actions
    t = 0.0

    if kind in HAS_BARRELS:
        guns = [True] * len(lv["guns"])
        d, k = lv["delayshots"], lv["volley"]
        # bullets cross the range in two volley periods, rockets fly at 150 units/s;
        # the target is taken to stand at two thirds of the range
        flight = (4.0 / 3.0 * d) if kind == "ackack" else (2.0 / 3.0 * rng / 150.0)
        st = {"delay": f32(d)}

        def enter(s):
            if s == "cocking":
                if kind == "ackack":
                    m.push("ready")
                else:
                    actions.append([lv["cocking"], "ready"])
            elif s == "charging":
                actions.append([lv["charge"], "aftercharging"])
            elif s == "fire":
                guns[:] = [True] * len(guns)

        m = Machine(enter)

        def frame():
            st["delay"] = f32(st["delay"] - dt)
            m.push("seetarget")
            if m.state == "fire" and st["delay"] <= 0:
                for _ in range(k):
                    if True not in guns:
                        m.push("charge")
                        break
                    guns[guns.index(True)] = False
                    st["delay"] = f32(d)
                    pending.append(t + flight)
            m.process()

    elif kind == "laser":
        st = {"burst": 0.0, "indicator": [lv["delay"], "aftercharging"]}
        actions.append(st["indicator"])             # run once when the level loads

        def enter(s):
            if s == "cocking":
                actions.append([0.5, "ready"])      # the turret opens
            elif s == "charging":                   # the indicator starts over
                if st["indicator"] in actions:
                    actions.remove(st["indicator"])
                st["indicator"] = [lv["delay"], "aftercharging"]
                actions.append(st["indicator"])

        m = Machine(enter)

        def frame():
            m.push("seetarget")
            m.process()
            if m.state == "fire":
                target.hit(eff, dt)
                st["burst"] = f32(st["burst"] - dt)
                if st["burst"] <= 0:
                    st["burst"] = f32(lv["burst"])
                    m.push("charge")
            m.process()

    elif kind == "tesla":
        st = {"discharge": 1.0, "rest": 0.5}

        def frame():
            if st["discharge"] > 0:
                st["discharge"] = f32(st["discharge"] - dt)
                target.hit(eff)
            else:
                st["rest"] = f32(st["rest"] - dt)
                if st["rest"] < 0:
                    st["discharge"], st["rest"] = 1.0, 0.5

    elif kind == "firegun":
        st = {"pause": 1.0, "burn": 2.0}

        def frame():
            if st["pause"] <= 0:
                st["burn"] = f32(st["burn"] - dt)
                burning = st["burn"] > 0
                if not burning:
                    st["pause"] = 1.0
            else:
                st["pause"] = f32(st["pause"] - dt)
                st["burn"] = 2.0
                burning = False
            if burning:
                target.hit(eff)

    elif kind == "nitrogen":
        st = {"left": f32(lv["delay"])}

        def frame():
            st["left"] = f32(st["left"] - dt)
            if st["left"] <= 0:
                st["left"] = f32(lv["delay"])
                target.hit(eff)

    for _ in range(frames):
        t += dt
        for a in list(actions):             # platform actions run before the board
            a[0] -= dt
            if a[0] <= 1e-6:
                actions.remove(a)
                m.push(a[1])
        frame()
        for p in [p for p in pending if p <= t]:
            pending.remove(p)
            target.hit(eff)
        target.update(dt)
        if until_kill and target.dead:
            return t
    return None


def dps(kind, lv, garage, scale, fps):
    """Steady damage per second of game time, direct and lingering, after warming up."""
    warm, span = 10.0, 60.0
    a = Target()
    run(kind, lv, a, garage, scale, fps, warm)
    b = Target()
    run(kind, lv, b, garage, scale, fps, warm + span)
    return (b.direct - a.direct) / span, (b.linger - a.linger) / span


# ----------------------------------------------------------------------------
# Tables

REACH = {"ackack": "single", "flaregun": "single, homing", "firegun": "25deg cone",
         "tesla": "1 random/frame", "laser": "single beam", "nitrogen": "all in range"}


def effect_text(eff):
    out = []
    for k, name in (("fire", "fire"), ("ice", "ice"), ("electro", "elec")):
        p = eff[k + "Rate"] * eff[k + "Time"]
        if p > 0:
            out.append("%s %g/s %gs" % (name, p, p))
    if eff["velocityTime"] > 0 and eff["velocityRate"] < 1:
        out.append("slow x%g %gs" % (eff["velocityRate"], eff["velocityTime"]))
    return ", ".join(out)


def layers_text(lv):
    return {(True, True): "gnd+air", (True, False): "ground", (False, True): "air"}[
        (lv["ground"], lv["air"])]


def print_tables(cat, towers, args, rep):
    print("Towers (garage level %d, time scale %g, %d fps); DPS against one unarmoured "
          "target that stays in range" % (args.garage, args.time_scale, args.fps))
    head = "%-9s %2s %5s %6s %5s %7s %7s %8s %7s  %s" % (
        "kind", "L", "price", "spent", "range", "hit", "DPS", "+linger", "/100$", "effects")
    print(head)
    print("-" * len(head))
    for kind in KINDS:
        levels = towers.get(kind)
        if not levels:
            continue
        rec = cat[kind]
        spent = 0
        prev = None
        for n, lv in enumerate(levels, 1):
            cost = rec["cost"][n - 1] if n <= len(rec["cost"]) else 0
            spent += cost
            eff, rng = boosted(lv, args.garage)
            direct, linger = dps(kind, lv, args.garage, args.time_scale, args.fps)
            total = direct + linger
            per = 100.0 * total / spent if spent else 0.0
            print("%-9s %2d %5d %6d %5.0f %7.2f %7.1f %8.1f %7.1f  %s" % (
                kind if n == 1 else "", n, cost, spent, rng, eff["damage"], direct,
                total, per, effect_text(eff)))
            if prev is not None and total < prev * MIN_DPS_STEP:
                rep.problem("ini/towers/%s.xml level%d" % (kind, n),
                            "damage per second %.1f rises less than 10%% over %.1f"
                            % (total, prev))
            prev = total
        info = rec.get("info", {})
        print("%-9s    %s; shoots %s; sell %.0f%%; card %s/%s/%s" % (
            "", REACH[kind], layers_text(levels[0]), 100 * (rec["sell"] or 0),
            info.get("damage"), info.get("firerate"), info.get("radius")))
    print("DPS: direct damage per second; +linger: with the fire/ice/electric damage it "
          "keeps on the target; /100$: +linger per 100 money spent on the tower.")
    print("The tesla's DPS is shared among the creeps in range (one random creep per "
          "frame); the fire gun's and the nitrogen gun's is dealt to each creep they reach.")


def read_creeps(resources):
    path = os.path.join(resources, "ini", "creeps.xml")
    if not os.path.exists(path):
        return None
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError:
        return None
    creeps = []
    for el in root:
        name = el.get("name")
        if not name or any(c["name"] == name for c in creeps):
            continue
        params = dict(el.attrib)
        for p in el.findall("param"):
            if p.get("name"):
                params.setdefault(p.get("name"), p.get("value", ""))
        pos = el.find("effects/positive")
        pos = {} if pos is None else pos.attrib

        def num(d, key, default):
            v = parse_number(d.get(key))
            return default if v is None else v

        creeps.append({"name": name, "health": num(params, "health", 0.0),
                       "air": params.get("unitlayer") == "fly",
                       "speed": num(params, "velocitymove", 0.0),
                       "armor": num(pos, "armor", 0.0), "fire": num(pos, "fireResist", 1.0),
                       "ice": num(pos, "iceResist", 1.0),
                       "electro": num(pos, "electroResist", 1.0)})
    return creeps


def print_kill_table(towers, creeps, args):
    print()
    print("Seconds to destroy one creep (health rate 1, creep always in range), "
          "tower level 1 / 3 / 5; '-' cannot hit it")
    kinds = [k for k in KINDS if towers.get(k)]
    head = "%-15s %6s %4s %5s " % ("creep", "health", "arm", "speed") + \
        " ".join("%14s" % k for k in kinds)
    print(head)
    print("-" * len(head))
    for c in creeps:
        cells = []
        for kind in kinds:
            out = []
            for lv in (towers[kind][0], towers[kind][2], towers[kind][-1]):
                eff, _ = boosted(lv, args.garage)
                can = lv["air"] if c["air"] else lv["ground"]
                # the ack-ack never picks a creep its bullets cannot get through
                if not can or (kind == "ackack" and c["armor"] >= eff["damage"]):
                    out.append("-")
                    continue
                tgt = Target(c["health"], c["armor"], c["fire"], c["ice"], c["electro"])
                t = run(kind, lv, tgt, args.garage, args.time_scale, args.fps, 120.0, True)
                out.append("%.1f" % t if t is not None else ">120")
            cells.append("%14s" % "/".join(out))
        print("%-15s %6.0f %4.0f %5.0f " % (c["name"], c["health"], c["armor"], c["speed"])
              + " ".join(cells))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--resources", default=os.path.join(REPO, "Resources"))
    ap.add_argument("--garage", type=int, default=0, choices=range(5))
    ap.add_argument("--time-scale", type=float, default=1.0)
    ap.add_argument("--fps", type=int, default=45)
    ap.add_argument("--quiet", action="store_true", help="print problems only")
    args = ap.parse_args()

    rep = Report()
    cat = read_catalogue(args.resources, rep)
    try:
        GARAGE.update(enumerate(tower_catalogue.Catalogue(args.resources).garage_bonus(), 1))
    except (OSError, ET.ParseError, ValueError) as e:
        rep.problem("ini/towers.xml", "garage bonus not read: %s" % e)
    if args.garage not in GARAGE:
        rep.problem("ini/towers.xml", "no garage bonus for level %d" % args.garage)
        args.garage = 0
    towers = {}
    for kind in KINDS:
        if kind in cat:
            levels = read_tower_file(kind, cat[kind], args.resources, rep)
            if levels:
                towers[kind] = levels
    if not args.quiet:
        print_tables(cat, towers, args, rep)
        creeps = read_creeps(args.resources)
        if creeps:
            print_kill_table(towers, creeps, args)
        else:
            print("(no ini/creeps.xml yet: no kill-time table)")
    else:
        for kind, levels in towers.items():   # the DPS rule still applies
            prev = None
            for n, lv in enumerate(levels, 1):
                total = sum(dps(kind, lv, args.garage, args.time_scale, args.fps))
                if prev is not None and total < prev * MIN_DPS_STEP:
                    rep.problem("ini/towers/%s.xml level%d" % (kind, n),
                                "damage per second %.1f rises less than 10%% over %.1f"
                                % (total, prev))
                prev = total
    print()
    print("%d problem(s)" % rep.problems)
    return 1 if rep.problems else 0


if __name__ == "__main__":
    sys.exit(main())
