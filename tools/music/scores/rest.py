"""Rest: the party sits by a small fire. A music box over a harp, strings breathing under it.
F major, 76 beats a minute, sixteen bars, loops."""

from compose import Song

CHORDS = "F C/E Dm Bb Gm7 C F C7  Bb F/A Gm Dm Bb C F C"

MELODY = """
a5:1 c6 a5 f5 | g5:2 e5:1 c5 | d5 f5 a5 d6 | c6:3 bb5:1 |
bb5:1 a5 g5 f5 | e5 g5 c6:2 | a5:3/2 g5:1/2 f5:1 a5 | g5:4 |
f5:1 bb5 d6 bb5 | c6:2 a5 | bb5:1 a5 g5 d5 | f5:3 a5:1 |
g5:1 f5 d5 f5 | e5 g5 bb5 e5 | f5:2 a5:1 c6 | g5:3 e5:1 |
"""


def score():
    s = Song("rest", bpm=76, level=0.8)
    box = s.part("music box", 10, volume=88, pan=72, reverb=70)
    harp = s.part("harp", 46, volume=84, pan=52, reverb=60)
    strings = s.part("strings", 49, volume=58, pan=64, reverb=70)
    bass = s.part("bass", 32, volume=70, reverb=30)
    box.play(MELODY, vel=72)
    harp.arpeggio(CHORDS, [0, 1, 2, 3, 4, 3, 2, 1], octave=3, vel=58)
    strings.pad(CHORDS, octave=4, vel=46)
    bass.bassline(CHORDS, "1:2 5:2", vel=60)
    s.length = s.bars(16)
    return s
