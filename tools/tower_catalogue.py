"""The tower catalogue as the tools read it.

Resources/ini/towers.xml is the one list of tower kinds: the game reads it, and so do the tools
(check-towers.py, levels/check-levels.py, levels/autoplay.py, the art generators). A tool that
keeps a table of its own by kind (drawing functions, checking rules) is held to the catalogue's
kinds by tools/check-tower-kinds.py (the CTest data.tower-kinds).
"""

import os
import xml.etree.ElementTree as ET

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(REPO, "Resources")

BUILD_MENU = "buildmenu"
GARAGE = "garage"


def _pieces(text):
    return [p for p in (text or "").replace(",", " ").split() if p]


class Catalogue:
    """Kinds in file order, the screens' orders, the garage's pictures and bonus table, and each
    kind's tower file."""

    def __init__(self, resources=RESOURCES):
        self.resources = resources
        self.path = os.path.join(resources, "ini", "towers.xml")
        self.root = ET.parse(self.path).getroot()
        self.elements = [el for el in self.root if isinstance(el.tag, str)]
        self.kinds = [el.get("name", "") for el in self.elements]
        self._files = {}

    def element(self, kind):
        for el in self.elements:
            if el.get("name") == kind:
                return el
        raise KeyError("no tower kind %r in %s" % (kind, self.path))

    def order(self, screen):
        """The kinds as screen `screen` shows them (the catalogue's order when it gives none)."""
        listed = _pieces(self.root.get(screen))
        return listed if listed else list(self.kinds)

    def garage_frame(self, kind):
        return self.element(kind).get("garageframe", "")

    def garage_bonus(self):
        """(range, burn damage, damage) factors of garage levels 1, 2 ...; level 0 is no bonus."""
        lists = [[float(v) for v in _pieces(self.root.get(a))]
                 for a in ("garagebonusradius", "garagebonusfirerate", "garagebonusdamage")]
        return list(zip(*lists))

    def prices(self, kind):
        cost = self.element(kind).find("cost")
        return [int(v) for v in _pieces(cost.get("value") if cost is not None else "")]

    def tower_file(self, kind):
        if kind not in self._files:
            ini = self.element(kind).get("ini", "")
            self._files[kind] = ET.parse(os.path.join(self.resources, ini)).getroot()
        return self._files[kind]

    def level_value(self, kind, level, name, default=None):
        node = self.tower_file(kind).find("level%d/%s" % (level, name))
        value = node.get("value") if node is not None else None
        return default if value in (None, "") else value

    def reach(self, kind, level=1):
        """Range in design units at full size."""
        return float(self.level_value(kind, level, "radiusdamage", "0"))

    def shoots_ground(self, kind, level=1):
        return self.level_value(kind, level, "iscanshootbynormaltarget", "true")[0] in "1tTyY"

    def shoots_air(self, kind, level=1):
        return self.level_value(kind, level, "iscanshootbyflytarget", "true")[0] in "1tTyY"


_shared = None


def shared():
    """The shipped catalogue, read once."""
    global _shared
    if _shared is None:
        _shared = Catalogue()
    return _shared
