"""The end of the road: the party has fallen. An oboe over slow strings and a low piano,
closing on a bare D minor chord. 60 beats a minute, four bars, plays once."""

from compose import Song

CHORDS = [("Dm", 0, 4), ("Bb", 4, 2), ("Gm", 6, 2), ("Dm/A", 8, 2), ("A7", 10, 2), ("Dm", 12, 4)]


def score():
    s = Song("gameover", bpm=60, loop=False, tail=3.0, level=0.78)
    oboe = s.part("oboe", 68, volume=92, pan=60, reverb=75)
    strings = s.part("strings", 49, volume=80, pan=64, reverb=80)
    piano = s.part("piano", 0, volume=78, pan=44, reverb=70)
    bass = s.part("cellos", 42, volume=84, reverb=70)
    oboe.play("a4:2 f4:1 e4 | d4:2 g4:1 f4 | e4:2 c#4:2 | d4:4~", vel=74)
    for name, at, beats in CHORDS:
        strings.pad(name, start=at, beats=beats, octave=3, vel=52)
        piano.arpeggio(name, [0, 1, 2, 3], start=at, beats=beats, step=1, octave=2, vel=50)
    bass.play("d2:4 | bb1:2 g1:2 | a1:4 | d2:4~", vel=66)
    return s
