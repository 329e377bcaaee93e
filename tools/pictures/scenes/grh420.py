# 420: the second level of the abandoned mine: a timbered drift running into
# the dark, rails underfoot, a lantern on a post; a fork ahead.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'ink')
    for k, s in enumerate((1.0, 0.7, 0.48, 0.32)):
        w, h = 480 * s, 360 * s
        x, base = 254 - w / 2, 210 + 168 * s
        p.rect(x + 12 * s, base - h, w - 24 * s, h, ('deep', 'night', 'ink', 'ink')[k])
        p.timber(x, base, w, h - 10 * s, ('wood', 'brown', 'brown', 'wine')[k], 18 * s)
    p.rails(214, 378, 254, 'steel', 0.8)
    p.lantern(110, 150, 1.0)
    p.glow(254, 200, 40, 'ember', 0.3)
    p.poly([(0, 330), (90, 300), (100, 378), (0, 378)], 'slate')
    p.poly([(507, 320), (420, 300), (410, 378), (507, 378)], 'slate')
    p.vignette(0.6)
