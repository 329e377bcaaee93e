# 113: at the back of a hollow in the east well, a rusty tin box pried open,
# full of gold coins; on its lid, in a shaky hand, "for my grandchild".
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'indigo')
    p.rock_frame('deep', 90, 24)
    p.ellipse(254, 200, 200, 140, 'violet')
    p.glow(254, 230, 200, 'lamp', 0.25)
    # the box, lid up
    p.poly([(150, 200), (360, 200), (370, 300), (140, 300)], 'tin')
    p.poly([(150, 200), (360, 200), (356, 212), (154, 212)], 'steel')
    p.poly([(160, 200), (350, 200), (340, 110), (170, 110)], 'steel')
    p.poly([(168, 196), (342, 196), (334, 118), (176, 118)], 'tin')
    for _ in range(14):
        x, y = p.rng.uniform(150, 360), p.rng.uniform(110, 300)
        p.circle(x, y, p.rng.uniform(3, 8), 'ember', 0.4)
    # the childish writing on the lid
    for k, w in enumerate((120, 90)):
        xs = [196 + i * 8 for i in range(int(w / 8))]
        pts = [(x, 142 + k * 22 + p.rng.uniform(-4, 4)) for x in xs]
        p.line(pts, 'ink', 2.2, 0.8)
    p.coins(160, 206, 190, 30, 70)
    p.glow(254, 220, 100, 'gold', 0.3)
    p.lantern(90, 150, 0.9)
    p.vignette(0.7)
