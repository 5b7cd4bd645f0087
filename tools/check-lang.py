#!/usr/bin/env python3
"""Check the language files against the content manifest.

Reads the manifest's `textkey` lines, lang/lang.xml and every text table it
declares, plus the tutorial keys of the level files (ini/maps/*.xml), and
reports:
  * malformed XML or a broken dictionary layout in any of these files;
  * a language list without one of the six languages the game ships (en, ru, de, es, fr, pt)
    or without a usable default;
  * a manifest key (or a '#' piece of one) missing from a language;
  * a key present in one language but not in another;
  * a tutorial text key of a level file missing from a language;
  * duplicate keys, empty texts, and characters one of the bitmap fonts the manifest names
    (full and half size) cannot draw;
  * typography: straight double quotes outside English, unbalanced German quotes „…“, and
    French guillemets and ! ? : ; without their no-break space;
  * a text that must be a sprite-sheet frame name but names no frame of it;
  * a text whose manifest line names a placeholder ('placeholder {NAME}') but
    does not hold it exactly once, so the game would have nowhere to put it.
Warnings (optional keys left out, keys nobody names, sheets not built yet)
are printed but do not fail the run.

Exit status: 0 when clean, 1 when any problem was found.

Usage: tools/check-lang.py [--resources DIR] [--manifest FILE]
"""

import argparse
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The languages the game ships; every one must be declared.
SHIPPED = ("en", "ru", "de", "es", "fr", "pt")
NBSP = "\u00a0"


def read_lines(path, rel, rep, what):
    """The lines of a text file, or None (and a problem named after `what`) when it cannot be read."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().split("\n")
    except OSError as e:
        rep.problem(rel, "cannot read the %s: %s" % (what, e.strerror))
        return None


def read_font_glyphs(path, rel, rep):
    """The characters a BMFont text file holds, or None when it cannot be read."""
    lines = read_lines(path, rel, rep, "font")
    if lines is None:
        return None
    glyphs = set()
    for line in lines:
        if line.startswith("char "):
            m = re.search(r"\bid=(\d+)", line)
            if m:
                glyphs.add(chr(int(m.group(1))))
    if not glyphs:
        rep.problem(rel, "no glyphs")
        return None
    return glyphs


def read_fonts(res, manifest_path, rep):
    """Every bitmap font the manifest names, full size and in low/: {relative path: glyphs}."""
    fonts = {}
    for line in read_lines(manifest_path, manifest_path, Report(), "manifest") or []:
        fields = line.split("\t")
        if len(fields) < 2 or fields[0] != "font":
            continue
        for rel in (fields[1], "low/" + fields[1]):
            path = os.path.join(res, rel)
            if not os.path.exists(path):
                if not rel.startswith("low/"):
                    rep.problem(rel, "the font the manifest names is missing")
                continue
            glyphs = read_font_glyphs(path, rel, rep)
            if glyphs is not None:
                fonts[rel] = glyphs
    return fonts


def typography(lang_id, key, text, rel, rep):
    """The quotation marks and spacing of the language's own typography."""
    if lang_id != "en" and '"' in text:
        rep.problem(rel, "key %s: straight quotes \" in a %s text (use the language's own quotes)" % (show(key), lang_id))
    if lang_id == "de" and text.count("„") != text.count("“"):
        rep.problem(rel, "key %s: German quotes „…“ do not pair up" % show(key))
    if lang_id == "fr":
        for i, ch in enumerate(text):
            if ch == "«" and (i + 1 >= len(text) or text[i + 1] != NBSP):
                rep.problem(rel, "key %s: « wants a no-break space after it" % show(key))
            if ch == "»" and (i == 0 or text[i - 1] != NBSP):
                rep.problem(rel, "key %s: » wants a no-break space before it" % show(key))
            if ch in "!?:;" and i > 0 and (text[i - 1].isalnum() or text[i - 1] == " "):
                rep.problem(rel, "key %s: '%s' wants a no-break space before it" % (show(key), ch))


def show(key):
    """A key as it is written in the manifest, quoted (line breaks as \\n)."""
    return '"' + key.replace("\n", "\\n") + '"'


class Report:
    def __init__(self):
        self.problems = 0
        self.warnings = 0

    def problem(self, where, text):
        self.problems += 1
        print("ERROR   %s: %s" % (where, text))

    def warning(self, where, text):
        self.warnings += 1
        print("warning %s: %s" % (where, text))


def pieces(key):
    """The '#...#' parts the game looks up on their own when the whole key is missing."""
    out = []
    rest = key
    while True:
        a = rest.find("#")
        if a < 0:
            break
        b = rest.find("#", a + 1)
        if b < 0:
            break
        out.append(rest[a + 1:b])
        rest = rest[b + 1:]
    return out


