#!/usr/bin/env python3
"""Holds every per-kind table of the game and the tools to the tower catalogue.

The catalogue (Resources/ini/towers.xml) is the one list of tower kinds. What still has to be
written per kind lives in the places below; this check fails, naming the place, when one of them
lacks a kind of the catalogue or holds a kind it does not have:

  * Classes/support/support.h     the kind-name constants (kTower...), which the board registers
                                  with their unit classes (Classes/game/GameBoard.cpp)
  * the catalogue's screen orders (buildmenu, garage) and each kind's garage picture
  * tools/check-towers.py         the checker's rules per kind (EXTRA, LAYERS)
  * tools/art/ui_lib.py           the drawing of each kind (TOWER_DRAW) and its carriage (CARRIAGE)
  * the sheets                    plist/towers.plist "<kind>/..." frames, plist/interface.plist
                                  "<kind>.png" and "<kind>_un.png", plist/gamescene.plist
                                  "<kind>.png", plist/garage.plist the garage picture, also in low/
  * Resources/lang/*.plist        the texts "<kind>_name" and "<kind>_desc" in every language

Run: python3 tools/check-tower-kinds.py   (the CTest data.tower-kinds)
"""
import os
import re
import runpy
import sys
import types
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "art"))
sys.dont_write_bytecode = True
import tower_catalogue  # noqa: E402

problems = []


def agree(place, kinds, catalogue_kinds):
    kinds, catalogue_kinds = set(kinds), set(catalogue_kinds)
    for k in sorted(catalogue_kinds - kinds):
        problems.append("%s: no entry for the catalogue's kind %r" % (place, k))
    for k in sorted(kinds - catalogue_kinds):
        problems.append("%s: kind %r is not in the catalogue" % (place, k))


def module(path, name):
    """The tool's top-level names, or None (with the reason among the problems) when it cannot load."""
    try:
        return types.SimpleNamespace(**runpy.run_path(path, run_name=name))
    except Exception as e:  # a tool that cannot even load disagrees with the catalogue
        problems.append("%s: cannot be loaded: %s: %s" % (os.path.relpath(path, REPO), type(e).__name__, e))
        return None


def sheet_frames(path):
    """Frame names of a sprite sheet (the keys of its frames dictionary)."""
    root = ET.parse(path).getroot()
    top = root.find("dict")
    children = list(top)
    for i, el in enumerate(children):
        if el.tag == "key" and el.text == "frames":
            return {k.text for k in children[i + 1] if k.tag == "key"}
    return set()


def main():
    cat = tower_catalogue.shared()
    kinds = cat.kinds
    if len(set(kinds)) != len(kinds):
        problems.append("ini/towers.xml: a kind is listed twice")

    # The game's own constants and their registration.
    support = open(os.path.join(REPO, "Classes", "support", "support.h"), encoding="utf-8").read()
    constants = dict(re.findall(r'inline const std::string (kTower\w+) = "(\w+)";', support))
    agree("Classes/support/support.h kTower... constants", constants.values(), kinds)
    board = open(os.path.join(REPO, "Classes", "game", "GameBoard.cpp"), encoding="utf-8").read()
    registered = {constants.get(c, c) for c in re.findall(r"registerClass<\w+>\((kTower\w+)\)", board)}
    agree("Classes/game/GameBoard.cpp registerUnitClasses", registered, kinds)

    # The screens' orders and the garage pictures.
    for screen in (tower_catalogue.BUILD_MENU, tower_catalogue.GARAGE):
        order = cat.order(screen)
        if len(set(order)) != len(order):
            problems.append("ini/towers.xml %s: a kind is listed twice" % screen)
        agree("ini/towers.xml %s order" % screen, order, kinds)

    # The tools' tables by kind.
    checker = module(os.path.join(HERE, "check-towers.py"), "check_towers")
    if checker:
        agree("tools/check-towers.py EXTRA", checker.EXTRA, kinds)
        agree("tools/check-towers.py LAYERS", checker.LAYERS, kinds)
    autoplay = module(os.path.join(HERE, "levels", "autoplay.py"), "autoplay")
    if autoplay:
        agree("tools/levels/autoplay.py build buttons", autoplay.BUTTONS, kinds)
    ui_lib = module(os.path.join(HERE, "art", "ui_lib.py"), "ui_lib")
    if ui_lib:
        agree("tools/art/ui_lib.py TOWER_DRAW", ui_lib.TOWER_DRAW, kinds)
        agree("tools/art/ui_lib.py CARRIAGE", ui_lib.CARRIAGE, kinds)

    # The pictures, at both sizes.
    for folder in ("", "low"):
        plist = os.path.join(REPO, "Resources", folder, "plist")
        towers = sheet_frames(os.path.join(plist, "towers.plist"))
        interface = sheet_frames(os.path.join(plist, "interface.plist"))
        gamescene = sheet_frames(os.path.join(plist, "gamescene.plist"))
        garage = sheet_frames(os.path.join(plist, "garage.plist"))
        where = os.path.join(folder, "plist")
        for k in kinds:
            images = cat.element(k).get("images", "")
            if not any(f.startswith(images) for f in towers):
                problems.append("%s/towers.plist: no frames under %r for %r" % (where, images, k))
            for frame in (k + ".png", k + "_un.png"):
                if frame not in interface:
                    problems.append("%s/interface.plist: no frame %r" % (where, frame))
            if k + ".png" not in gamescene:
                problems.append("%s/gamescene.plist: no frame %r" % (where, k + ".png"))
            if cat.garage_frame(k) not in garage:
                problems.append("%s/garage.plist: no frame %r (the garage picture of %r)"
                                % (where, cat.garage_frame(k), k))

    # The texts, in every language.
    lang = os.path.join(REPO, "Resources", "lang")
    for name in sorted(os.listdir(lang)):
        if not name.endswith(".plist"):
            continue
        keys = {k.text for k in ET.parse(os.path.join(lang, name)).getroot().iter("key")}
        for k in kinds:
            for key in (k + "_name", k + "_desc"):
                if key not in keys:
                    problems.append("lang/%s: no text %r" % (name, key))

    for p in problems:
        print("ERROR  " + p)
    print("%d tower kinds, %d problem(s)" % (len(kinds), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
