#!/usr/bin/env python3
"""Packs the game's files for the page, each size in two parts, each part a .data file with the
.js that loads it into the page's file system at /res:

  pack-full-first, pack-full-later   every file but the half-size pictures under low/
  pack-half-first, pack-half-later   low/ and every file it does not replace

The page downloads one size. The first part holds what the main menu needs (the game's data,
texts, fonts, the sheet descriptions, the interface sheet, the menu's pictures and sounds) and is
all the first frame waits for; the later part (the grounds, the islands, the battle's sheets and
sounds, the garage's and results' pictures) follows in the background. The first part lists the
later part's files in later-files.txt, so that the game knows what is on the way.

The sheets' and pictures' PNGs (never the fonts) are quantised to palettes with pngquant for the
page only; the desktop keeps the lossless Resources/. Every quantised picture is held to its
lossless original by a difference score (below) and kept lossless where it would fail it.

The music tracks stay out of the packs: they lie beside the page under res/, and the game fetches
a track the first time it plays it.

Usage: make-packs.py --resources DIR --out DIR --packager PATH/file_packager.py [--cache DIR]
       make-packs.py --score LOSSLESS.png OTHER.png      prints the difference score of two pictures
"""
import argparse
import concurrent.futures
import fnmatch
import hashlib
import os
import shutil
import subprocess
import sys

# The level editor's system font is not part of the web build.
LEFT_OUT = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans.LICENSE"}
FETCHED_LATER = "audio/music/"

# What the first frames need, by the file's name without low/: the start-up check reads the data,
# texts, fonts and every sheet's description; the main menu draws the interface sheet and its own
# pictures and plays the buttons' sounds.
FIRST = ["ini/*", "lang/*", "fonts/*", "plist/*.plist", "plist/islands/*.plist", "plist/interface.png",
         "images/mainScene/*", "images/square.png",
         "audio/sounds_ogg/button_*", "audio/sounds_ogg/appearance_*"]
LATER_LIST = "later-files.txt"

# pngquant's quality range, and the limits of the difference score a quantised picture must keep:
# the root mean square of the colour error and the share of pixels off by more than 32 (of 255) in
# some channel, over the pixels the picture covers, laid over black and over white.
QUALITY = "80-98"
MAX_RMS = 6.0
MAX_FAR_SHARE = 0.005
FAR = 32


def files_of(root):
    for base, dirs, names in os.walk(root):
        dirs.sort()
        for n in sorted(names):
            full = os.path.join(base, n)
            yield os.path.relpath(full, root).replace(os.sep, "/")


def later(f):
    return f.startswith(FETCHED_LATER) or f.startswith("low/" + FETCHED_LATER)


def pack_lists(resources):
    everything = [f for f in files_of(resources) if f not in LEFT_OUT and not later(f)]
    low = [f for f in everything if f.startswith("low/")]
    replaced = {f[len("low/"):] for f in low}
    full = [f for f in everything if not f.startswith("low/")]
    half = [f for f in full if f not in replaced] + low
    return {"full": full, "half": half}


def is_first(f):
    name = f[len("low/"):] if f.startswith("low/") else f
    return any(fnmatch.fnmatchcase(name, p) for p in FIRST)


def split(files):
    first = [f for f in files if is_first(f)]
    return first, [f for f in files if not is_first(f)]


def quantised(f):
    return f.endswith(".png") and not (f.startswith("fonts/") or f.startswith("low/fonts/"))


# ------------------------------------------------------------------ the difference score
def score(lossless_path, other_path):
    """(rms, far share) of OTHER against LOSSLESS, both laid over black and over white, over the
    pixels either covers; the worse of the two backgrounds."""
    from PIL import Image, ImageChops, ImageStat
    a = Image.open(lossless_path).convert("RGBA")
    b = Image.open(other_path).convert("RGBA")
    if a.size != b.size:
        return float("inf"), 1.0
    covered = ImageChops.lighter(a.getchannel("A"), b.getchannel("A")).point(lambda v: 255 if v else 0)
    if not covered.getbbox():
        return 0.0, 0.0
    worst_rms, worst_far = 0.0, 0.0
    for ground in ((0, 0, 0, 255), (255, 255, 255, 255)):
        under = Image.new("RGBA", a.size, ground)
        diff = ImageChops.difference(Image.alpha_composite(under, a).convert("RGB"),
                                     Image.alpha_composite(under, b).convert("RGB"))
        worst_rms = max(worst_rms, max(ImageStat.Stat(diff, covered).rms))
        r, g, bl = diff.split()
        counts = ImageChops.lighter(ImageChops.lighter(r, g), bl).histogram(covered)
        worst_far = max(worst_far, sum(counts[FAR + 1:]) / max(1, sum(counts)))
    return worst_rms, worst_far


def holds(s):
    return s[0] <= MAX_RMS and s[1] <= MAX_FAR_SHARE


