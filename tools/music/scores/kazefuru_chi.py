"""Opening: the land where the wind comes down, grass bending over the plains between the
capital and Reme. A koto's pentatonic patterns and a breathy wind pad, a shakuhachi's theme,
a flute's higher answer, the theme once more and a long open close.
E minor, 72 beats a minute, twenty-five bars, plays once with its ending."""

from compose import Song

INTRO = "Em C D Em"
THEME = "Em C G D Em C Am D"
ANSWER = "C D Bm Em C D Em Em"
CLOSE = "Em C D Em"
CHORDS = " ".join([INTRO, THEME, ANSWER, CLOSE])

SHAKUHACHI = """
e5:2 g5:1 a5 | b5:3 g5:1 | a5:1 g5 e5 d5 | e5:4 |
b4:1 d5 e5 g5 | a5:2 b5:1 d6 | e6:1 d6 b5 a5 | b5:4 |
"""
FLUTE = """
e6:2 d6:1 b5 | a5:2 d6:2 | b5:1 a5 f#5 d5 | e5:3 g5:1 |
a5:1 b5 d6 e6 | f#6:2 e6:1 d6 | e6:4~ | r:4 |
"""
RETURN = "e5:2 g5:1 a5 | b5:2 a5:1 g5 | a5:2 f#5:1 d5 | e5:12~"

# A koto figure on the E minor pentatonic (E G A B D), one bar per chord, by chord root.
KOTO = {"Em": "e4:1/2 b4 e5 g5 a5 g5 e5 b4", "C": "c4:1/2 g4 b4 e5 g5 e5 d5 b4",
        "D": "d4:1/2 a4 d5 e5 a5 e5 d5 a4", "G": "g3:1/2 d4 g4 b4 d5 b4 a4 g4",
        "Am": "a3:1/2 e4 a4 b4 e5 d5 b4 a4", "Bm": "b3:1/2 f#4 b4 d5 e5 d5 b4 f#4"}


def score():
    s = Song("kazefuru-chi", bpm=72, loop=False, tail=4.0, level=0.88)
    shaku = s.part("shakuhachi", 77, volume=100, pan=58, reverb=80)
    flute = s.part("flute", 73, volume=92, pan=76, reverb=80)
    koto = s.part("koto", 107, volume=88, pan=40, reverb=65)
    wind = s.part("wind", 95, volume=64, pan=64, reverb=90, chorus=60)
    strings = s.part("strings", 49, volume=74, reverb=80)
    bass = s.part("cellos", 42, volume=80, reverb=70)
    drums = s.drums(volume=84, reverb=75)

    theme, answer, close = s.bars(4), s.bars(12), s.bars(20)
    for bar, name in enumerate(CHORDS.split()[:-1]):
        koto.play(KOTO[name], at=s.bars(bar), vel=64 if bar < 4 else 54)
    koto.play("e4:1/2 b4 e5 g5 b5:2~", at=close + s.bars(3), vel=54)
    wind.pad(CHORDS.replace("Em", "Em7"), octave=3, vel=52)
    strings.pad(" ".join([THEME, ANSWER]), start=theme, octave=3, vel=54)
    strings.pad(CLOSE, start=close, octave=3, vel=60)
    shaku.play(SHAKUHACHI, at=theme, vel=86)
    flute.play(FLUTE, at=answer, vel=80)
    shaku.play(RETURN, at=close, vel=84)
    bass.bassline(" ".join([THEME, ANSWER, CLOSE]), "1:3 5:1", start=theme, octave=2, vel=64)
    for bar in range(4, 20, 2):
        drums.play("g:1 r:2 t:1/2 t:1/2", at=s.bars(bar), vel=70)
    drums.play("g:1/4 g g g g g g g !t:2", at=close + s.bars(2), vel=76)
    s.length = close + s.bars(5)
    return s
