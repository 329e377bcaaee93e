"""A small notation for the game's scores, and a Standard MIDI File writer.

A score is a Python module under scores/ with a function `score()` that returns a Song. A Song
has parts; each part is one General MIDI instrument on one channel and receives its notes as
text, one token per note, chord or rest:

    c5:1  f#4:1/2  bb3:3/2  c4+e4+g4:2  r:1  !d5:1  e5:1_  |

- a pitch is a letter, an optional # or b, and an octave (c4 is middle C); several pitches
  joined by + sound together;
- ":d" is the duration in beats (a number or a fraction); a token without it keeps the last;
- "r" is a rest; "|" is a bar line and only helps reading;
- a leading "!" accents the note, a trailing "_" plays it short (half its length) and a
  trailing "~" holds it to its full length.
Drum parts (channel 9) name their sounds instead of pitches: k kick, s snare, h closed hat,
o open hat, p pedal hat, c crash, y ride, t low tom, m middle tom, T high tom, b tambourine,
w shaker, l triangle, x side stick, g timpani-like low floor tom.

Nothing here depends on anything outside Python's standard library.
"""

from fractions import Fraction
import struct

TICKS = 480  # ticks per beat

_STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
DRUMS = {"k": 36, "s": 38, "h": 42, "o": 46, "p": 44, "c": 49, "y": 51, "t": 45, "m": 47,
         "T": 50, "b": 54, "w": 70, "l": 81, "x": 37, "g": 41}

_CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "dim": (0, 3, 6), "sus4": (0, 5, 7), "sus2": (0, 2, 7),
    "add9": (0, 4, 7, 14), "m9": (0, 3, 7, 10, 14), "aug": (0, 4, 8), "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9), "dim7": (0, 3, 6, 9), "5": (0, 7),
}


def pitch(name):
    """MIDI note number of a pitch name such as c4, f#3 or bb5."""
    letter = name[0].lower()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + _STEPS[letter] + shift


def chord(name, octave=4):
    """The pitches of a chord symbol (C, Am, F#m7, Bbmaj7, G/B ...) with its root in `octave`.
    A bass note after a slash is put below the chord."""
    bass = None
    if "/" in name:
        name, bass = name.split("/")
    root_len = 2 if len(name) > 1 and name[1] in "#b" else 1
    root = pitch(name[:root_len] + str(octave))
    notes = [root + step for step in _CHORD_SHAPES[name[root_len:]]]
    if bass:
        b = pitch(bass + str(octave))
        while b >= notes[0]:
            b -= 12
        notes.insert(0, b)
    return notes


def root(name, octave=2):
    """The MIDI note of a chord symbol's bass: its slash note, else its root, in `octave`."""
    if "/" in name:
        name = name.split("/")[1]
    n = 2 if len(name) > 1 and name[1] in "#b" else 1
    return pitch(name[:n] + str(octave))


_DEGREES = {"1": 0, "b3": 3, "3": 4, "4": 5, "5": 7, "b7": 10, "7": 11, "8": 12, "-5": -5,
            "-4": -7, "6": 9, "2": 2}


def _duration(text):
    return Fraction(text)


