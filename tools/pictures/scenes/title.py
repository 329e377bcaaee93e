# The title picture, under the title page's streak, bands and words. A night
# over the lake of the kingdom: the moon at the top right with an amber heron
# flying across it, the castle town and its clock tower on the far shore, and
# at the bottom left the tin quill whose written line is the title page's
# streak (it runs from the top right down to the quill's nib). The middle,
# where the bands lie, is plain sky.
SIZE = (931, 467)


def draw(p):
    p.sky('ink', 'purple', 350)
    p.vgrad(250, 350, [(0, 'violet'), (1, 'dusk')])
    p.moon(800, 100, 46)
    p.heron(800, 108, 1.15, 'amber', flying=True, face=-1)
    p.glow(800, 108, 90, 'amber', 0.18)
    # the far shore: hills, the town, the castle, the stopped clock tower
    p.mountains(350, [(80, 90, 160), (300, 60, 150), (860, 80, 150)], 'indigo')
    p.town(350, 'deep', 0, 931, hmin=14, hmax=38, lit=0.35, wmin=12, wmax=26, spires=0.2)
    p.castle(560, 350, 0.55, 'deep', lit=0.4)
    p.tower(760, 350, 30, 150, 'deep', roof='spire', lit=0.3)
    p.clock_face(775, 225, 11, c='mist', rim='deep', hands=(10, 10))
    # the lake and the reflections
    p.water(350, 467, 'night', 'lavender', 70, 0.3)
    for k in range(14):
        y = 356 + k * 8
        p.line([(800 - 40 + k * 2, y), (800 + 40 - k * 2, y)], 'amber', 1.5, 0.35)
        p.line([(775 - 6, y), (775 + 6, y)], 'lamp', 1.0, 0.2)
    # the tin quill at the bottom left, its nib where the streak ends
    p.glow(150, 300, 170, 'tin', 0.18)
    p.quill(246, 372, 40, 140, 'tin', 'tin', 30)
    p.line([(160, 274), (58, 160)], 'steel', 3)
    p.vignette(0.5)
