# 7: the castle's main gate under a grey afternoon sky; a guard with a spear
# before the drawbridge turns everyone away; the flag hangs limp on the tower.
SIZE = (507, 378)


def flag(x, y, s):  # a flag hanging straight down: no wind
    return [(x, y), (x + 10 * s, y + 2 * s), (x + 8 * s, y + 40 * s), (x, y + 36 * s)]


def draw(p):
    p.sky('slate', 'lavender', 260)
    p.clouds(60, 8, 'steel', 0.35, size=60)
    p.castle(254, 250, 0.95, 'purple', lit=0.0, flag=flag)
    # the moat and the lowered drawbridge
    p.water(250, 300, 'sea', 'foam', 30, 0.3)
    p.poly([(224, 250), (284, 250), (300, 310), (208, 310)], 'wood')
    for i in range(7):
        p.line([(218 + i * 2, 262 + i * 7), (290 - i * 2, 262 + i * 7)], 'brown', 1.5)
    p.chain([(222, 206), (214, 252)], 'steel', 6)
    p.chain([(286, 206), (294, 252)], 'steel', 6)
    p.rect(0, 300, p.w, 78, 'slate')
    p.cobbles(300, 378, 'indigo', 0.5)
    # the guard bars the way
    p.figure(320, 350, 120, 'ink', kind='guard', face=-1, hold='spear', arms='forward')
    p.bubble(300, 214, 'pale')
    # the hero looks up, turned back
    p.figure(110, 370, 110, 'deep', kind='hero', face=1)
    p.vignette()
