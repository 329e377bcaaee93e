# 1150: on Mount Ararat the red dragon's fire sweeps the mountain path; the
# party throws up their arms in the blast. Snowy peaks, a dark sky.
SIZE = (507, 378)


def draw(p):
    p.sky('ink', 'violet', 250)
    p.stars(30, 120)
    p.mountains(250, [(100, 170, 140), (300, 210, 170), (460, 150, 120)], 'indigo', snow='pale')
    p.ridge(250, 10, 'slate', waves=2)
    # the dragon: a wing raised against the sky, the long neck, the open jaws
    p.poly([(507, 150), (470, 20), (420, 0), (440, 60), (380, 30), (420, 110), (360, 90), (450, 170)], 'wine')
    for k in range(3):
        p.line([(500, 150), (430 - k * 25, 10 + k * 40)], 'blood', 2)
    p.poly([(507, 90), (470, 96), (430, 110), (396, 118), (400, 142), (440, 136), (480, 130), (507, 140)], 'blood')
    p.poly([(400, 110), (352, 112), (330, 124), (362, 128), (402, 134)], 'blood')  # upper jaw
    p.poly([(400, 134), (356, 140), (340, 152), (372, 150), (404, 144)], 'wine')  # lower jaw
    p.poly([(392, 108), (404, 88), (408, 110)], 'wine')  # horn
    p.circle(384, 116, 3.5, 'lamp')
    for k in range(5):
        p.poly([(344 + k * 10, 126), (348 + k * 10, 132), (352 + k * 10, 126)], 'bone')
    # the blast of fire toward the path
    p.poly([(334, 134), (60, 230), (40, 330), (200, 340), (344, 142)], 'fire', 0.7)
    p.poly([(334, 136), (110, 250), (120, 320), (220, 310), (340, 140)], 'lamp', 0.7)
    p.glow(200, 270, 200, 'fire', 0.4)
    for x, kind in ((100, 'hero'), (150, 'big'), (200, 'robe'), (250, 'dress')):
        p.figure(x, 350, 120, 'ink', kind=kind, face=1, arms='both')
    p.vignette(0.5)