def parse_xml(path, rel, rep):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        rep.problem(rel, "cannot read: %s" % e.strerror)
        return None
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as e:
        rep.problem(rel, "not UTF-8 (byte %d)" % e.start)
        return None
    try:
        return ET.fromstring(data)
    except ET.ParseError as e:
        rep.problem(rel, "malformed XML: %s" % e)
        return None


def read_manifest(path, rep):
    """Manifest text keys: list of (key, optional, frame sheet or None, placeholder or None)."""
    keys = []
    lines = read_lines(path, path, rep, "manifest")
    if lines is None:
        return keys
    for n, line in enumerate(lines, 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if fields[0] != "textkey":
            continue
        if len(fields) < 2 or fields[1] == "":
            rep.problem("%s:%d" % (path, n), "textkey line without a name")
            continue
        note = fields[2] if len(fields) > 2 else ""
        key = fields[1].replace("\\n", "\n")
        sheet = re.search(r"must be a frame name of (\S+)", note)
        hole = re.search(r"placeholder (\{\w+\})", note)
        keys.append((key, "optional" in note, sheet.group(1) if sheet else None, hole.group(1) if hole else None))
    if not keys:
        rep.problem(path, "no textkey lines found")
    return keys


def read_table(path, rel, rep, fonts):
    """A language text file: dict key -> text, or None when unreadable."""
    root = parse_xml(path, rel, rep)
    if root is None:
        return None
    if root.tag == "plist":
        dicts = [c for c in root if c.tag == "dict"]
        if len(dicts) != 1 or len(root) != 1:
            rep.problem(rel, "a plist must hold exactly one top-level <dict>")
            return None
        top = dicts[0]
    else:
        rep.problem(rel, "top element is <%s>, expected <plist>" % root.tag)
        return None

    table = {}
    items = list(top)
    i = 0
    while i < len(items):
        el = items[i]
        if el.tag != "key":
            rep.problem(rel, "<%s> where a <key> was expected (entry %d)" % (el.tag, i // 2 + 1))
            i += 1
            continue
        key = el.text or ""
        if i + 1 >= len(items) or items[i + 1].tag == "key":
            rep.problem(rel, "key %s has no value" % show(key))
            i += 1
            continue
        val = items[i + 1]
        i += 2
        if val.tag in ("dict", "array"):
            rep.problem(rel, "key %s: value is a <%s>, texts must be strings" % (show(key), val.tag))
            continue
        if val.tag != "string":
            rep.warning(rel, "key %s: value is <%s>, read as text" % (show(key), val.tag))
        text = val.text or ""
        if key in table:
            rep.problem(rel, "duplicate key %s (the first one wins in the game)" % show(key))
            continue
        if key == "":
            rep.problem(rel, "empty key")
        if text.strip() == "":
            rep.problem(rel, "key %s has an empty text" % show(key))
        lacking = {}   # character -> the fonts without it
        for font, glyphs in sorted(fonts.items()):
            for ch in sorted({ch for ch in text if ch != "\n" and ch not in glyphs}):
                lacking.setdefault(ch, []).append(font)
        for ch, without in sorted(lacking.items()):
            rep.problem(rel, "key %s uses U+%04X, which %s lack%s" % (show(key), ord(ch), ", ".join(without),
                                                                   "s" if len(without) == 1 else ""))
        table[key] = text
    return table


def read_languages(res, rep):
    """lang/lang.xml: (default id, ordered {id: path}) or None."""
    rel = "lang/lang.xml"
    root = parse_xml(os.path.join(res, rel), rel, rep)
    if root is None:
        return None
    langs = root.find("languages")
    if langs is None:
        rep.problem(rel, "no <languages> element under <%s>" % root.tag)
        return None
    declared = {}
    for child in langs:
        if not child.attrib:
            rep.problem(rel, "<%s> declares no language (no attribute)" % child.tag)
            continue
        lang_id, path = next(iter(child.attrib.items()))
        if lang_id in declared:
            rep.warning(rel, "language '%s' declared twice; the later one is used" % lang_id)
        declared[lang_id] = path
    default = langs.get("default")
    if not default:
        rep.problem(rel, "<languages> has no 'default' attribute")
    elif default not in declared:
        rep.problem(rel, "default language '%s' is not declared" % default)
    for must in SHIPPED:
        if must not in declared:
            rep.problem(rel, "language '%s' is not declared" % must)
    return default, declared


def level_tutorial_keys(res, rep):
    """Text keys of the tutorial steps of every level file: key -> first file naming it."""
    found = {}
    for path in sorted(glob.glob(os.path.join(res, "ini", "maps", "*.xml"))):
        rel = os.path.relpath(path, res)
        root = parse_xml(path, rel, rep)
        if root is None:
            continue
        tut = root.find("tutorial")
        if tut is None:
            continue
        for ev in tut.findall("event"):
            key = ev.get("text", "")
            if key == "":
                rep.warning(rel, "tutorial event '%s' has no text key" % ev.get("event", ""))
                continue
            found.setdefault(key, rel)
    return found


def sheet_frames(res, sheet, rep, cache):
    """Frame names of a sprite sheet description, or None when it is not there yet."""
    if sheet in cache:
        return cache[sheet]
    path = os.path.join(res, sheet)
    frames = None
    if not os.path.exists(path):
        rep.warning(sheet, "not built yet; frame-name texts not checked against it")
    else:
        root = parse_xml(path, sheet, rep)
        if root is not None:
            top = root.find("dict")
            items = list(top) if top is not None else []
            for i in range(0, len(items) - 1):
                if items[i].tag == "key" and items[i].text == "frames" and items[i + 1].tag == "dict":
                    frames = {el.text for el in items[i + 1] if el.tag == "key"}
            if frames is None:
                rep.problem(sheet, "no 'frames' dictionary")
    cache[sheet] = frames
    return frames


def main():
    ap = argparse.ArgumentParser(description="Check the language files against the content manifest.")
    ap.add_argument("--resources", default=os.path.join(REPO, "Resources"),
                    help="resource root (default: Resources/ of this tree)")
    ap.add_argument("--manifest", default=os.path.join(REPO, "assets", "content-manifest.txt"),
                    help="content manifest (default: assets/content-manifest.txt)")
    args = ap.parse_args()
    res = args.resources
    rep = Report()

    manifest = read_manifest(args.manifest, rep)
    tutorial = level_tutorial_keys(res, rep)
    langs = read_languages(res, rep)
    fonts = read_fonts(res, args.manifest, rep)

    tables = {}
    if langs is not None:
        for lang_id, path in langs[1].items():
            table = read_table(os.path.join(res, path), path, rep, fonts)
            if table is not None:
                tables[lang_id] = (path, table)
                for key, text in table.items():
                    typography(lang_id, key, text, path, rep)

    # Keys every language must hold.
    required = {}      # key -> why
    optional = set()
    for key, opt, _, _ in manifest:
        if opt:
            optional.add(key)
        else:
            required.setdefault(key, "manifest")
    for key, opt, _, _ in manifest:
        for piece in pieces(key):
            if piece not in required:
                required[piece] = "piece of %s" % show(key)
                optional.discard(piece)
    for key, rel in tutorial.items():
        required.setdefault(key, "tutorial text of %s" % rel)
    named = set(required) | optional

    for lang_id, (rel, table) in sorted(tables.items()):
        for key, why in required.items():
            if key not in table:
                rep.problem(rel, "missing key %s (%s)" % (show(key), why))
        for key in sorted(optional):
            if key not in table and not any(key in t for _, t in tables.values()):
                rep.warning(rel, "optional key %s left out" % show(key))

    # Keys held by some languages but not by all (optional ones, such as a language's own
    # punctuation of a composed key, may be held by one language only).
    all_keys = set()
    for _, table in tables.values():
        all_keys |= set(table)
    for lang_id, (rel, table) in sorted(tables.items()):
        for key in sorted(all_keys - set(table) - set(required) - optional):
            others = sorted(l for l, (_, t) in tables.items() if key in t)
            rep.problem(rel, "missing key %s (present in %s)" % (show(key), ", ".join(others)))

    for key in sorted(all_keys - named):
        rep.warning("lang", "key %s is named by neither the manifest nor a level file" % show(key))

    # Texts that are frame names rather than prose.
    cache = {}
    for key, _, sheet, _ in manifest:
        if not sheet:
            continue
        for lang_id, (rel, table) in sorted(tables.items()):
            if key not in table:
                continue
            frames = sheet_frames(res, sheet, rep, cache)
            if frames is not None and table[key] not in frames:
                rep.problem(rel, "key %s: '%s' is not a frame of %s" % (show(key), table[key], sheet))

    # Texts the game fills in: the placeholder, once.
    for key, _, _, hole in manifest:
        if not hole:
            continue
        for lang_id, (rel, table) in sorted(tables.items()):
            if key in table and table[key].count(hole) != 1:
                rep.problem(rel, "key %s: the text must hold %s once, not %d times"
                            % (show(key), hole, table[key].count(hole)))

    print("%d language(s), %d manifest key(s), %d tutorial key(s), %d font(s): %d problem(s), %d warning(s)"
          % (len(tables), len(manifest), len(tutorial), len(fonts), rep.problems, rep.warnings))
    return 1 if rep.problems else 0


if __name__ == "__main__":
    sys.exit(main())