# ------------------------------------------------------------------ quantising
def pngquant_version():
    r = subprocess.run(["pngquant", "--version"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return r.stdout.strip()


def quantise(src, cache, version):
    """The picture the page gets for SRC: its quantised copy when that is smaller and holds the
    look, else SRC itself. Returns (path, note)."""
    with open(src, "rb") as fh:
        key = hashlib.sha256(fh.read() + (QUALITY + version + repr((MAX_RMS, MAX_FAR_SHARE))).encode()).hexdigest()
    out = os.path.join(cache, key + ".png")
    kept = os.path.join(cache, key + ".lossless")
    if os.path.exists(out):
        return out, None
    if os.path.exists(kept):
        with open(kept) as fh:
            return src, fh.read().strip() or None
    tmp = out + ".tmp%d" % os.getpid()
    r = subprocess.run(["pngquant", "--quality", QUALITY, "--strip", "--skip-if-larger", "--force",
                        "--output", tmp, src], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    note = None
    if r.returncode == 0 and os.path.exists(tmp):
        s = score(src, tmp)
        if holds(s):
            os.replace(tmp, out)
            return out, None
        note = "the palette's difference score is rms %.2f, %.2f%% far off" % (s[0], 100 * s[1])
    else:
        # 98: larger than the original; 99: the quality range cannot be reached.
        note = {98: "no smaller as a palette", 99: "not within quality %s as a palette" % QUALITY}.get(
            r.returncode, "pngquant failed (%s)" % r.stderr.strip())
    if os.path.exists(tmp):
        os.remove(tmp)
    with open(kept, "w") as fh:
        fh.write(note + "\n")
    return src, note


# ------------------------------------------------------------------ packing
def stage(sources, files, folder):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    for f in files:
        dst = os.path.join(folder, f)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(sources[f], dst)


def package(args, name, folder):
    data = "%s.data" % name
    cmd = [sys.executable, args.packager, data, "--preload", folder + "@/res", "--js-output=%s.js" % name, "--no-node"]
    r = subprocess.run(cmd, cwd=args.out, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.stderr.write(r.stderr)
        return None
    shutil.rmtree(folder)
    return os.path.getsize(os.path.join(args.out, data))


def needs():
    missing = []
    if not shutil.which("pngquant"):
        missing.append("pngquant")
    try:
        import PIL  # noqa: F401
    except ImportError:
        missing.append("python3-pil (for %s)" % sys.executable)
    return missing


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources")
    ap.add_argument("--out")
    ap.add_argument("--packager")
    ap.add_argument("--cache")
    ap.add_argument("--score", nargs=2, metavar=("LOSSLESS", "OTHER"))
    args = ap.parse_args()
    missing = needs()
    if missing:
        sys.stderr.write("make-packs.py needs %s: run tools/install-deps.sh web\n" % ", ".join(missing))
        return 1
    if args.score:
        s = score(*args.score)
        print("rms %.3f far %.5f %s" % (s[0], s[1], "holds" if holds(s) else "fails"))
        return 0 if holds(s) else 1
    if not (args.resources and args.out and args.packager):
        ap.error("--resources, --out and --packager are needed")
    os.makedirs(args.out, exist_ok=True)
    # The one-part packs of earlier builds would still be listed beside the page.
    for old in ("pack-full.data", "pack-full.js", "pack-half.data", "pack-half.js"):
        if os.path.exists(os.path.join(args.out, old)):
            os.remove(os.path.join(args.out, old))
    cache = args.cache or os.path.join(args.out, "..", "quantised")
    os.makedirs(cache, exist_ok=True)

    fetched = [f for f in files_of(args.resources) if later(f)]
    stage({f: os.path.join(args.resources, f) for f in fetched}, fetched, os.path.join(args.out, "res"))
    print("fetched when played: %d files, %d bytes" %
          (len(fetched), sum(os.path.getsize(os.path.join(args.resources, f)) for f in fetched)))

    lists = pack_lists(args.resources)
    sources = {f: os.path.join(args.resources, f) for fs in lists.values() for f in fs}
    version = pngquant_version()
    pictures = sorted(f for f in sources if quantised(f))
    jobs = max(1, min(int(os.environ.get("JOBS", "0") or 0) or os.cpu_count() or 1, 8))
    lossless = quantised_bytes = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for f, (path, note) in zip(pictures, pool.map(lambda f: quantise(sources[f], cache, version), pictures)):
            if note:
                print("kept lossless: %s (%s)" % (f, note))
            lossless += os.path.getsize(sources[f])
            quantised_bytes += os.path.getsize(path)
            sources[f] = path
    print("pictures: %d, %d bytes lossless, %d bytes for the page" % (len(pictures), lossless, quantised_bytes))

    for size, files in lists.items():
        first, rest = split(files)
        folder = os.path.join(args.out, "stage-%s-first" % size)
        stage(sources, first, folder)
        with open(os.path.join(folder, LATER_LIST), "w") as fh:
            fh.write("".join(f + "\n" for f in rest))
        for part, part_files in (("first", first), ("later", rest)):
            if part == "later":
                folder = os.path.join(args.out, "stage-%s-later" % size)
                stage(sources, part_files, folder)
            name = "pack-%s-%s" % (size, part)
            n = package(args, name, folder)
            if n is None:
                return 1
            print("%s: %d files, %d bytes" % (name, len(part_files), n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
