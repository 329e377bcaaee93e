# 435: the miners' work hut on the second level of the mine: a plank hut in
# a wide chamber, a lamp in its window, tools and a cart outside.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    p.rock_frame('ink', 70, 20)
    p.rect(60, 260, 390, 100, 'slate')
    # the hut
    p.rect(140, 140, 220, 140, 'wood')
    for i in range(12):
        p.line([(140 + i * 20, 140), (140 + i * 20, 280)], 'brown', 2)
    p.poly([(124, 146), (250, 84), (376, 146)], 'brown')
    p.rect(180, 180, 40, 30, 'lamp')
    p.glow(200, 195, 80, 'lamp', 0.3)
    p.rect(270, 190, 50, 90, 'ink')
    # tools and a cart
    p.line([(380, 170), (400, 280)], 'wood', 4)
    p.poly([(394, 170), (410, 160), (414, 176)], 'steel')
    p.poly([(60, 250), (130, 250), (120, 290), (70, 290)], 'stone')
    p.circle(80, 294, 8, 'ink')
    p.circle(112, 294, 8, 'ink')
    p.figure(340, 360, 110, 'ink', kind='hero', face=-1, hold='lantern')
    p.vignette(0.6)
