#!/usr/bin/env python3
"""Writes a short MIDI file of General MIDI notes, for the sound effects that take instruments or
percussion from the soundfont.

  hits.py OUT.mid TEMPO EVENT...

Each EVENT is PROGRAM:NOTE:VELOCITY:START:LENGTH, with START and LENGTH in beats at TEMPO; PROGRAM
is a General MIDI program (0..127) or "drum" for the percussion channel, NOTE a MIDI note number.
Events of one program share a channel (at most 15 programs besides the drums).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from midi import DRUM_CHANNEL, Song  # noqa: E402


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.strip())
    out, tempo, events = argv[1], int(argv[2]), argv[3:]
    song = Song(tempo)
    tracks = {}
    for event in events:
        try:
            program, note, velocity, start, length = event.split(":")
            note, velocity, start, length = int(note), int(velocity), float(start), float(length)
        except ValueError:
            sys.exit("hits.py: bad event %r (want PROGRAM:NOTE:VELOCITY:START:LENGTH)" % event)
        if program not in tracks:
            if program == "drum":
                tracks[program] = song.track("drums", DRUM_CHANNEL, reverb=0)
            else:
                channel = len([p for p in tracks if p != "drum"])
                channel += channel >= DRUM_CHANNEL
                if channel > 15:
                    sys.exit("hits.py: too many programs")
                tracks[program] = song.track("p" + program, channel, int(program), reverb=0)
        tracks[program].note(start, length, note, velocity)
    song.write(out)


if __name__ == "__main__":
    main(sys.argv)
