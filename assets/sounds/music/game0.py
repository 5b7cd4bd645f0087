"""game0: the battle track. D minor, a march at 120 beats a minute, 64 bars (2:08).

  I   4  drums and timpani call the band in, the horns sound the fifth
  A   8  the march tune on trumpets over marching strings, snare and bass drum
  A2  8  the tune on horns, the trumpets' fanfare answering above, new chords under it
  B   8  the second theme in F major, a chorale of horns and trombones, drums on the rim
  C   8  the quiet middle: bassoon and pizzicato, a piccolo far off, then a long build on a snare roll
  D   8  the tune's head through B flat, C and D major, strings running in sixteenths
  A3  8  the tune in full: trumpets, piccolo and glockenspiel, the horns' counter-line, cymbals
  E   8  a broad theme in D major on horns, trumpet triplets over it
  T   4  the turn: trombones step down to A, timpani and snare roll back into the start
"""

from fractions import Fraction

from score import (CRASH, CRASH2, FLOOR_TOM, KICK, SIDE_STICK, SNARE, Piece, bass_of, chord,
                   halves, sustain, voicing)

BAR = 4

# Each section's chords, two a bar (a half-bar each).
CHORDS = {
    "A": ["Dm", "Dm", "F", "Gm", "Bb", "Gm", "A", "A7", "Dm", "Bb", "F", "Dm", "Gm", "C", "A7", "Dm"],
    "A2": ["Dm", "Bb", "F", "C", "Bb", "Gm", "A", "A7", "Dm", "Gm", "F", "F", "Gm", "C", "A7", "Dm"],
    "B": ["F", "F", "F", "C", "Bb", "Gm", "C", "C7", "Bb", "Gm", "F", "C", "Dm", "Bb", "C", "C7"],
    "C": ["Dm", "Dm", "Bb", "Bb", "Gm", "Gm", "A", "A", "Dm", "Dm", "Bb", "C", "Gm", "A", "A", "A7"],
    "D": ["Bb", "Bb", "Bb", "Eb", "C", "C", "C", "F", "D", "D", "D7", "Gm", "A", "Bb", "A", "A7"],
    "A3": ["Dm", "Dm", "F", "Gm", "Bb", "Gm", "A", "A7", "Dm", "Bb", "F", "A7", "Gm", "C", "A7", "Dm"],
    "E": ["D", "D", "D", "Bm", "G", "D", "A", "A", "Em", "Em", "E7", "A", "G", "Em", "D", "A7"],
}

TUNE = """D4:1.5 A4:0.5 A4:1 F4:0.75 G4:0.25 | A4:1.5 Bb4:0.5 A4:1 G4:1 |
          F4:0.75 G4:0.25 A4:0.75 F4:0.25 D4:1 E4:1 | F4:1 E4:0.5 D4:0.5 C#4:2 |
          D4:1.5 A4:0.5 D5:1 C5:0.75 Bb4:0.25 | A4:1.5 G4:0.5 F4:1 A4:1 |
          Bb4:0.75 A4:0.25 G4:0.75 F4:0.25 E4:1 G4:1 | F4:1 E4:1 D4:2"""
# The tune's last bars the second time round: up to the top D instead of down.
TUNE_END_HIGH = """D4:1.5 A4:0.5 D5:1 C5:0.75 Bb4:0.25 | A4:1.5 G4:0.5 F4:1 A4:1 |
                   Bb4:0.75 C5:0.25 D5:0.75 Bb4:0.25 A4:1 E5:1 | D5:1 C#5:1 D5:2"""
FANFARE = """r:2 A4:0.5 A4:0.25 A4:0.25 D5:1 | C5:2 r:1 C5:0.5 D5:0.5 | D5:1.5 C5:0.5 Bb4:2 |
             A4:0.5 A4:0.25 A4:0.25 A4:1 E5:2 | F5:2 r:0.5 F5:0.5 E5:0.5 D5:0.5 | C5:2 A4:2 |
             Bb4:1 D5:1 C5:1 E5:1 | E5:1 C#5:1 D5:2"""
CHORALE = """C4:2 F4:1 G4:1 | A4:3 G4:1 | F4:1 G4:1 A4:1 Bb4:1 | C5:4 |
             D5:2 C5:1 Bb4:1 | A4:2 G4:2 | F4:1 A4:1 G4:1.5 F4:0.5 | E4:2 C4:2"""
