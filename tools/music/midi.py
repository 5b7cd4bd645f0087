"""A small Standard MIDI File writer (format 1), enough for the game's scores and effect hits.

A Song has a tempo, a meter and tracks; a track has one channel, a General MIDI program and a list
of events in ticks. Times are given in beats (quarter notes) as floats or fractions and rounded to
ticks once, when the file is written, so the same score always gives the same bytes.
"""

import struct
from fractions import Fraction

TICKS_PER_BEAT = 480
DRUM_CHANNEL = 9


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


def _ticks(beats):
    return int(round(Fraction(beats).limit_denominator(1 << 16) * TICKS_PER_BEAT))


class Track:
    def __init__(self, name, channel, program=0, volume=100, pan=64, reverb=40, chorus=0):
        if not 0 <= channel <= 15:
            raise ValueError("channel %d is not 0..15" % channel)
        self.name, self.channel, self.program = name, channel, program
        self.events = []   # (tick, order, bytes): order puts note-offs before note-ons at one tick
        self.control(0, 7, volume)
        self.control(0, 10, pan)
        self.control(0, 91, reverb)
        self.control(0, 93, chorus)
        if channel != DRUM_CHANNEL:
            self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def _check(self, value, what):
        if not 0 <= value <= 127:
            raise ValueError("%s: %s %r is not 0..127" % (self.name, what, value))

    def control(self, beat, number, value):
        value = int(round(value))
        self._check(value, "controller value")
        self.events.append((_ticks(beat), 1, bytes([0xB0 | self.channel, number, value])))

    def note(self, beat, length, pitch, velocity):
        """A note of `length` beats; velocity 1..127."""
        velocity = int(round(velocity))
        self._check(pitch, "pitch")
        self._check(velocity, "velocity")
        if velocity == 0 or length <= 0:
            raise ValueError("%s: a note needs a length and a velocity" % self.name)
        start, end = _ticks(beat), _ticks(beat + length)
        end = max(end, start + 1)
        self.events.append((start, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((end, 0, bytes([0x80 | self.channel, pitch, 0])))

    def expression(self, beat, value):
        """Controller 11 (expression): the swell within a track's volume."""
        self.control(beat, 11, value)

    def chunk(self):
        data = bytearray()
        name = self.name.encode("ascii")
        data += _vlq(0) + bytes([0xFF, 0x03, len(name)]) + name
        now = 0
        for tick, _, message in sorted(self.events, key=lambda e: (e[0], e[1], e[2])):
            data += _vlq(tick - now) + message
            now = tick
        data += _vlq(0) + bytes([0xFF, 0x2F, 0])
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


class Song:
    def __init__(self, tempo, beats_per_bar=4):
        self.tempo, self.beats_per_bar = tempo, beats_per_bar
        self.tracks = []

    def track(self, *args, **kwargs):
        t = Track(*args, **kwargs)
        self.tracks.append(t)
        return t

    def seconds(self, beats):
        return Fraction(beats) * 60 / Fraction(self.tempo)

    def write(self, path):
        micros = 60_000_000 / Fraction(self.tempo)
        if micros.denominator != 1:
            raise ValueError("tempo %s gives no whole number of microseconds a beat" % self.tempo)
        head = bytearray()
        head += _vlq(0) + bytes([0xFF, 0x51, 3]) + int(micros).to_bytes(3, "big")
        head += _vlq(0) + bytes([0xFF, 0x58, 4, self.beats_per_bar, 2, 24, 8])
        head += _vlq(0) + bytes([0xFF, 0x2F, 0])
        chunks = [b"MTrk" + struct.pack(">I", len(head)) + bytes(head)] + [t.chunk() for t in self.tracks]
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_BEAT))
            for c in chunks:
                f.write(c)
