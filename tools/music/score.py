"""What the game's music scores are written with: note names, chords, phrases in a short text form,
drum rows, swells, and the song's sections laid end to end.

A score (assets/sounds/music/NAME.py) defines compose() returning a Piece. Times are in beats
(quarter notes) from the start of the piece; a section gives its own start so that parts are
written bar by bar within it.
"""

from fractions import Fraction

from midi import DRUM_CHANNEL, Song

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "dim": (0, 3, 6), "sus4": (0, 5, 7), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "add9": (0, 4, 7, 14),
}

# General MIDI percussion (channel 10)
KICK, SIDE_STICK, SNARE, CLAP, FLOOR_TOM, HAT, LOW_TOM, HIGH_TOM = 35, 37, 38, 39, 41, 42, 45, 50
CRASH, RIDE, CHINA, SPLASH, CRASH2, TRIANGLE = 49, 51, 52, 55, 57, 81


def pitch(name):
    """'C4' is 60, 'F#3' 54, 'Bb2' 46."""
    letter, rest = name[0], name[1:]
    if letter not in _STEPS:
        raise ValueError("bad note %r" % name)
    semi = _STEPS[letter]
    while rest and rest[0] in "#b":
        semi += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ValueError("bad note %r" % name) from None
    return 12 * (octave + 1) + semi


def chord(symbol):
    """The pitch classes of 'Dm', 'Bb', 'A7', 'C#dim'..., root first."""
    i = 1
    while i < len(symbol) and symbol[i] in "#b":
        i += 1
    quality = symbol[i:]
    if quality not in _QUALITIES:
        raise ValueError("bad chord %r" % symbol)
    r = pitch(symbol[:i] + "0") % 12
    return [(r + step) % 12 for step in _QUALITIES[quality]]


def below_or_at(pc, top):
    """The highest pitch of pitch class pc at or below top."""
    return top - ((top - pc) % 12)


def above_or_at(pc, low):
    return low + ((pc - low) % 12)


def voicing(symbol, low, count):
    """`count` chord tones stacked upwards from the first one at or above `low`."""
    pcs = chord(symbol)
    out, p = [], low
    i = 0
    while len(out) < count:
        p = above_or_at(pcs[i % len(pcs)], p if not out else out[-1] + 1)
        out.append(p)
        i += 1
    return out


def bass_of(symbol, low):
    return above_or_at(chord(symbol)[0], low)


class Part:
    """One instrument of the piece (a MIDI track), with a loudness scale for its velocities."""

    def __init__(self, track, level=1.0):
        self.track, self.level = track, level

    def _velocity(self, v):
        return max(1, min(127, int(round(v * self.level))))

    def note(self, beat, length, p, velocity):
        self.track.note(beat, length, p, self._velocity(velocity))

    def notes(self, beat, length, pitches, velocity):
        for p in pitches:
            self.note(beat, length, p, velocity)

    def phrase(self, beat, text, velocity=90, transpose=0, legato=0.92):
        """Notes in turn: 'D4:1.5 A4:0.5 F4,A4:1 r:1 | G4:2@1.15'. Lengths in beats; a chord joins
        notes with commas, r is a rest, @F scales that note's velocity, | is a bar line (not
        checked). Returns the end beat."""
        at = Fraction(beat)
        for token in text.split():
            if token == "|":   # a bar line, for the reader
                continue
            scale = 1.0
            if "@" in token:
                token, s = token.split("@")
                scale = float(s)
            names, length = token.split(":")
            length = Fraction(length)
            if names != "r":
                for name in names.split(","):
                    self.note(at, length * Fraction(legato).limit_denominator(100), pitch(name) + transpose,
                              velocity * scale)
            at += length
        return at

    def swell(self, beat, beats, start, end, steps_per_beat=2):
        """Expression (controller 11) moving evenly from start to end over `beats`."""
        n = max(1, int(beats * steps_per_beat))
        for k in range(n + 1):
            self.track.expression(Fraction(beat) + Fraction(beats) * k / n, start + (end - start) * k / n)

    def hold(self, beat, value):
        self.track.expression(beat, value)


