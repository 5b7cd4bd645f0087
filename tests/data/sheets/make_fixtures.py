#!/usr/bin/env python3
"""Writes the small sprite-sheet fixtures of the drawing tests: tiny PNG textures and property
lists, one good sheet, one sheet per kind of breakage, a resource folder with a half-size copy
under low/, and a small JPEG (made with ImageMagick's convert). Run it from anywhere; it writes
beside itself."""

import os
import shutil
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y from the top."""
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def frame(name, rect, offset="{0,0}", source=None, rotated=False):
    parts = ["\t\t<key>%s</key>\n\t\t<dict>\n" % name,
             "\t\t\t<key>frame</key>\n\t\t\t<string>%s</string>\n" % rect,
             "\t\t\t<key>offset</key>\n\t\t\t<string>%s</string>\n" % offset,
             "\t\t\t<key>rotated</key>\n\t\t\t<%s/>\n" % ("true" if rotated else "false")]
    if source:
        parts.append("\t\t\t<key>sourceSize</key>\n\t\t\t<string>%s</string>\n" % source)
    parts.append("\t\t</dict>\n")
    return "".join(parts)


def plist(path, frames, texture, size, with_frames=True):
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n')
    if with_frames:
        text += "\t<key>frames</key>\n\t<dict>\n" + "".join(frames) + "\t</dict>\n"
    text += ("\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
             "\t\t<key>size</key>\n\t\t<string>%s</string>\n"
             "\t\t<key>textureFileName</key>\n\t\t<string>%s</string>\n\t</dict>\n</dict>\n</plist>\n"
             % (size, texture))
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


RED, GREEN, BLUE, CLEAR = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (0, 0, 0, 0)


def good_pixel(x, y):
    if y < 4 and x < 4:
        return RED
    if y < 4 and x < 8:
        return GREEN
    if y < 2 and 8 <= x < 10:
        return BLUE
    return CLEAR


png("good.png", 16, 8, good_pixel)
# Listed out of order on purpose: the reader sorts by name.
GOOD = [frame("zeta.png", "{{4,0},{4,4}}"),
        frame("alpha.png", "{{0,0},{4,4}}", source="{4,4}"),
        frame("dir/trim.png", "{{8,0},{2,2}}", offset="{1,-1}", source="{6,6}")]
plist("good.plist", GOOD, "good.png", "{16,8}")

with open(os.path.join(HERE, "bad-xml.plist"), "w") as f:
    f.write('<?xml version="1.0"?>\n<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n'
            '\t\t<key>alpha.png</key>\n\t\t<dict>\n\t\t\t<key>frame</key>\n\t\t\t<string>{{0,0},{4,4}}')
plist("no-frames.plist", [], "good.png", "{16,8}", with_frames=False)
plist("bad-rect.plist", [frame("alpha.png", "{{0,0},{4,4}}"), frame("broken.png", "{{0,0},{4}}")],
      "good.png", "{16,8}")
plist("missing-texture.plist", [frame("alpha.png", "{{0,0},{4,4}}")], "nothing-here.png", "{16,8}")
plist("outside.plist", [frame("alpha.png", "{{0,0},{4,4}}"), frame("far.png", "{{12,4},{8,8}}")],
      "good.png", "{16,8}")
plist("rotated.plist", [frame("alpha.png", "{{0,0},{4,4}}", rotated=True)], "good.png", "{16,8}")

# A resource folder whose low/ copy has only the picture: the sheet's texture must come from
# wherever the search paths find it.
png("res/plist/mini.png", 8, 8, lambda x, y: (255, 255, 0, 255))
png("res/low/plist/mini.png", 4, 4, lambda x, y: (0, 255, 255, 255))
plist("res/plist/mini.plist", [frame("m.png", "{{0,0},{4,4}}")], "mini.png", "{8,8}")

# The ground pictures are JPEGs: a 6 x 3 one in plain red.
if shutil.which("convert"):
    subprocess.run(["convert", "-size", "6x3", "xc:#ff0000", "-quality", "95",
                    os.path.join(HERE, "red.jpg")], check=True)
