"""track0: the menu and level map track. F major, calm, 80 beats a minute, 48 bars (2:24).

  A   8  morning: the tune on the flute over a harp and soft strings
  A2  8  the tune ornamented on the oboe, a clarinet line under it, plucked basses, horns
  B   8  the cellos' song in D minor, horns holding, celesta, the timpani stirring
  C   8  the hills: the broad theme on the violins with horns and choir, the fullest part
  D   8  night: celesta and harp, a flute far off, strings barely there, a triangle
  A3  8  home: the tune on violins and flute, the clarinet again, settling on C7 back into A
"""

from fractions import Fraction

from score import CRASH2, KICK, TRIANGLE, Piece, bass_of, halves, sustain, voicing

BAR = 4

CHORDS = {
    "A": ["F", "F", "Bb", "F", "Dm", "Bb", "C", "C7", "F", "Am", "Bb", "Gm", "F", "C", "F", "C7"],
    "A2": ["F", "F", "Bb", "F", "Dm", "Bb", "C", "C7", "F", "Am", "Bb", "Gm", "F", "C", "F", "A7"],
    "B": ["Dm", "Dm", "Gm", "Gm", "Bb", "C", "F", "A7", "Dm", "Dm", "Gm", "Bb", "Gm", "A", "Dm", "C7"],
    "C": ["F", "F", "Bb", "Bb", "Gm", "C", "F", "F", "Dm", "Bb", "F", "C", "Bb", "C", "F", "F"],
    "D": ["Bb", "Bb", "F", "F", "Gm", "Gm", "C", "C", "Bb", "Gm", "Am", "Dm", "Gm", "Bb", "C", "C7"],
    "A3": ["F", "F", "Bb", "F", "Dm", "Bb", "C", "C7", "F", "Am", "Bb", "Gm", "F", "C", "C7", "C7"],
}

TUNE = """C5:1.5 A4:0.5 F4:1 A4:1 | Bb4:1.5 D5:0.5 C5:1 A4:1 | A4:1 F4:1 D5:1.5 C5:0.5 | Bb4:1 A4:1 G4:2 |
          C5:1.5 A4:0.5 F5:1 E5:1 | D5:1.5 C5:0.5 Bb4:1 D5:1 | C5:1 A4:1 G4:1 E4:1 | F4:3 r:1"""
TUNE_HOME = TUNE.rsplit("|", 1)[0] + "| G4:2 E4:1 C4:1"
ORNATE = """C5:1 D5:0.5 C5:0.5 A4:1 F4:0.5 A4:0.5 | Bb4:1 C5:0.5 D5:0.5 F5:1 C5:1 |
            A4:0.5 Bb4:0.5 A4:0.5 F4:0.5 D5:1 C5:1 | Bb4:0.5 A4:0.5 G4:0.5 A4:0.5 G4:2 |
            C5:1 A4:0.5 C5:0.5 F5:1.5 E5:0.5 | D5:1 E5:0.5 F5:0.5 G5:1 F5:0.5 D5:0.5 |
            C5:1 Bb4:0.5 A4:0.5 G4:1 E5:1 | F5:2 E5:1 C#5:1"""
UNDER = """A4:4 | F4:2 A4:2 | F4:2 D4:2 | E4:2 Bb4:2 | A4:2 C5:2 | Bb4:2 G4:2 | A4:2 G4:2 | A4:2 G4:2"""
CELLO_SONG = """D3:1.5 E3:0.5 F3:1 A3:1 | G3:2 Bb3:1 A3:1 | F3:1 G3:1 A3:1 C4:1 | A3:3 r:1 |
                D4:1.5 C4:0.5 Bb3:1 A3:1 | G3:1.5 A3:0.5 Bb3:1 D4:1 | Bb3:1 A3:1 E4:1 C#4:1 | D4:2 C4:2"""
BROAD = """F5:2 C5:1 A4:1 | Bb4:1.5 C5:0.5 D5:2 | G5:2 F5:1 E5:1 | F5:3 C5:1 |
           D5:1.5 E5:0.5 F5:1 D5:1 | C5:1.5 Bb4:0.5 A4:1 C5:1 | Bb4:1 D5:1 G5:1.5 E5:0.5 | F5:4"""
