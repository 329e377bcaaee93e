# 19: the old town, the oldest corner of the capital: leaning houses shoulder
# to shoulder, narrow lanes climbing like a maze; from the top of the slope
# the cemetery's cypresses stand black against the sky. Late afternoon.
SIZE = (507, 378)


def draw(p):
    p.sky('violet', 'rose', 200)
    p.sun(110, 80, 14, 'amber')
    # the hill with the cemetery and its cypresses
    p.ridge(120, 14, 'indigo', waves=1)
    for x in (250, 280, 300, 340, 372, 400):
        p.cypress(x, 130, p.rng.uniform(60, 90), 'ink')
    # houses leaning in, climbing the slope
    cr = p.cr
    for i, (x, base, w, h, lean) in enumerate(((0, 240, 70, 120, 0.05), (64, 220, 60, 110, -0.04), (120, 200, 50, 90, 0.06),
                                                 (330, 200, 50, 90, -0.05), (380, 220, 64, 110, 0.04), (440, 250, 80, 130, -0.06))):
        cr.save()
        cr.translate(x + w / 2, base)
        cr.transform(__import__('cairo').Matrix(1, 0, -lean, 1, 0, 0))
        p.house(-w / 2, 0, w, h, 'purple' if i % 2 else 'violet', roof='gable', lit=0.25)
        cr.restore()
    # the lane winding up
    p.poly([(170, 378), (330, 378), (290, 290), (260, 250), (270, 200), (240, 200), (230, 250), (200, 300)], 'slate')
    p.stairs(200, 378, 8, 14, 6, 'stone')
    p.figure(300, 330, 70, 'ink', kind='old', hold='stick', face=-1)
    p.vignette()
