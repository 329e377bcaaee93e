# 1150: on Mount Ararat the red dragon's fire sweeps the mountain path; the
# party throws up their arms in the blast. Snowy peaks, a dark sky.
SIZE = (507, 378)


def draw(p):
    p.sky('ink', 'violet', 250)
    p.stars(30, 120)
    p.mountains(250, [(100, 170, 140), (300, 210, 170), (460, 150, 120)], 'indigo', snow='pale')
    p.ridge(250, 10, 'slate', waves=2)
    # the dragon's head and neck from the upper right
    p.poly([(507, 40), (430, 70), (380, 110), (330, 120), (336, 140), (390, 136), (440, 120), (507, 110)], 'blood')
    p.poly([(380, 104), (360, 80), (394, 98)], 'wine')
    p.circle(372, 116, 4, 'lamp')
    # the blast of fire toward the path
    p.poly([(330, 128), (60, 230), (40, 330), (200, 340), (340, 140)], 'fire', 0.7)
    p.poly([(330, 128), (110, 250), (120, 320), (220, 310), (336, 136)], 'lamp', 0.7)
    p.glow(200, 270, 200, 'fire', 0.4)
    for x, kind in ((100, 'hero'), (150, 'big'), (200, 'robe'), (250, 'dress')):
        p.figure(x, 350, 120, 'ink', kind=kind, face=1, arms='both')
    p.vignette(0.5)
