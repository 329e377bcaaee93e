# 22: the town's common cemetery in the low evening sun; mossy gravestones in
# rows, the cypresses' shadows long across them, the gravedigger's hut shut
# tight, no one about.
SIZE = (507, 378)


def draw(p):
    p.sky('indigo', 'rose', 220)
    p.sun(430, 200, 18, 'amber')
    p.ridge(210, 8, 'violet', waves=1)
    p.town(214, 'purple', 0, 200, hmin=20, hmax=40, lit=0.0, spires=0.4)
    p.rect(0, 220, p.w, 158, 'moss')
    p.vgrad(220, 378, [(0, 'moss'), (1, 'deep')])
    # the hut, shuttered
    p.house(330, 240, 90, 60, 'purple', roof='gable', lit=0.0)
    p.rect(362, 210, 24, 30, 'brown')
    p.line([(362, 225), (386, 225)], 'steel', 2)
    # cypresses and their long shadows pointing away from the sun
    for x, h in ((60, 150), (280, 130), (470, 120)):
        p.poly([(x - 10, 250), (x + 10, 250), (x - 220, 300), (x - 250, 290)], 'ink', 0.45)
        p.cypress(x, 250, h, 'ink')
    # rows of stones, nearer ones larger
    for row, (y, s) in enumerate(((250, 0.5), (280, 0.7), (320, 0.95), (366, 1.2))):
        for i in range(7 - row):
            x = 40 + i * (440 / (7 - row)) + row * 20 + p.rng.uniform(-8, 8)
            p.gravestone(x, y, 26 * s, 40 * s, 'rock', cross=p.rng.random() < 0.3)
            p.ellipse(x, y - 4 * s, 12 * s, 4 * s, 'moss', 0.8)
    p.vignette()
