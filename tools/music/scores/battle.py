"""A battle: monsters on the road. Brass over driving string eighths, a rock kit and timpani;
the third strain hammers a short riff. A minor, 160 beats a minute, twenty-four bars, loops."""

from compose import Song

CHORDS = ("Am Am F G Am Am F E  "
          "Dm Am Dm E F G Am E  "
          "Am F G E Am F Dm E")

MELODY_A = """
a4:3/2 c5:1/2 e5:1 a5 | g5:1/2 a5:1/2 g5:1 e5:2 | f5:3/2 e5:1/2 d5:1 c5 | d5:3/2 e5:1/2 g5:2 |
a5:3/2 b5:1/2 c6:1 a5 | e6:2 d6:1 c6 | d6:3/2 c6:1/2 a5:1 f5 | g#5:2 e5:2 |
"""
MELODY_B = """
f5:1 a5 d6:2 | c6:1 b5 a5:2 | f5:1 a5 d6 f6 | e6:2 b5:1 g#5 |
a5:1 c6 f6:2 | g6:1 f6 d6:2 | e6:1 c6 a5 e5 | b5:2 g#5:2 |
"""
MELODY_C = """
!a5:1/2 a5 r a5 g5:1 e5 | !f5:1/2 f5 r f5 e5:1 c5 | !d5:1/2 d5 r d5 e5:1 g5 | g#5:4 |
!a5:1/2 a5 r a5 c6:1 e6 | f6:2 e6:1 c6 | d6:1 f6 a5 d6 | e6:2 b5:1 g#5 |
"""


def score():
    s = Song("battle", bpm=160, level=0.92)
    brass = s.part("brass", 61, volume=108, pan=64, reverb=35)
    trumpet = s.part("trumpet", 56, volume=70, pan=84, reverb=35)
    strings = s.part("strings", 48, volume=88, pan=40, reverb=30)
    bass = s.part("bass", 33, volume=96, reverb=15)
    timpani = s.part("timpani", 47, volume=90, reverb=35)
    drums = s.drums(volume=90, reverb=20)
    brass.play(MELODY_A + MELODY_B + MELODY_C, vel=96)
    trumpet.play(MELODY_B + MELODY_C, at=s.bars(8), vel=80)
    strings.arpeggio(CHORDS, [0, 0, 2, 0, 1, 0, 2, 1], octave=3, vel=72, gate=0.6)
    bass.bassline(CHORDS, "1:1/2 1 8 1 5 1 8 1", vel=86, gate=0.7)
    timpani.bassline(CHORDS, "1:1 r:3", octave=2, vel=92)
    for bar in range(24):
        t = bar * 4
        drums.play("k:1 r:1/2 k:1/2 k:1 r:1", at=t, vel=92)
        drums.play("r:1 !s:1 r:1 !s:1", at=t, vel=86)
        drums.play("h:1/2 h h h h h o h", at=t, vel=60)
        if bar % 8 == 0:
            drums.play("c:2", at=t, vel=90)
        if bar % 8 == 7:
            drums.play("T:1/4 T m m t t t t", at=t + 2, vel=88)
    s.length = s.bars(24)
    return s
