# 63: the cemetery at night; the big man Rastin has beaten down the last of
# the walking dead with his cypress staff and laughs, out of breath; the hero
# beside him, empty-handed (whatever he fights with by then is his own); the
# fallen corpses among the gravestones. Read from dusk to midnight in any weather and
# under any moon: a low cloud deck over the cypresses, no moon, no stars.
SIZE = (507, 378)


def draw(p):
    p.sky('ink', 'slate', 240)
    p.clouds(40, 10, 'slate', 0.55, spread=30, size=60)
    p.clouds(110, 8, 'violet', 0.35, spread=30, size=55)
    for x, h in ((40, 170), (120, 150), (470, 160)):
        p.cypress(x, 250, h, 'ink')
    p.rect(0, 240, p.w, 138, 'deep')
    p.vgrad(240, 378, [(0, 'slate'), (1, 'ink')])
    for i in range(8):
        x = 20 + i * 64 + p.rng.uniform(-10, 10)
        p.gravestone(x, 262, 22, 36, 'stone', cross=i % 3 == 0)
    # the fallen dead
    for x, y in ((90, 340), (200, 360), (420, 350)):
        p.ellipse(x, y, 44, 9, 'ink')
        p.circle(x - 40, y - 4, 8, 'bone', 0.5)
        p.line([(x - 10, y - 4), (x + 14, y - 18)], 'bone', 2, 0.5)
    p.haze(280, 60, 'lavender', 0.25)
    # Rastin, broad, his wooden staff grounded, head thrown back
    p.figure(300, 340, 160, 'ink', kind='big', face=-1, hold='pole', arms='down', light=1)
    p.figure(170, 340, 130, 'ink', kind='hero', face=1, light=1)
    p.glow(300, 200, 90, 'pale', 0.08)
    p.vignette()
