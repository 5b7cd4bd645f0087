#!/usr/bin/env python3
"""Writes the page's offline list into its service worker: every file of the built page with its
SHA-256 and group, and the version (a hash of the whole list), so that any change to any file
makes a new version that the browser installs whole.

Groups (see web/sw.js): "chosen" for the packs the page picks for the device (pack-*), "later"
for what the game fetches as it goes (everything under res/), "start" for the rest. The browser
benchmarks' pages and programs are left out.

Usage: make-offline-list.py --web DIR [--template web/sw.js]
  reads the template (default: DIR/sw.js itself, to refresh its list) and writes DIR/sw.js.
"""
import argparse
import hashlib
import json
import os
import re
import sys

LEFT_OUT = re.compile(r"^(sw\.js|bench[^/]*\.html|web_[a-z]+_bench\..*)$")
LIST_LINE = re.compile(r"^const LIST = .*; // the build writes the list here$", re.M)


def group_of(name):
    if name.startswith("res/"):
        return "later"
    if name.startswith("pack-"):
        return "chosen"
    return "start"


def listing(web):
    files = {}
    for base, dirs, names in os.walk(web):
        dirs.sort()
        for n in sorted(names):
            full = os.path.join(base, n)
            name = os.path.relpath(full, web).replace(os.sep, "/")
            if LEFT_OUT.match(name) or n.startswith("."):
                continue
            with open(full, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            files[name] = {"hash": digest, "size": os.path.getsize(full), "group": group_of(name)}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    return {"version": version, "files": files}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", required=True)
    ap.add_argument("--template")
    args = ap.parse_args()
    template = args.template or os.path.join(args.web, "sw.js")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    if not LIST_LINE.search(text):
        sys.stderr.write("%s has no line 'const LIST = ...; // the build writes the list here'\n" % template)
        return 1
    data = listing(args.web)
    line = "const LIST = %s; // the build writes the list here" % json.dumps(data, sort_keys=True)
    out = os.path.join(args.web, "sw.js")
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(LIST_LINE.sub(lambda m: line, text, count=1))
    os.replace(tmp, out)
    print("offline list: version %s, %d files, %d bytes" %
          (data["version"], len(data["files"]), sum(v["size"] for v in data["files"].values())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
