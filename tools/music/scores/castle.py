"""The castle town: market day in the streets below the royal castle. A recorder leads, a
guitar strums, a tambourine and a hand drum keep the step, an oboe joins the second time
round and leads the fourth strain. G major, three beats to the bar, 120 beats a minute, forty
bars, loops."""

from compose import Song

A = "G D Em C G Am D D7"
A2 = "G D Em C Am D G G"
B = "Em Bm C G Am Em D D"
C = "C G Am Em F C D D7"
CHORDS = " ".join([A, A2, B, C, A2])

PHRASE_A = """
d5:1 g5 b5 | a5:2 f#5:1 | g5:1 e5 b4 | c5:2 e5:1 |
d5:1 b4 g4 | a4:1 c5 e5 | d5:1 f#5 a5 | c6:2 a5:1 |
"""
PHRASE_A2 = """
b5:1 a5:1/2 g5:1/2 d5:1 | f#5:1 e5:1/2 d5:1/2 a4:1 | g5:1 b5 e6 | e6:2 c6:1 |
c6:1 b5:1/2 a5:1/2 e5:1 | f#5:1 a5 d6 | b5:1 a5 g5 | g5:3 |
"""
PHRASE_B = """
e5:1 g5 b5 | d6:2 b5:1 | c6:1 e6 c6 | b5:2 g5:1 |
a5:1 c6 a5 | g5:1 e5 g5 | f#5:1 a5 f#5 | d5:3 |
"""
OBOE_C = """
e5:2 g5:1 | d5:3 | c5:1 e5 a5 | g5:2 b4:1 | a4:1 c5 f5 | e5:2 c5:1 | d5:1 f#5 a5 | c6:1 a5 f#5 |
"""
RECORDER_C = """
c6:3 | b5:3 | a5:3 | g5:3 | f5:3 | g5:3 | a5:3 | f#5:3 |
"""
OBOE_B = """
b4:3 | f#5:3 | e5:3 | d5:3 | c5:3 | b4:3 | a4:2 c5:1 | f#5:3 |
"""


def score():
    s = Song("castle", bpm=120, beats_per_bar=3, level=0.88)
    recorder = s.part("recorder", 74, volume=100, pan=70, reverb=45)
    oboe = s.part("oboe", 68, volume=80, pan=44, reverb=50)
    guitar = s.part("guitar", 24, volume=92, pan=52, reverb=35)
    bass = s.part("bass", 32, volume=88, reverb=25)
    drums = s.drums(volume=76, reverb=25)
    recorder.play(PHRASE_A + PHRASE_A2 + PHRASE_B, vel=84)
    recorder.play(RECORDER_C, vel=58)
    recorder.play(PHRASE_A2, vel=84)
    oboe.play(OBOE_B, at=s.bars(16), vel=70)
    oboe.play(OBOE_C, at=s.bars(24), vel=80)
    oboe.play(PHRASE_A2, at=s.bars(32), vel=62, transpose=-12)
    guitar.arpeggio(CHORDS, [0, 2, 1, 2, 3, 2], octave=3, vel=60, beats=3, gate=0.8)
    bass.bassline(CHORDS, "1:1 r:1 5:1", vel=76, beats=3)
    for bar in range(40):
        drums.play("!t:1 b:1/2 b:1/2 x:1/2 b:1/2", at=bar * 3, vel=56)
    s.length = s.bars(40)
    return s