FAR_OFF = """A5:1 D6:1 C6:0.5 Bb5:0.5 A5:1 | F5:3 r:1 | G5:1 Bb5:1 A5:0.5 G5:0.5 F5:1 | E5:3 r:1"""
BUILD = """D4:4 | F4:4 | G4:3 Bb4:1 | A4:2 C#5:2"""
JOURNEY = """Bb3:1.5 F4:0.5 F4:1 D4:0.75 Eb4:0.25 | F4:1.5 G4:0.5 F4:1 Eb4:1 |
             C4:1.5 G4:0.5 G4:1 E4:0.75 F4:0.25 | G4:1.5 A4:0.5 G4:1 F4:1 |
             D4:1.5 A4:0.5 A4:1 F#4:0.75 G4:0.25 | A4:1.5 B4:0.5 C5:1 D5:1 |
             E5:1 D5:0.5 C#5:0.5 D5:1 Bb4:1 | A4:1 G4:0.5 F4:0.5 E4:2"""
HEROIC = """A3:1 D4:1 F#4:1.5 E4:0.5 | D4:1 A4:2 F#4:1 | G4:1.5 F#4:0.5 E4:1 D4:1 | E4:3 A3:1 |
            B3:1 E4:1 G4:1.5 F#4:0.5 | E4:1 B4:2 A4:1 | G4:1 F#4:1 E4:1 G4:1 | F#4:2 E4:2"""

SNARE_ROWS = {
    "march": ["X..xX.x.X..xX.x.", "X.xxX.x.X..xX...", "X..xX.x.X.xxX.xx", "X.x.X.x.XxXxXXXX",
              "X..xX.xxX..xX.x.", "X.xxX.x.X.xxX...", "X..xX.x.XxxxX.x.", "XxxxX.x.XxxXxxxX"],
    "rim": ["x...x...x...x.x.", "x...x..xx...x...", "x...x...x.x.x...", "x..xx...x...xxxx"],
    "ghost": ["o..o....o..o....", "o..o..o.o..o....", "o..o....o..oo.o.", "o.o.o..oo.o.o.oo"],
    "drive": ["X.xxX.xxX.xxX.xx", "X.xxX.x.X.xxXxxx", "XxxxX.xxX.xxX.x.", "X.xxXxxxX.xxXXXX"],
}
KICK_ROWS = {"two": "X.......X.......", "push": "X.......X.....x.", "four": "X...X...X...X...",
             "gallop": "X..xX...X..xX..."}



def timp_pitch(symbol):
    """Two drums tuned to D and A, a third to the chord's root below them when neither fits."""
    pcs = chord(symbol)
    if 2 in pcs and pcs[0] in (2, 10, 7):
        return 38
    if 9 in pcs:
        return 45
    return bass_of(symbol, 36)


