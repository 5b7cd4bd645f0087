#!/usr/bin/env python3
"""Rasterises the SVG drawings of the content pipeline at full and half size.

  rasterise.py sprites SRC FULL HALF
      every SRC/**/NAME.svg becomes FULL/**/NAME.png and HALF/**/NAME.png
  rasterise.py images SRC FULL HALF --convert IMAGE_CONVERT --work DIR
      every SRC/**/NAME.png.svg or NAME.jpg.svg becomes FULL/**/NAME.png|jpg and
      HALF/**/NAME.png|jpg, encoded by image-convert

Full size is the SVG's own width and height; half size is half of that, rounded
up, at least 1 pixel. Any drawing that fails stops the run (exit 1) naming the
file; the outputs of a failed run are incomplete and must be thrown away.
"""
import argparse
import concurrent.futures
import os
import struct
import subprocess
import sys

IMAGE_KINDS = (".png.svg", ".jpg.svg")


class RasteriseError(Exception):
    pass


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise RasteriseError(f"{path}: rsvg-convert did not write a PNG")
    return struct.unpack(">II", head[16:24])


def run(cmd, what):
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        why = (done.stderr or done.stdout).strip() or f"exit status {done.returncode}"
        raise RasteriseError(f"{what}: {why}")


def render_pair(svg, full_png, half_png):
    """Draws svg into full_png at its own size and into half_png at half size."""
    os.makedirs(os.path.dirname(full_png), exist_ok=True)
    os.makedirs(os.path.dirname(half_png), exist_ok=True)
    run(["rsvg-convert", "--format=png", "--output", full_png, svg], f"cannot draw {svg}")
    w, h = png_size(full_png)
    hw, hh = max(1, (w + 1) // 2), max(1, (h + 1) // 2)
    run(["rsvg-convert", "--format=png", "--width", str(hw), "--height", str(hh), "--output", half_png, svg],
        f"cannot draw {svg} at half size")


def sprite_jobs(src, full, half):
    for rel in find_svgs(src):
        name = rel[:-len(".svg")] + ".png"
        yield lambda rel=rel, name=name: render_pair(
            os.path.join(src, rel), os.path.join(full, name), os.path.join(half, name))


def image_jobs(src, full, half, convert, work):
    for rel in find_svgs(src):
        if not rel.endswith(IMAGE_KINDS):
            print(f"rasterise: note: {os.path.join(src, rel)} is not NAME.png.svg or NAME.jpg.svg; skipped",
                  file=sys.stderr)
            continue
        name = rel[:-len(".svg")]

        def job(rel=rel, name=name):
            tmp_full = os.path.join(work, "full", name + ".png")
            tmp_half = os.path.join(work, "half", name + ".png")
            render_pair(os.path.join(src, rel), tmp_full, tmp_half)
            for tmp, root in ((tmp_full, full), (tmp_half, half)):
                out = os.path.join(root, name)
                os.makedirs(os.path.dirname(out), exist_ok=True)
                run([convert, "--quality", "90", tmp, out], f"cannot encode {out}")
        yield job


def find_svgs(src):
    found = []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for f in sorted(filenames):
            if f.endswith(".svg"):
                found.append(os.path.relpath(os.path.join(dirpath, f), src))
    return found


def main():
    p = argparse.ArgumentParser(description="Draw SVG drawings at full and half size.")
    p.add_argument("mode", choices=["sprites", "images"])
    p.add_argument("src")
    p.add_argument("full")
    p.add_argument("half")
    p.add_argument("--convert", help="image-convert program (images mode)")
    p.add_argument("--work", help="scratch folder (images mode)")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    a = p.parse_args()
    if not os.path.isdir(a.src):
        print(f"rasterise: error: {a.src} is not a folder", file=sys.stderr)
        return 1
    if a.mode == "images" and not (a.convert and a.work):
        print("rasterise: error: images mode needs --convert and --work", file=sys.stderr)
        return 1

    jobs = list(sprite_jobs(a.src, a.full, a.half) if a.mode == "sprites"
                else image_jobs(a.src, a.full, a.half, a.convert, a.work))
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for fut in [pool.submit(j) for j in jobs]:
            try:
                fut.result()
            except (RasteriseError, OSError) as e:
                failures.append(str(e))
    for f in sorted(failures):
        print(f"rasterise: error: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
