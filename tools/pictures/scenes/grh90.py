# 90: through a gap in a wall, a well-kept garden; beyond the rose hedge
# finely dressed ladies take tea and laugh about last night's singing of
# Freya. A bright afternoon.
SIZE = (507, 378)


def draw(p):
    p.sky('lavender', 'pale', 220)
    p.tree(90, 200, 160, 'moss')
    p.tree(420, 210, 180, 'moss')
    p.house(180, 190, 160, 90, 'mist', roof='gable', lit=0.0)
    p.rect(0, 190, p.w, 188, 'moss')
    p.vgrad(190, 378, [(0, 'jade'), (1, 'moss')])
    # the tea table with a white cloth and the ladies
    p.ellipse(250, 250, 70, 14, 'pale')
    p.rect(244, 252, 12, 40, 'bone')
    p.ellipse(236, 243, 6, 4, 'lamp')
    p.ellipse(262, 243, 6, 4, 'lamp')
    for x, face, c in ((170, 1, 'rose'), (330, -1, 'lavender'), (290, -1, 'wine')):
        p.figure(x, 300, 96, c, kind='noble', face=face)
    # the rose hedge with its flowers
    p.rect(0, 290, p.w, 40, 'leaf')
    for _ in range(70):
        p.circle(p.rng.uniform(0, 507), p.rng.uniform(290, 330), p.rng.uniform(2, 4), p.rng.choice(('rose', 'blood', 'pale')))
    # the wall in front, a gap in it
    p.rect(0, 0, 90, 378, 'slate')
    p.rect(417, 0, 90, 378, 'slate')
    p.rect(0, 330, p.w, 48, 'slate')
    for j in range(13):
        p.line([(0, j * 30), (90, j * 30)], 'ink', 1.5, 0.5)
        p.line([(417, j * 30), (507, j * 30)], 'ink', 1.5, 0.5)
    p.vignette(0.5)
