"""Victory: the last monster falls. A brass fanfare with horns a sixth below, strings and a
timpani roll under the held chord. B-flat major, 132 beats a minute, three bars, plays once."""

from compose import Song


def score():
    s = Song("win", bpm=132, loop=False, tail=2.5, level=0.9)
    trumpets = s.part("trumpets", 56, volume=110, pan=60, reverb=50)
    horns = s.part("horns", 60, volume=92, pan=80, reverb=55)
    strings = s.part("strings", 48, volume=84, pan=44, reverb=55)
    bass = s.part("basses", 43, volume=90, reverb=40)
    timpani = s.part("timpani", 47, volume=96, reverb=45)
    drums = s.drums(volume=84)
    trumpets.play("bb4:1/3 bb4 bb4 !f5:1 d5:1/2 f5:1/2 | bb5:2 a5:1 c6 | !bb5:4~", vel=100)
    horns.play("f4:1/3 f4 f4 d5:1 bb4:1/2 d5:1/2 | g5:2 f5:1 a5 | f5:4~", vel=84)
    strings.pad("Bb", start=0, beats=4, octave=4, vel=66)
    strings.notes_at(4, [51, 55, 58, 63], 2, vel=70)   # E-flat
    strings.notes_at(6, [53, 57, 60, 65], 2, vel=74)   # F
    strings.pad("Bb", start=8, beats=4, octave=4, vel=80)
    bass.play("bb2:4 | eb2:2 f2:2 | bb1:4~", vel=84)
    timpani.play("bb1:1 r:3 | r:2 f2:1/4 f2 f2 f2 f2:1/4 f2 f2 f2 | !bb1:1", vel=90)
    drums.play("c:4", at=8, vel=100)
    return s
