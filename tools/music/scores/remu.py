"""Reme, the river town: barges, an auction house, a busy quay. A waltz: the accordion sings,
pizzicato strings lilt on two and three, a flute takes the second strain and doubles the last.
A major, three beats to the bar, 150 beats a minute, forty-eight bars, loops."""

from compose import Song

A = "A A E E Bm7 E7 A A D D A F#m Bm E7 A E7"
B = "F#m C#m D A Bm E C#7 F#m D E C#m F#m Bm E A E7"
CHORDS = " ".join([A, B, A])

STRAIN_A = """
c#5:2 e5:1 | a5:3 | g#5:2 f#5:1 | e5:3 | d5:1 f#5 a5 | g#5:2 b4:1 | c#5:1 e5 a5 | e5:3 |
f#5:2 a5:1 | d6:2 a5:1 | c#6:2 a5:1 | f#5:2 e5:1 | d5:1 f#5 b5 | a5:2 g#5:1 | a5:3 | e5:1 d5 b4 |
"""
STRAIN_B = """
a5:2 c#6:1 | g#5:3 | f#5:2 a5:1 | e5:3 | d5:2 f#5:1 | b5:2 g#5:1 | c#6:2 b5:1 | a5:3 |
f#5:1 a5 d6 | e6:2 b5:1 | c#6:1 b5 g#5 | a5:3 | b5:2 a5:1 | g#5:2 f#5:1 | a5:3 | b4:1 c#5 d5 |
"""


def score():
    s = Song("remu", bpm=150, beats_per_bar=3, level=0.88)
    accordion = s.part("accordion", 21, volume=88, pan=72, reverb=40)
    flute = s.part("flute", 73, volume=88, pan=50, reverb=50)
    pizz = s.part("pizzicato", 45, volume=84, pan=40, reverb=45)
    bass = s.part("bass", 32, volume=92, reverb=30)
    glock = s.part("glockenspiel", 9, volume=60, pan=90, reverb=60)
    accordion.play(STRAIN_A, vel=78)
    accordion.play(STRAIN_A, at=s.bars(32), vel=72)
    flute.play(STRAIN_B, at=s.bars(16), vel=80)
    flute.play(STRAIN_A, at=s.bars(32), vel=70, transpose=12)
    pizz.arpeggio(CHORDS, [None, [0, 1, 2], [0, 1, 2]], octave=4, vel=58, step=1, beats=3)
    bass.bassline(CHORDS, "1:1 r:2", vel=78, beats=3)
    for bar in (0, 16, 32):
        glock.play("e6:1/2 a6:1/2", at=s.bars(bar) + 2, vel=60)
    s.length = s.bars(48)
    return s
