"""A boss battle: a guardian of the story's own making. Organ, low brass and a choir over
tremolo strings and pounding drums; the third strain sets the organ running. C minor, 138
beats a minute, twenty-four bars, loops."""

from compose import Song

CHORDS = ("Cm Db Cm G Cm Ab Fm G  "
          "Ab Bb Gm Cm Ab Fm Ddim G  "
          "Cm Db Cm Db Ab G Ab G")

LOW = """
c4:2 eb4:1 g4 | ab4:2 f4:2 | g4:3 eb4:1 | d4:2 b3:2 |
c4:1 eb4 g4 c5 | eb5:2 c5:2 | ab4:1 c5 f5:2 | d5:4 |
"""
HIGH = """
c5:2 eb5:2 | d5:2 f5:2 | bb4:2 d5:2 | c5:2 g4:2 |
ab4:2 c5:1 eb5 | f5:2 ab5:2 | f5:1 ab5 d5:2 | b4:4 |
"""
RUN = """
c5:1/2 d5 eb5 g5 f5 eb5 d5 eb5 | f5:1/2 eb5 db5 c5 db5:2 |
c5:1/2 d5 eb5 g5 ab5 g5 f5 eb5 | db5:2 c5:2 |
eb5:1 c5 ab4:2 | b4:1 d5 f5:2 | eb5:2 c5:2 | b4:2 d5:1 b4 |
"""


def score():
    s = Song("boss", bpm=138, level=0.92)
    trombones = s.part("trombones", 57, volume=108, pan=56, reverb=45)
    choir = s.part("choir", 52, volume=90, pan=72, reverb=70)
    organ = s.part("organ", 19, volume=82, pan=64, reverb=60)
    strings = s.part("tremolo strings", 44, volume=78, pan=40, reverb=50)
    tuba = s.part("tuba", 58, volume=96, reverb=30)
    timpani = s.part("timpani", 47, volume=96, reverb=40)
    drums = s.drums(volume=92, reverb=30)
    trombones.play(LOW, vel=96)
    trombones.play(HIGH, at=s.bars(8), vel=90, transpose=-12)
    choir.play(HIGH, at=s.bars(8), vel=84)
    organ.pad(CHORDS, start=0, octave=3, vel=62)
    organ.play(RUN, at=s.bars(16), vel=86)
    trombones.bassline(CHORDS.split("  ")[2], "1:2 5:2", start=s.bars(16), octave=3, vel=78)
    strings.pad(CHORDS, octave=4, vel=64)
    tuba.bassline(CHORDS, "1:1/2 1 1 1 1 1 -5 1", octave=2, vel=84, gate=0.6)
    timpani.bassline(CHORDS, "1:1 r:1 1:1/2 1:1/2 r:1", octave=2, vel=88)
    for bar in range(24):
        t = bar * 4
        drums.play("k:1/2 k:1/2 r:1 k:1/2 k:1/2 r:1", at=t, vel=96)
        drums.play("r:1 !s:1 r:1 !s:1", at=t, vel=84)
        if bar % 8 == 0:
            drums.play("c:2", at=t, vel=96)
        if bar % 8 == 7:
            drums.play("t:1/4 t m m T T m t", at=t + 2, vel=92)
    s.length = s.bars(24)
    return s
