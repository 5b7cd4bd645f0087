#!/usr/bin/env python3
"""Packs the game's files for the page: pack-full (every file but the half-size pictures under
low/) and pack-half (low/ and every file it does not replace), each a .data file with the .js
that loads it into the page's file system at /res. The page downloads only one of them.
The music tracks stay out of both packs: they lie beside the page under res/, and the game
fetches a track the first time it plays it, so that the page starts without waiting for them.

Usage: make-packs.py --resources DIR --out DIR --packager PATH/file_packager.py
"""
import argparse
import os
import shutil
import subprocess
import sys

# The level editor's system font is not part of the web build.
LEFT_OUT = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans.LICENSE"}
FETCHED_LATER = "audio/music/"


def files_of(root):
    for base, dirs, names in os.walk(root):
        dirs.sort()
        for n in sorted(names):
            full = os.path.join(base, n)
            yield os.path.relpath(full, root).replace(os.sep, "/")


def pack_lists(resources):
    everything = [f for f in files_of(resources) if f not in LEFT_OUT and not later(f)]
    low = [f for f in everything if f.startswith("low/")]
    replaced = {f[len("low/"):] for f in low}
    full = [f for f in everything if not f.startswith("low/")]
    half = [f for f in full if f not in replaced] + low
    return {"full": full, "half": half}


def later(f):
    return f.startswith(FETCHED_LATER) or f.startswith("low/" + FETCHED_LATER)


def stage(resources, files, folder):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    for f in files:
        dst = os.path.join(folder, f)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(os.path.join(resources, f), dst)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--packager", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    fetched = [f for f in files_of(args.resources) if later(f)]
    stage(args.resources, fetched, os.path.join(args.out, "res"))
    print("fetched when played: %d files, %d bytes" %
          (len(fetched), sum(os.path.getsize(os.path.join(args.resources, f)) for f in fetched)))
    for name, files in pack_lists(args.resources).items():
        folder = os.path.join(args.out, "stage-" + name)
        stage(args.resources, files, folder)
        data = "pack-%s.data" % name
        cmd = [sys.executable, args.packager, data, "--preload", folder + "@/res",
               "--js-output=pack-%s.js" % name, "--no-node"]
        r = subprocess.run(cmd, cwd=args.out, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            sys.stderr.write(r.stderr)
            return 1
        shutil.rmtree(folder)
        print("pack-%s: %d files, %d bytes" % (name, len(files), os.path.getsize(os.path.join(args.out, data))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
