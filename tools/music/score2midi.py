#!/usr/bin/env python3
"""Writes a music score (assets/sounds/music/NAME.py, a compose() returning a score.Piece) as a
MIDI file and tells what it is:

  score2midi.py SCORE.py OUT.mid      prints "samples N bars B repeated R" on standard output,
                                      N the loop's length in samples at 44.1 kHz (whole bars), R
                                      how many bars nearly repeat another (score.Piece.repeated_bars)
  score2midi.py --sections SCORE.py   the sections, one a line: name, first bar, bars
"""

import os
import runpy
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def load(path):
    names = runpy.run_path(path, run_name="score_" + os.path.basename(path)[:-3])
    return names["compose"]()


def main(argv):
    if len(argv) == 3 and argv[1] == "--sections":
        for name, first, bars in load(argv[2]).sections:
            print(name, first, bars)
        return
    if len(argv) != 3:
        sys.exit(__doc__.strip())
    piece = load(argv[1])
    piece.song.write(argv[2])
    print("samples %d bars %d repeated %d" % (piece.samples(), piece.bars, len(piece.repeated_bars())))


if __name__ == "__main__":
    main(sys.argv)
