"""Opening: the kingdom seen from the sea at dawn, the lakes' spirit and the three hundred
years since the first king. Waves and a harp, then a horn's theme, the strings' answer
rising to the major, the theme again with everyone, and a closing on a bright D major.
D minor, 84 beats a minute, thirty-two bars, plays once with its ending."""

from compose import Song

INTRO = "Dm Bb Gm A"
THEME = "Dm Bb F C Dm Bb Gm A"
ANSWER = "F C/E Dm Am Bb F/A Gm7 C"
ENDING = "Bb C D D"
CHORDS = " ".join([INTRO, THEME, ANSWER, THEME, ENDING])

HORN = """
d4:2 a4:2 | bb4:3/2 a4:1/2 f4:2 | a4:1 c5 f5:2 | e5:3 c5:1 |
d5:2 a4:1 f4 | g4:1 bb4 d5:2 | c5:1 bb4 a4 g4 | a4:4 |
"""
STRINGS = """
a5:2 c6:2 | g5:2 e5:1 g5 | f5:1 e5 d5 a5 | e5:4 |
d5:1 f5 bb5 d6 | c6:3 a5:1 | bb5:1 a5 g5 f5 | g5:4 |
"""
CLOSE = "d5:2 f5:2 | e5:2 g5:2 | f#5:8~"


def score():
    s = Song("atlantis", bpm=84, loop=False, tail=4.0, level=0.9)
    horn = s.part("horn", 60, volume=100, pan=56, reverb=70)
    violins = s.part("violins", 48, volume=96, pan=42, reverb=70)
    harp = s.part("harp", 46, volume=88, pan=80, reverb=70)
    pad = s.part("slow strings", 49, volume=76, reverb=80)
    choir = s.part("choir", 52, volume=70, pan=70, reverb=85)
    cellos = s.part("cellos", 42, volume=88, pan=52, reverb=60)
    timpani = s.part("timpani", 47, volume=84, reverb=60)
    glock = s.part("glockenspiel", 9, volume=58, pan=96, reverb=85)
    waves = s.part("waves", 122, volume=56, reverb=40)
    drums = s.drums(volume=80, reverb=60)

    theme, answer, again, ending = (s.bars(b) for b in (4, 12, 20, 28))
    waves.notes_at(0, [60], s.bars(8), vel=70)
    harp.arpeggio(CHORDS, [0, 1, 2, 3, 4, 5, 4, 3], octave=3, vel=62)
    pad.pad(CHORDS, octave=3, vel=48)
    horn.play(HORN, at=theme, vel=84)
    violins.play(STRINGS, at=answer, vel=80)
    choir.pad(ANSWER, start=answer, octave=4, vel=50)
    violins.play(HORN, at=again, vel=88, transpose=12)
    horn.play(HORN, at=again, vel=90)
    choir.pad(THEME, start=again, octave=4, vel=56)
    violins.play(CLOSE, at=ending, vel=92)
    horn.play("f4:2 d4:2 | g4:2 e4:2 | a4:8~", at=ending, vel=88)
    choir.pad("Bb C D D", start=ending, octave=4, vel=64)
    cellos.bassline(" ".join([INTRO, THEME]), "1:2 5:2", start=0, octave=2, vel=66)
    cellos.bassline(" ".join([ANSWER, THEME]), "1:1 5 8 5", start=answer, octave=2, vel=70)
    cellos.play("bb1:4 | c2:4 | d2:8~", at=ending, vel=80)
    timpani.play("d2:4", at=theme, vel=70)
    timpani.play("d2:4", at=again, vel=86)
    timpani.play("r:2 c2:1/4 c2 c2 c2 c2 c2 c2 c2 | !d2:4", at=ending + 4, vel=84)
    drums.play("c:4", at=ending + 8, vel=92)
    glock.play("a6:1 d7:1 f#7:2~", at=ending + 8, vel=60)
    for bar in range(4, 20, 4):
        drums.play("c:4", at=s.bars(bar), vel=40)
    return s
