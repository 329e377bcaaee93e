# 849: in the machine room of the great clock a huge book floats: the
# Chronicle; its pages turn with no wind and its letters rise like black
# smoke, taking the shape of a man that falls upon the party.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'night')
    p.gear(60, 60, 90, 15, 'slate', angle=0.2)
    p.gear(460, 90, 70, 12, 'slate', angle=0.4)
    p.gear(470, 330, 60, 10, 'stone', angle=0.1)
    p.rect(0, 320, p.w, 58, 'deep')
    p.glow(230, 230, 180, 'lavender', 0.3)
    p.book(230, 220, 110, 70, 'bone', 'wine', open_=True, tilt=-8)
    # loose pages turning
    for dx, dy, a in ((-40, -40, 0.3), (10, -60, -0.2), (60, -30, 0.5)):
        p.poly([(230 + dx, 210 + dy), (260 + dx, 200 + dy + a * 20), (262 + dx, 240 + dy), (232 + dx, 246 + dy)], 'pale', 0.8)
    # black smoke of letters rising into a man's shape
    for k in range(70):
        t = k / 70
        x = 230 + p.rng.gauss(0, 30 + 20 * t)
        y = 210 - t * 190
        p.rect(x, y, p.rng.uniform(3, 8), p.rng.uniform(2, 5), 'ink')
    p.circle(240, 50, 24, 'ink', 0.9)
    p.poly([(200, 70), (280, 70), (300, 170), (180, 170)], 'ink', 0.8)
    p.line([(200, 80), (140, 150)], 'ink', 12, 0.8)
    p.line([(280, 80), (360, 60)], 'ink', 12, 0.8)
    p.circle(232, 48, 3, 'rose')
    p.circle(248, 48, 3, 'rose')
    p.figure(420, 370, 150, 'deep', kind='hero', face=-1, hold='sword', arms='forward')
    p.figure(470, 370, 170, 'deep', kind='big', face=-1, hold='sword')
    p.vignette(0.55)
