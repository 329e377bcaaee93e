"""The wells below the town: dark shafts, still water, drops falling far away. A clarinet
alone over low strings and slow pizzicato; the celesta is the dripping. D minor, 66 beats a
minute, twelve bars, loops."""

from compose import Song, chord

CHORDS = "Dm Dm Bb A Gm Dm Eb A7 Gm Dm Bb A7"

MELODY = """
r:1 a4:2 f4:1 | e4:1 d4:3 | r:1 d5:2 bb4:1 | c#5:3 e4:1 |
g4:2 bb4:1 d5 | f5:3 e5:1 | eb5:2 d5:1 bb4 | c#5:4 |
r:1 bb4:1 a4 g4 | a4:3 f4:1 | d5:2 f5:1 e5 | e5:2 c#5:1 a4 |
"""

# Where in each bar a drop falls (beats), and which chord tone it sounds.
DROPS = [(3 / 2, 2), (13 / 4, 0), (1 / 2, 1), (5 / 2, 3), (7 / 4, 2), (3, 1)]


def score():
    s = Song("well", bpm=66, level=0.8)
    clarinet = s.part("clarinet", 71, volume=92, pan=58, reverb=80)
    strings = s.part("low strings", 49, volume=76, pan=64, reverb=80)
    pizz = s.part("pizzicato", 45, volume=86, pan=40, reverb=70)
    celesta = s.part("drops", 8, volume=70, pan=92, reverb=95)
    timpani = s.part("timpani", 47, volume=70, reverb=80)
    clarinet.play(MELODY, vel=70)
    strings.pad(CHORDS, octave=3, vel=52)
    pizz.bassline(CHORDS, "1:1 r:1 5:1 8:1/2 r:1/2", vel=64)
    for bar, name in enumerate(CHORDS.split()):
        tones = chord(name, 6)
        for k in range(2):
            beat, tone = DROPS[(2 * bar + k) % len(DROPS)]
            celesta.notes_at(bar * 4 + beat, [tones[tone % len(tones)]], 1 / 2, vel=46 + 8 * k)
    timpani.play("d2:4", at=0, vel=50)
    timpani.play("a1:4", at=s.bars(7), vel=46)
    s.length = s.bars(12)
    return s
