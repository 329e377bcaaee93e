# 150: down the steps beyond the sluice gate, the wide underground waterway:
# high arches overhead, black water rushing below, and cut into the wall
# where a sconce once hung, the old royal arms: a quill and a heron.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'ink')
    # arches receding into the dark
    for k, s in enumerate((1.0, 0.72, 0.52, 0.37, 0.26)):
        w, h = 460 * s, 330 * s
        x, y = 254 - w / 2, 200 - h * 0.62
        p.arch(x - 16 * s, y - 16 * s, w + 32 * s, h + 16 * s, ('violet', 'indigo', 'deep', 'night', 'ink')[k])
        p.arch(x, y, w, h, ('indigo', 'deep', 'night', 'ink', 'ink')[k])
    p.glow(254, 180, 90, 'foam', 0.2)
    # the black water and the walkway
    p.poly([(60, 378), (200, 250), (308, 250), (447, 378)], 'sea')
    for _ in range(30):
        y = p.rng.uniform(255, 378)
        t = (y - 250) / 128
        x = 254 + p.rng.uniform(-1, 1) * (54 + 140 * t)
        p.line([(x, y), (x + 10 + 30 * t, y)], 'foam', 1.2, 0.4)
    p.poly([(0, 378), (60, 378), (200, 250), (160, 250), (0, 330)], 'stone')
    # the royal arms cut in the left wall
    p.circle(70, 150, 40, 'stone')
    p.circle(70, 150, 34, 'slate')
    p.heron(70, 156, 0.42, 'mist', flying=True)
    p.quill(52, 176, 92, 126, 'tin', width=6)
    p.torch(460, 150, 1.0)
    p.figure(120, 340, 110, 'ink', kind='hero', face=1, hold='lantern')
    p.vignette(0.5)