def halves(chords, beats_per_bar=4):
    """(beat within the section, chord) of a section written two chords a bar."""
    for i, c in enumerate(chords):
        yield Fraction(i * beats_per_bar, 2), c


def sustain(part, start, chords, velocity, low, count=4, beats_per_bar=4):
    """Each half-bar's chord held, `count` notes stacked from `low`."""
    for at, c in halves(chords, beats_per_bar):
        part.notes(start + at, Fraction(beats_per_bar, 2) * Fraction(97, 100), voicing(c, low, count), velocity)


class Drums(Part):
    """The percussion channel; rows of sixteenths: X accent, x hit, o ghost, . nothing."""

    WEIGHT = {"X": 1.0, "x": 0.75, "o": 0.42}

    def row(self, beat, pattern, note, velocity=100, step=Fraction(1, 4), length=Fraction(1, 8)):
        pattern = pattern.replace(" ", "")
        for i, c in enumerate(pattern):
            if c in self.WEIGHT:
                self.note(Fraction(beat) + i * step, length, note, velocity * self.WEIGHT[c])
        return Fraction(beat) + len(pattern) * step

    def roll(self, beat, beats, note, start, end, per_beat=8):
        """A roll rising (or falling) from velocity start to end."""
        n = int(beats * per_beat)
        for k in range(n):
            self.note(Fraction(beat) + Fraction(k, per_beat), Fraction(1, per_beat * 2), note,
                      start + (end - start) * k / max(1, n - 1))


class Piece:
    def __init__(self, tempo, beats_per_bar=4, rate=44100):
        self.song = Song(tempo, beats_per_bar)
        self.bpb = beats_per_bar
        self.rate = rate
        self.sections = []   # (name, first bar, bars)
        self.parts = []
        self.bars = 0
        self._channel = 0
        samples = Fraction(rate * 60 * beats_per_bar) / Fraction(tempo)
        if samples.denominator != 1:
            raise ValueError("a bar at %s beats a minute is no whole number of samples" % tempo)
        self.bar_samples = int(samples)

    def part(self, name, program, volume=100, pan=64, reverb=50, chorus=0, level=1.0):
        if self._channel == DRUM_CHANNEL:
            self._channel += 1
        if self._channel > 15:
            raise ValueError("more than 15 instruments")
        t = self.song.track(name, self._channel, program, volume, pan, reverb, chorus)
        self._channel += 1
        self.parts.append(Part(t, level))
        return self.parts[-1]

    def drums(self, volume=100, pan=64, reverb=40, level=1.0):
        self.parts.append(Drums(self.song.track("drums", DRUM_CHANNEL, 0, volume, pan, reverb), level))
        return self.parts[-1]

    def loudness(self, beat, bars, start, end=None):
        """Every part's expression held at `start` from `beat`, or swelling to `end` over `bars`."""
        for p in self.parts:
            if end is None:
                p.hold(beat, start)
            else:
                p.swell(beat, bars * self.bpb, start, end)

    def section(self, name, bars):
        """Appends a section; returns the beat it starts on."""
        self.sections.append((name, self.bars, bars))
        start = self.bars * self.bpb
        self.bars += bars
        return start

    def samples(self):
        return self.bars * self.bar_samples

    def bar_events(self):
        """Per bar, the set of (track, onset within the bar in ticks, pitch) of its note-ons."""
        from midi import TICKS_PER_BEAT
        per_bar = self.bpb * TICKS_PER_BEAT
        bars = [set() for _ in range(self.bars)]
        for ti, t in enumerate(self.song.tracks):
            for tick, order, message in t.events:
                if order == 2 and tick < self.bars * per_bar:
                    bars[tick // per_bar].add((ti, tick % per_bar, message[1]))
        return bars

    def repeated_bars(self, alike=0.85):
        """Bars that nearly repeat another bar of the piece: at least `alike` of their notes (by
        instrument, place in the bar and pitch) are shared (Jaccard), silent bars aside."""
        bars = self.bar_events()
        repeated = []
        for i, a in enumerate(bars):
            if not a:
                continue
            for j, b in enumerate(bars):
                if i != j and b and len(a & b) / len(a | b) >= alike:
                    repeated.append(i)
                    break
        return repeated