class Part:
    def __init__(self, song, name, channel, program, volume, pan, reverb, chorus):
        self.song = song
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []  # (start beat, length beat, sounding beat, midi note, velocity)
        self.cursor = Fraction(0)

    def play(self, text, at=None, vel=80, transpose=0, gate=Fraction(9, 10)):
        """Adds the notes of `text` from beat `at` (default: where the last text ended)."""
        t = self.cursor if at is None else Fraction(at)
        dur = Fraction(1)
        for token in text.split():
            if token == "|":
                continue
            accent = token.startswith("!")
            token = token.lstrip("!")
            g = Fraction(gate)
            if token.endswith("_"):
                g, token = Fraction(1, 2), token[:-1]
            elif token.endswith("~"):
                g, token = Fraction(1), token[:-1]
            if ":" in token:
                token, d = token.split(":")
                dur = _duration(d)
            if token != "r":
                v = min(127, vel + (18 if accent else 0))
                for p in token.split("+"):
                    n = DRUMS[p] if self.channel == 9 else pitch(p) + transpose
                    self.notes.append((t, dur, dur * g, n, v))
            t += dur
        self.cursor = t
        return t

    def notes_at(self, start, pitches, length, vel=70, gate=Fraction(1)):
        """Adds pitches (MIDI numbers) sounding together from `start` for `length` beats."""
        for n in pitches:
            self.notes.append((Fraction(start), Fraction(length), Fraction(length) * gate, n, vel))
        self.cursor = max(self.cursor, Fraction(start) + Fraction(length))

    def pad(self, chords, start=0, beats=4, octave=4, vel=60):
        """Holds each chord symbol for `beats` beats, one after the other."""
        t = Fraction(start)
        for c in chords.split():
            if c != "-":
                self.notes_at(t, chord(c, octave), beats, vel)
            t += beats
        return t

    def arpeggio(self, chords, pattern, start=0, step=Fraction(1, 2), octave=3, vel=64,
                 beats=4, gate=Fraction(1)):
        """For each chord symbol, `beats` beats of the chord's notes in the order of `pattern`
        (indexes into the chord's pitches, counting on into the octaves above; a list of indexes
        sounds together; None rests)."""
        t = Fraction(start)
        step = Fraction(step)
        for c in chords.split():
            pitches = chord(c, octave)
            i = 0
            end = t + beats
            while t < end:
                k = pattern[i % len(pattern)]
                for j in ([] if k is None else k if isinstance(k, (list, tuple)) else [k]):
                    n = pitches[j % len(pitches)] + 12 * (j // len(pitches))
                    self.notes.append((t, step, step * gate, n, vel))
                t += step
                i += 1
        self.cursor = max(self.cursor, t)
        return t


    def bassline(self, chords, pattern, start=0, octave=2, vel=72, beats=4, gate=Fraction(9, 10)):
        """For each chord symbol, `beats` beats of `pattern`: tokens degree:duration above the
        chord's bass (1 root, 3 or b3, 5, 8 octave, -5 the fifth below; r rests)."""
        t = Fraction(start)
        for c in chords.split():
            base = root(c, octave)
            end = t + beats
            dur = Fraction(1)
            while t < end:
                for token in pattern.split():
                    if t >= end:
                        break
                    deg, _, d = token.partition(":")
                    if d:
                        dur = _duration(d)
                    if deg != "r":
                        self.notes.append((t, dur, dur * gate, base + _DEGREES[deg], vel))
                    t += dur
        self.cursor = max(self.cursor, t)
        return t


class Song:
    """A track: its tempo, beats per bar, parts, and its length in beats. A looping song plays
    its `length` beats over and over; a cue (loop False) plays once and rings out for
    `tail` seconds."""

    def __init__(self, name, bpm, beats_per_bar=4, loop=True, tail=2.0, level=0.9):
        self.name = name
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.loop = loop
        self.tail = tail
        self.level = level  # peak level of the rendered track, 1.0 = full scale
        self.parts = []
        self.length = None  # beats; default: the end of the last note

    def part(self, name, program, channel=None, volume=100, pan=64, reverb=40, chorus=0):
        if channel is None:
            used = {p.channel for p in self.parts}
            channel = next(c for c in range(16) if c != 9 and c not in used)
        p = Part(self, name, channel, program, volume, pan, reverb, chorus)
        self.parts.append(p)
        return p

    def drums(self, name="drums", volume=100, pan=64, reverb=30):
        return self.part(name, 0, channel=9, volume=volume, pan=pan, reverb=reverb)

    def bars(self, n):
        return Fraction(n * self.beats_per_bar)

    def end(self):
        if self.length is not None:
            return Fraction(self.length)
        return max(s + d for p in self.parts for (s, d, _, _, _) in p.notes)

    def seconds(self, beats):
        return float(beats) * 60.0 / self.bpm

    def midi(self, repeats=1, extra_beats=0):
        """The song as a Standard MIDI File (format 1): `repeats` times its length one after
        another, and `extra_beats` of silence so that the synthesizer renders past the end."""
        length = self.end()
        tracks = []
        tempo = int(round(60_000_000 / self.bpm))
        total = length * repeats + Fraction(extra_beats)
        meta = [(0, 0, bytes([0xFF, 0x51, 3]) + tempo.to_bytes(3, "big")),
                (0, 0, bytes([0xFF, 0x58, 4, self.beats_per_bar, 2, 24, 8])),
                (_ticks(total), 0, bytes([0xFF, 0x2F, 0]))]
        tracks.append(meta)
        for p in self.parts:
            ch = p.channel
            ev = [(0, 0, bytes([0xB0 | ch, 7, p.volume])),
                  (0, 0, bytes([0xB0 | ch, 10, p.pan])),
                  (0, 0, bytes([0xB0 | ch, 91, p.reverb])),
                  (0, 0, bytes([0xB0 | ch, 93, p.chorus]))]
            if ch != 9:
                ev.append((0, 1, bytes([0xC0 | ch, p.program])))
            for r in range(repeats):
                base = length * r
                for (s, _, sounding, n, v) in p.notes:
                    if s >= length:
                        continue  # past the loop end: not part of the song
                    on = _ticks(base + s)
                    off = max(on + 1, _ticks(base + s + sounding) - 1)
                    ev.append((on, 3, bytes([0x90 | ch, n & 0x7F, v])))
                    ev.append((off, 2, bytes([0x80 | ch, n & 0x7F, 0])))
            ev.append((_ticks(total), 9, bytes([0xFF, 0x2F, 0])))
            tracks.append(ev)
        out = bytearray(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS))
        for ev in tracks:
            ev.sort(key=lambda e: (e[0], e[1]))
            data = bytearray()
            last = 0
            for (tick, _, msg) in ev:
                data += _varlen(tick - last) + msg
                last = tick
            out += b"MTrk" + struct.pack(">I", len(data)) + data
        return bytes(out)


def _ticks(beats):
    return int(round(Fraction(beats) * TICKS))


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))
