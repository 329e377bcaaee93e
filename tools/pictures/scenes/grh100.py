# 100: the bottom of the dry west well; dry cracked mud under fallen leaves;
# far above, the well's mouth a white circle; in the stone wall a side hole
# large enough to crawl through; the hero below, empty-handed (he comes here
# before he has a lantern, and the mouth's pale light serves any hour).
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    # the shaft narrowing upward to the white mouth
    p.poly([(40, 378), (190, 0), (317, 0), (467, 378)], 'indigo')
    p.poly([(90, 378), (210, 0), (297, 0), (417, 378)], 'violet')
    p.ellipse(254, 20, 46, 14, 'white')
    p.glow(254, 20, 140, 'pale', 0.45)
    p.vgrad(0, 220, [(0, 'lavender'), (1, 'violet')], 210, 297)
    for j in range(16):
        y = 30 + j * 22
        for i in range(7):
            p.line([(254 + (i - 3.5) * (20 + j * 6), y), (254 + (i - 3.5) * (20 + j * 6), y + 20)], 'deep', 1, 0.5)
        p.line([(254 - (50 + j * 22), y), (254 + (50 + j * 22), y)], 'deep', 1, 0.5)
    p.line([(250, 30), (248, 300)], 'bone', 2)  # the rope ladder
    p.line([(262, 30), (262, 300)], 'bone', 2)
    for k in range(28):
        p.line([(249, 40 + k * 10), (262, 40 + k * 10)], 'bone', 1)
    # the side hole
    p.arch(340, 230, 70, 90, 'ink')
    # dry cracked floor with leaves
    p.ellipse(254, 360, 260, 50, 'brown')
    for _ in range(22):
        x, y = p.rng.uniform(60, 450), p.rng.uniform(330, 378)
        p.line([(x, y), (x + p.rng.uniform(-30, 30), y + p.rng.uniform(-6, 6))], 'ink', 1.2)
    for _ in range(30):
        p.ellipse(p.rng.uniform(60, 450), p.rng.uniform(330, 378), 5, 2.5, p.rng.choice(('amber', 'ember', 'wood')))
    p.figure(190, 370, 120, 'ink', kind='hero', face=1)
    p.vignette(0.7)
