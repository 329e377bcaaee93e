"""Something found: a quick upward sparkle and a bright chord. D major, 160 beats a minute,
plays once."""

from compose import Song


def score():
    s = Song("itemget", bpm=160, loop=False, tail=1.5, level=0.85)
    glock = s.part("glockenspiel", 9, volume=96, pan=76, reverb=60)
    harp = s.part("harp", 46, volume=96, pan=48, reverb=55)
    strings = s.part("strings", 48, volume=74, reverb=60)
    glock.play("a5:1/4 d6 f#6 !a6:1~", vel=92)
    harp.play("d5:1/4 f#5 a5 d6:1~", vel=88)
    strings.notes_at(3 / 4, [62, 66, 69, 74], 3 / 2, vel=72)
    return s