def compose():
    piece = Piece(120)
    tpt = piece.part("trumpets", 56, volume=100, pan=76, reverb=45, level=0.95)
    hrn = piece.part("horns", 60, volume=110, pan=48, reverb=60)
    tbn = piece.part("trombones", 57, volume=100, pan=84, reverb=50, level=0.9)
    tuba = piece.part("tuba", 58, volume=100, pan=64, reverb=40, level=0.9)
    strings = piece.part("strings", 48, volume=92, pan=36, reverb=60, level=0.9)
    cellos = piece.part("cellos", 42, volume=96, pan=56, reverb=50)
    timp = piece.part("timpani", 47, volume=112, pan=64, reverb=55)
    picc = piece.part("piccolo", 72, volume=84, pan=90, reverb=60, level=0.85)
    pizz = piece.part("pizzicato", 45, volume=96, pan=40, reverb=50)
    bsn = piece.part("bassoon", 70, volume=100, pan=72, reverb=50)
    glock = piece.part("glockenspiel", 9, volume=80, pan=96, reverb=60, level=0.8)
    trem = piece.part("tremolo", 44, volume=90, pan=30, reverb=65)
    drums = piece.drums(volume=108, reverb=35)


    def line(part, start, text, vel, transpose=0, legato=0.92):
        part.phrase(start, text, vel, transpose, legato)

    def snare(start, style, order, vel):
        rows = SNARE_ROWS[style]
        for bar, k in enumerate(order):
            drums.row(start + bar * BAR, rows[k], SNARE if style != "rim" else SIDE_STICK, vel)

    def kick(start, bars, style, vel):
        for bar in range(bars):
            drums.row(start + bar * BAR, KICK_ROWS[style], KICK, vel)

    def march_strings(part, start, section, vel, low):
        # root, fifth, octave, fifth in eighths, a half-bar a chord
        for at, c in halves(CHORDS[section]):
            root = bass_of(c, low)
            fifth = voicing(c, root, 3)[2]
            for k, p in enumerate([root, fifth, root + 12, fifth]):
                part.note(start + at + Fraction(k, 2), Fraction(1, 2) * Fraction(9, 10), p, vel * (1.1 if k == 0 else 0.9))

    def runs(part, start, section, vel, low, down_every=2):
        # sixteenths up (or down) through the chord, a half-bar a chord
        for i, (at, c) in enumerate(halves(CHORDS[section])):
            tones = voicing(c, low, 8)
            if i % down_every == down_every - 1:
                tones = tones[::-1]
            for k, p in enumerate(tones):
                part.note(start + at + Fraction(k, 4), Fraction(1, 4), p, vel * (1.1 if k % 4 == 0 else 0.85))

    def stabs(part, start, section, vel, low, rhythm):
        for at, c in halves(CHORDS[section]):
            for off, length in rhythm:
                part.notes(start + at + off, length, voicing(c, low, 3), vel)


    def bass(part, start, section, vel, low, walk=False):
        cs = CHORDS[section]
        for i, (at, c) in enumerate(halves(CHORDS[section])):
            root = bass_of(c, low)
            part.note(start + at, 1.0 if walk else 1.8, root, vel)
            if walk:
                nxt = bass_of(cs[(i + 1) % len(cs)], low)
                step = 1 if nxt > root else -1
                part.note(start + at + 1, 0.9, nxt - step * (2 if abs(nxt - root) > 2 else 1), vel * 0.85)

    def timpani(start, section, vel, pattern):
        for i, (at, c) in enumerate(halves(CHORDS[section])):
            for off, length, scale in pattern[i % len(pattern)]:
                timp.note(start + at + off, length, timp_pitch(c), vel * scale)

    # ----------------------------------------------------------------- I: the call (4 bars)
    s = piece.section("I", 4)
    piece.loudness(s, 4, 78, 104)
    for bar in range(4):
        for beat in range(4):
            timp.note(s + bar * BAR + beat, 0.9, 38 if beat % 2 == 0 else 45, 70 + 8 * bar + (12 if beat == 0 else 0))
    drums.row(s, "o...o...o...o.oo", SNARE, 80)
    drums.row(s + BAR, "o..oo...o..oo.oo", SNARE, 90)
    drums.row(s + 2 * BAR, "x..xx.x.x..xx.xx", SNARE, 95)
    drums.roll(s + 3 * BAR, 3, SNARE, 60, 118)
    drums.note(s + 3 * BAR + 3, 0.5, SNARE, 120)
    drums.note(s + 3 * BAR + 3.5, 0.5, FLOOR_TOM, 110)
    trem.notes(s, 4 * BAR * Fraction(98, 100), [50, 57, 62], 70)
    cellos.note(s, 4 * BAR * Fraction(98, 100), 38, 80)
    line(hrn, s + 2 * BAR, "D4,A4:1.5 D4,A4:0.5 D4,A4:2 | F4,A4:1.5 E4,G4:0.5 C#4,E4,A4:2", 96)

    # ----------------------------------------------------------------- A: the tune (8 bars)
    s = piece.section("A", 8)
    piece.loudness(s, 8, 108)
    line(tpt, s, TUNE, 100)
    march_strings(strings, s, "A", 72, 50)
    bass(tuba, s, "A", 88, 33)
    stabs(hrn, s, "A", 62, 53, [(Fraction(1), Fraction(1, 2))])
    snare(s, "march", range(8), 92)
    kick(s, 8, "two", 96)
    timpani(s, "A", 92, [[(0, 0.9, 1.0)], [(0, 0.9, 0.85)]])
    drums.note(s, 2, CRASH, 96)

    # ----------------------------------------------------------------- A2: horns and fanfare
    s = piece.section("A2", 8)
    piece.loudness(s, 8, 112)
    line(hrn, s, TUNE, 104)
    line(tpt, s, FANFARE, 92, legato=0.8)
    runs(strings, s, "A2", 66, 57)
    bass(tuba, s, "A2", 92, 33, walk=True)
    stabs(tbn, s, "A2", 76, 48, [(0, Fraction(3, 4)), (Fraction(3, 2), Fraction(1, 2))])
    march_strings(cellos, s, "A2", 70, 38)
    snare(s, "march", [1, 0, 4, 3, 6, 5, 2, 7], 96)
    kick(s, 8, "push", 100)
    timpani(s, "A2", 96, [[(0, 0.5, 1.0), (1.5, 0.5, 0.7)], [(0, 0.9, 0.9)]])
    for bar in (0, 4):
        drums.note(s + bar * BAR, 2, CRASH, 100)

    # ----------------------------------------------------------------- B: the chorale in F
    s = piece.section("B", 8)
    piece.loudness(s, 8, 86)
    line(hrn, s, CHORALE, 92, legato=0.98)
    line(tbn, s, CHORALE, 70, transpose=-12, legato=0.98)
    sustain(strings, s, CHORDS["B"], 70, 53)
    bass(cellos, s, "B", 78, 36)
    bass(tuba, s, "B", 64, 29)
    snare(s, "rim", [0, 1, 2, 3, 0, 2, 1, 3], 80)
    kick(s, 8, "two", 70)
    timpani(s, "B", 70, [[(0, 1.8, 1.0)], []])
    glock.phrase(s + 3 * BAR, "C6:2 G5:2", 70)
    glock.phrase(s + 7 * BAR, "E6:2 C6:2", 70)

    # ----------------------------------------------------------------- C: the quiet middle, then the build
    s = piece.section("C", 8)
    piece.loudness(s, 4, 84)
    piece.loudness(s + 4 * BAR, 4, 84, 110)
    for i, (at, c) in enumerate(halves(CHORDS["C"])):
        root = bass_of(c, 38)
        fifth, third = voicing(c, root, 3)[2], voicing(c, root, 3)[1]
        figure = [root, fifth, third + 12, fifth] if i % 2 == 0 else [root, third, fifth, third + 12]
        for k, p in enumerate(figure):
            bsn.note(s + at + Fraction(k, 2), Fraction(9, 20), p, 76)
        pizz.notes(s + at, 0.5, voicing(c, 55, 3), 70)
        if i % 2 == 1:
            pizz.note(s + at + 1.5, 0.5, bass_of(c, 43), 60)
    line(picc, s, FAR_OFF, 64, legato=0.95)
    line(hrn, s + 4 * BAR, BUILD, 80, legato=0.99)
    for k, (at, c) in enumerate(list(halves(CHORDS["C"]))[8:]):
        trem.notes(s + at, Fraction(BAR, 2) * Fraction(97, 100), voicing(c, 50, 4), 60 + 6 * k)
    snare(s, "ghost", [0, 1, 2, 3], 70)
    drums.roll(s + 4 * BAR, 16, SNARE, 36, 112, per_beat=6)
    timp.note(s, 1, 38, 60)
    timp.note(s + 2 * BAR, 1, 43, 60)
    for beat in range(4 * BAR, 8 * BAR):
        timp.note(s + beat, 0.5, 45 if beat >= 7 * BAR else 38, 50 + beat * 2)

    # ----------------------------------------------------------------- D: the tune's head through the keys
    s = piece.section("D", 8)
    piece.loudness(s, 8, 112)
    line(tpt, s, JOURNEY, 100)
    line(hrn, s + 2, JOURNEY.rsplit("|", 1)[0], 74, transpose=-12, legato=0.9)
    runs(strings, s, "D", 70, 55, down_every=1)
    bass(tuba, s, "D", 92, 31, walk=True)
    stabs(tbn, s, "D", 82, 50, [(0, Fraction(1, 2)), (Fraction(1, 2), Fraction(1, 4)), (Fraction(3, 4), Fraction(1, 2))])
    march_strings(cellos, s, "D", 76, 38)
    snare(s, "drive", [0, 1, 2, 0, 1, 2, 0, 3], 90)
    kick(s, 8, "gallop", 96)
    timpani(s, "D", 96, [[(0, 0.5, 1.0), (0.5, 0.5, 0.6), (1, 0.9, 0.8)]])
    for bar in (0, 2, 4, 6):
        drums.note(s + bar * BAR, 2, CRASH2 if bar % 4 else CRASH, 92)

    # ----------------------------------------------------------------- A3: the tune in full
    s = piece.section("A3", 8)
    piece.loudness(s, 8, 127)
    tune3 = TUNE.rsplit("|", 4)[0] + " | " + TUNE_END_HIGH
    line(tpt, s, tune3, 112)
    line(picc, s, tune3, 84, transpose=12)
    line(glock, s, tune3, 80, transpose=24, legato=0.5)
    line(hrn, s, FANFARE, 98, transpose=-12)
    runs(strings, s, "A3", 78, 62)
    march_strings(cellos, s, "A3", 84, 38)
    bass(tuba, s, "A3", 104, 33, walk=True)
    stabs(tbn, s, "A3", 90, 50, [(0, Fraction(3, 4)), (Fraction(3, 2), Fraction(1, 4)), (Fraction(7, 4), Fraction(1, 4))])
    snare(s, "march", [4, 1, 6, 3, 0, 5, 2, 7], 104)
    kick(s, 8, "four", 104)
    timpani(s, "A3", 108, [[(0, 0.5, 1.0), (1, 0.5, 0.75)], [(0, 0.5, 0.9), (1.5, 0.5, 0.8)]])
    for bar in range(0, 8, 2):
        drums.note(s + bar * BAR, 2, CRASH if bar % 4 == 0 else CRASH2, 110)

    # ----------------------------------------------------------------- E: the broad theme in D major
    s = piece.section("E", 8)
    piece.loudness(s, 8, 118)
    line(hrn, s, HEROIC, 108, legato=0.97)
    line(tbn, s, HEROIC, 80, transpose=-12, legato=0.97)
    for i, (at, c) in enumerate(halves(CHORDS["E"])):
        if i % 2 == 0:   # a triplet fanfare on each bar's first beat, held on the top note
            top = voicing(c, 65, 4)
            for k in range(3):
                tpt.note(s + at + Fraction(k, 3), Fraction(1, 4), top[1 + k % 2], 88 + 8 * k)
            tpt.note(s + at + 1, Fraction(3, 2), top[3], 96)
    sustain(strings, s, CHORDS["E"], 76, 57, 4)
    runs(cellos, s, "E", 70, 38, down_every=3)
    bass(tuba, s, "E", 96, 33)
    snare(s, "march", [2, 0, 5, 3, 1, 4, 6, 7], 96)
    kick(s, 8, "push", 98)
    timpani(s, "E", 100, [[(0, 1.8, 1.0)], [(0, 0.5, 0.8), (1, 0.5, 0.8)]])
    drums.note(s, 2, CRASH, 104)
    drums.note(s + 4 * BAR, 2, CRASH2, 100)

    # ----------------------------------------------------------------- T: the turn back to the start
    s = piece.section("T", 4)
    piece.loudness(s, 4, 112, 100)
    line(tbn, s, "D4,F4:2 C4,E4:2 | Bb3,D4:2 A3,C#4:2 | A3,C#4,E4:4 | A3,C#4,E4,G4:4", 96, legato=0.97)
    line(tuba, s, "D2:2 C2:2 | Bb1:2 A1:2 | A1:4 | A1:4", 96, legato=0.97)
    line(hrn, s, "F4:2 E4:2 | D4:2 C#4:2 | E4:4 | E4:3 r:1", 90, legato=0.97)
    line(strings, s, "A5:1 G5:1 F5:1 E5:1 | D5:1 C5:1 Bb4:1 A4:1 | A4,C#5,E5:4 | A4,C#5,E5,G5:3 r:1", 80)
    line(cellos, s, "D3:2 C3:2 | Bb2:2 A2:2 | A2:4 | A2:3 r:1", 84)
    snare(s, "march", [0, 3], 96)
    drums.roll(s + 2 * BAR, 7, SNARE, 70, 120)
    for beat in range(2 * BAR, 4 * BAR - 1):
        timp.note(s + beat, 0.25, 45, 70 + beat * 3)
        timp.note(s + beat + 0.5, 0.25, 45, 66 + beat * 3)
    timp.note(s + 3 * BAR + 3, 0.5, 45, 120)
    kick(s, 2, "two", 96)
    return piece