HORN_LINE = """A3:2 F3:2 | D4:2 F4:2 | Bb3:2 G3:2 | A3:4 | F3:2 D4:2 | F4:2 G4:2 | F4:2 E4:2 | F4:4"""
NIGHT_FLUTE = """r:4 | r:2 C5:1 D5:1 | F5:3 r:1 | r:4 | r:4 | r:2 Bb4:1 A4:1 | G4:4 | r:4"""



def compose():
    piece = Piece(80)
    flute = piece.part("flute", 73, volume=96, pan=78, reverb=70)
    oboe = piece.part("oboe", 68, volume=92, pan=70, reverb=65)
    clar = piece.part("clarinet", 71, volume=88, pan=56, reverb=65)
    horns = piece.part("horns", 60, volume=92, pan=50, reverb=75, level=0.9)
    violins = piece.part("violins", 48, volume=100, pan=34, reverb=75)
    pad = piece.part("strings", 49, volume=84, pan=48, reverb=80, level=0.85)
    cellos = piece.part("cellos", 42, volume=100, pan=60, reverb=65)
    basses = piece.part("basses", 43, volume=92, pan=70, reverb=55, level=0.9)
    pizz = piece.part("pizzicato", 45, volume=90, pan=80, reverb=60)
    harp = piece.part("harp", 46, volume=96, pan=24, reverb=70)
    celesta = piece.part("celesta", 8, volume=84, pan=100, reverb=80, level=0.85)
    timp = piece.part("timpani", 47, volume=96, pan=64, reverb=70)
    choir = piece.part("choir", 52, volume=80, pan=64, reverb=85, level=0.8)
    drums = piece.drums(volume=80, reverb=70)


    def line(part, start, text, vel, transpose=0, legato=0.95):
        part.phrase(start, text, vel, transpose, legato)


    def roots(part, start, section, vel, low, length=Fraction(BAR, 2)):
        for at, c in halves(CHORDS[section]):
            part.note(start + at, length * Fraction(96, 100), bass_of(c, low), vel)

    def harp_waves(start, section, vel, figure, falls_from=None):
        # from the half-bar `falls_from` on, the figure runs downwards
        for i, (at, c) in enumerate(halves(CHORDS[section])):
            tones = voicing(c, 48, 7)
            if figure == "eighths":      # up and back, eighths
                order, step = [0, 2, 4, 3], Fraction(1, 2)
            elif figure == "sixteenths":  # up through two octaves
                order, step = [0, 1, 2, 3, 4, 5, 6, 5], Fraction(1, 4)
            else:                         # quarters, rising slowly
                order, step = [1, 3], Fraction(1)
            if falls_from is not None and i >= falls_from:
                order = [len(tones) - 1 - idx for idx in order]
            for k, idx in enumerate(order):
                harp.note(start + at + k * step, step * 2, tones[idx], vel * (1.1 if k == 0 else 0.9))

    # ----------------------------------------------------------------- A: morning
    s = piece.section("A", 8)
    piece.loudness(s, 8, 86)
    line(flute, s, TUNE, 88)
    harp_waves(s, "A", 70, "eighths")
    sustain(pad, s, CHORDS["A"], 62, 53, 3)
    roots(cellos, s, "A", 64, 36)

    # ----------------------------------------------------------------- A2: the oboe
    s = piece.section("A2", 8)
    piece.loudness(s, 8, 92)
    line(oboe, s, ORNATE, 90)
    line(clar, s, UNDER, 70, transpose=-12, legato=0.98)
    harp_waves(s, "A2", 66, "sixteenths")
    for at, c in halves(CHORDS["A2"]):
        root = bass_of(c, 36)
        pizz.note(s + at, 0.5, root, 78)
        pizz.note(s + at + 1, 0.5, voicing(c, root, 3)[2], 64)
    sustain(horns, s, CHORDS["A2"], 58, 53, 3)
    roots(basses, s, "A2", 60, 28, Fraction(BAR, 2))

    # ----------------------------------------------------------------- B: the cellos in D minor
    s = piece.section("B", 8)
    piece.loudness(s, 8, 80, 98)
    line(cellos, s, CELLO_SONG, 96, legato=0.98)
    sustain(horns, s, CHORDS["B"], 60, 50, 3)
    sustain(pad, s, CHORDS["B"], 58, 57, 4)
    roots(basses, s, "B", 66, 26, Fraction(BAR, 2))
    for bar, text in ((1, "r:2 A6:1 F6:1"), (3, "r:2 C#6:1 E6:1"), (5, "r:2 D6:1 Bb5:1"), (7, "r:2 A5:1 C#6:1")):
        line(celesta, s + bar * BAR, text, 60)
    for bar in (3, 7):
        for k in range(16):
            timp.note(s + bar * BAR + Fraction(k, 4), Fraction(1, 8), 45 if bar == 7 else 38, 36 + 3 * k)

    # ----------------------------------------------------------------- C: the hills
    s = piece.section("C", 8)
    piece.loudness(s, 8, 116)
    line(violins, s, BROAD, 104, legato=0.98)
    line(violins, s, BROAD, 84, transpose=-12, legato=0.98)
    line(horns, s, HORN_LINE, 92, legato=0.98)
    sustain(choir, s, CHORDS["C"], 70, 55, 3)
    sustain(pad, s, CHORDS["C"], 66, 48, 4)
    harp_waves(s, "C", 72, "sixteenths", falls_from=8)
    roots(cellos, s, "C", 84, 36, Fraction(1))
    roots(basses, s, "C", 84, 29)
    for i, (at, c) in enumerate(halves(CHORDS["C"])):
        if i % 2 == 0:
            timp.note(s + at, 1.5, 41 if c in ("F", "Dm", "Bb") else 36, 84)
    drums.roll(s - 2, 2, CRASH2, 20, 70, per_beat=8)
    drums.note(s, 4, CRASH2, 84)
    drums.note(s + 4 * BAR, 4, CRASH2, 76)
    for bar in range(8):
        drums.note(s + bar * BAR, 1, KICK, 54)

    # ----------------------------------------------------------------- D: night
    s = piece.section("D", 8)
    piece.loudness(s, 8, 104)
    # a music box that never turns the same way twice: each half-bar its own order of the chord
    figures = [[0, 2, 4, 3], [4, 2, 3, 1], [1, 3, 4, 2], [2, 4, 3, 0], [0, 1, 3, 4], [3, 2, 0, 1], [4, 3, 1, 2], [1, 2, 4, 3]]
    for i, (at, c) in enumerate(halves(CHORDS["D"])):
        tones = voicing(c, 72 if i < 8 else 67, 5)
        for k, idx in enumerate(figures[i % len(figures)]):
            celesta.note(s + at + k * Fraction(1, 2), Fraction(1, 2), tones[idx], 62 + 8 * (k == 0))
    harp_waves(s, "D", 66, "quarters")
    sustain(pad, s, CHORDS["D"], 50, 53, 3)
    line(flute, s, NIGHT_FLUTE, 66)
    for bar in (1, 5):
        drums.note(s + bar * BAR + 2, 1, TRIANGLE, 50)
    roots(basses, s, "D", 48, 29, Fraction(BAR, 2))

    # ----------------------------------------------------------------- A3: home
    s = piece.section("A3", 8)
    piece.loudness(s, 8, 98, 86)
    line(violins, s, TUNE_HOME, 94, legato=0.98)
    line(flute, s, TUNE_HOME, 70, transpose=12)
    line(clar, s, UNDER.rsplit("|", 1)[0] + "| G4:2 E4:2", 72, transpose=-12, legato=0.98)
    harp_waves(s, "A3", 66, "eighths")
    sustain(horns, s + 4 * BAR, CHORDS["A3"], 56, 53, 3)
    roots(cellos, s, "A3", 72, 36, Fraction(1))
    roots(basses, s, "A3", 62, 29)
    timp.note(s + 7 * BAR, 2, 36, 56)
    return piece
