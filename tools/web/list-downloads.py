#!/usr/bin/env python3
"""Writes DIR/downloads.js: the size in bytes of every file beside the page (not the folders under
it), as window.isleDownloads = {"NAME": SIZE, ...}. The page's loader reads it to count the bytes
still to come before an answer says its length.

Usage: list-downloads.py DIR"""
import json
import os
import sys


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    root = sys.argv[1]
    sizes = {n: os.path.getsize(os.path.join(root, n)) for n in sorted(os.listdir(root))
             if os.path.isfile(os.path.join(root, n)) and n != "downloads.js"}
    text = "window.isleDownloads = %s;\n" % json.dumps(sizes, indent=0, sort_keys=True)
    out = os.path.join(root, "downloads.js")
    try:
        with open(out) as fh:
            if fh.read() == text:
                return 0
    except OSError:
        pass
    with open(out + ".tmp", "w") as fh:
        fh.write(text)
    os.replace(out + ".tmp", out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
