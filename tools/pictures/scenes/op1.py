# The prologue's second page: "west of the continent, the kingdom of
# Lafayette, held by lakes and forests". A night lake under the moon, forest
# shores, and far off the castle town with its clock tower. The middle of the
# sky stays dark for the two white lines drawn over it.
SIZE = (438, 283)


def draw(p):
    p.sky('ink', 'violet', 200)
    p.moon(350, 50, 16)
    p.mountains(196, [(60, 50, 90), (160, 34, 70), (400, 60, 100)], 'indigo')
    p.town(196, 'deep', 200, 320, hmin=10, hmax=22, lit=0.3, wmin=8, wmax=16, spires=0.3)
    p.castle(200, 196, 0.18, 'deep', lit=0.5)
    p.tower(296, 196, 8, 44, 'deep', roof='spire')
    for x in range(0, 200, 9):
        p.cypress(x, 206, p.rng.uniform(14, 26), 'night')
    for x in range(310, 438, 9):
        p.cypress(x, 206, p.rng.uniform(14, 26), 'night')
    p.rect(0, 194, 438, 14, 'night')
    p.water(206, 283, 'deep', 'lavender', 30, 0.35)
    for k in range(10):  # the moon's path on the lake
        p.line([(350 - 30 + k * 3, 214 + k * 7), (350 + 30 - k * 3 + k * 5, 214 + k * 7)], 'pale', 1.5, 0.5)
    p.heron(120, 240, 0.3, 'steel', flying=False)
    p.vignette(0.6)
