"""Title: the quest's own march. Brass carry the tune over running strings, a snare and
timpani; the second phrase climbs, the third brings the tune home. D major, 104 beats a
minute, twenty-four bars, loops."""

from compose import Song

CHORDS = ("D A/C# Bm G D/F# G Em7 A  "
          "G A F#m Bm G A Bm A7  "
          "D A/C# Bm G Em A D A7")

MELODY = """
d5:3/2 a4:1/2 d5:1 f#5 | e5:3/2 c#5:1/2 a4:2 | b4:1 d5 f#5 b5 | a5:3 g5:1 |
f#5:3/2 e5:1/2 d5:1 a5 | b5:2 g5:1 e5 | g5:1 f#5 e5 d5 | e5:4 |
d6:2 b5:1 g5 | c#6:2 a5:1 e5 | f#5:1 a5 c#6 f#6 | d6:3 b5:1 |
g5:1 b5 d6 g6 | e6:3/2 d6:1/2 c#6:1 a5 | b5:1 c#6 d6 e6 | e6:2 c#6:2 |
d5:3/2 a4:1/2 d5:1 f#5 | e5:3/2 c#5:1/2 a4:2 | b4:1 d5 f#5 b5 | a5:3 g5:1 |
g5:1 f#5 e5 b4 | c#5:1 e5 a5 g5 | f#5:2 d5:2 | e5:1 a4 c#5 e5 |
"""

SNARE_BAR = "!s:1/2 s:1/4 s:1/4 s:1/2 s:1/2 !s:1/2 s:1/4 s:1/4 s:1/2 s:1/2"


def score():
    s = Song("title", bpm=104, level=0.9)
    brass = s.part("brass", 61, volume=104, pan=60, reverb=55)
    horn = s.part("horns", 60, volume=82, pan=80, reverb=60)
    strings = s.part("strings", 48, volume=84, pan=44, reverb=50)
    bass = s.part("basses", 43, volume=90, reverb=40)
    timpani = s.part("timpani", 47, volume=92, reverb=45)
    drums = s.drums(volume=78)
    brass.play(MELODY, vel=92)
    horn.pad(CHORDS, octave=3, vel=58)
    strings.arpeggio(CHORDS, [0, 1, 2, 1, 3, 1, 2, 1], octave=4, vel=62, gate=0.7)
    bass.bassline(CHORDS, "1:1 1 5 1", vel=74)
    timpani.bassline(CHORDS, "1:1 r -5 r", vel=80, octave=2, gate=0.5)
    for bar in range(24):
        drums.play(SNARE_BAR, at=bar * 4, vel=58)
        if bar in (0, 8, 16):
            drums.play("c:1", at=bar * 4, vel=82)
    s.length = s.bars(24)
    return s
