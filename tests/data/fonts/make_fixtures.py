#!/usr/bin/env python3
"""Writes the bitmap-font fixtures of the label tests (run from anywhere; deterministic).

tiny.fnt / tiny.png      a hand-made font: page 32x16, left half red, right half green, so a
                         test can tell which page rectangle a glyph was drawn from. Lines end in
                         CR LF and keys come in mixed orders, as other font tools write them.
low/fonts/tiny.fnt/.png  the same font at half size, found through the "low"-style search path.
broken.fnt               a font with a bad number, for the failure path.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def halves(width):
    return lambda x, y: (255, 0, 0, 255) if x < width // 2 else (0, 255, 0, 255)


TINY = [
    'info face="Tiny Test" size=8 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1',
    "common lineHeight=10 base=8 capHeight=6 scaleW=32 scaleH=16 pages=1 packed=0",
    'page id=0 file="tiny.png"',
    "chars count=6",
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15",
    # 'a' and 'W' on the red half, 'b', Cyrillic De and zhe on the green half; keys reordered.
    "char id=97 x=2 y=2 width=4 height=6 xoffset=1 yoffset=2 xadvance=6 page=0 chnl=15",
    "char xadvance=6 page=0 id=98 y=2 x=18 height=6 width=4 yoffset=2 xoffset=1 chnl=15",
    "char id=87   x=2 y=9 width=8 height=6 xoffset=1 yoffset=2 xadvance=10 page=0",
    "char id=1044 x=18 y=9 width=6 height=6 xoffset=1 yoffset=2 xadvance=8 page=0",
    "char page=0 id=1078 x=25 y=9 width=6 height=5 xoffset=1 yoffset=3 xadvance=8",
    "kernings count=1",
    "kerning first=97 second=98 amount=-2",
]

TINY_LOW = [
    'info face="Tiny Test" size=4 unicode=1',
    "common lineHeight=5 base=4 scaleW=16 scaleH=8 pages=1",
    'page id=0 file="tiny.png"',
    "char id=97 x=1 y=1 width=2 height=3 xoffset=0 yoffset=1 xadvance=3 page=0",
]

BROKEN = [
    "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1",
    'page id=0 file="tiny.png"',
    "char id=97 x=abc y=2 width=4 height=6 xoffset=1 yoffset=2 xadvance=6 page=0",
]


def write_text(path, lines, newline):
    with open(path, "wb") as f:
        f.write((newline.join(lines) + newline).encode("utf-8"))


def main():
    write_text(os.path.join(HERE, "tiny.fnt"), TINY, "\r\n")
    write_png(os.path.join(HERE, "tiny.png"), 32, 16, halves(32))
    low = os.path.join(HERE, "low", "fonts")
    os.makedirs(low, exist_ok=True)
    write_text(os.path.join(low, "tiny.fnt"), TINY_LOW, "\n")
    write_png(os.path.join(low, "tiny.png"), 16, 8, halves(16))
    write_text(os.path.join(HERE, "broken.fnt"), BROKEN, "\n")


if __name__ == "__main__":
    main()
