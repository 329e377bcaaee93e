# 22: the town's common cemetery under a low, even cloud cover, the mist lying
# between the stones; mossy gravestones in rows, the cypresses standing dark,
# the gravedigger's hut shut tight, no one about. The page is read at every
# hour, so the picture shows none: no sun, no moon, no cast shadow.
SIZE = (507, 378)


def draw(p):
    p.sky('slate', 'stone', 220)
    # the cloud deck: layered bands, no break for a sun or a moon
    p.clouds(40, 10, 'violet', 0.55, spread=30, size=60)
    p.clouds(110, 10, 'purple', 0.35, spread=30, size=55)
    p.haze(150, 70, 'mist', 0.22)
    p.ridge(210, 8, 'violet', waves=1)
    p.town(214, 'purple', 0, 200, hmin=20, hmax=40, lit=0.0, spires=0.4)
    p.rect(0, 220, p.w, 158, 'moss')
    p.vgrad(220, 378, [(0, 'moss'), (1, 'deep')])
    # the hut, shuttered
    p.house(330, 240, 90, 60, 'purple', roof='gable', lit=0.0)
    p.rect(362, 210, 24, 30, 'brown')
    p.line([(362, 225), (386, 225)], 'steel', 2)
    # cypresses, dark against the cloud
    for x, h in ((60, 150), (280, 130), (470, 120)):
        p.cypress(x, 250, h, 'ink')
    # rows of stones, nearer ones larger, the mist between the rows
    for row, (y, s) in enumerate(((250, 0.5), (280, 0.7), (320, 0.95), (366, 1.2))):
        for i in range(7 - row):
            x = 40 + i * (440 / (7 - row)) + row * 20 + p.rng.uniform(-8, 8)
            p.gravestone(x, y, 26 * s, 40 * s, 'rock', cross=p.rng.random() < 0.3)
            p.ellipse(x, y - 4 * s, 12 * s, 4 * s, 'moss', 0.8)
        p.haze(y - 30 * s, 40 * s, 'mist', 0.16)
    p.vignette()
