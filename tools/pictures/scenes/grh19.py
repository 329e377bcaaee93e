# 19: the old town, the oldest corner of the capital: leaning houses shoulder
# to shoulder, narrow lanes climbing like a maze; from the top of the slope
# the cemetery's cypresses stand black against the sky. The page is read at
# every hour and in every weather: an even cloud deck, no sun, no moon.
import cairo

SIZE = (507, 378)


def draw(p):
    p.sky('slate', 'stone', 220)
    p.clouds(40, 10, 'violet', 0.5, spread=30, size=60)
    p.clouds(110, 8, 'purple', 0.35, spread=30, size=55)
    # the cemetery's cypresses on the hilltop, the hill in front of their feet
    for x in (190, 220, 244, 280, 310, 338):
        p.cypress(x, 190, p.rng.uniform(70, 100), 'ink')
    p.ridge(160, 10, 'indigo', waves=1)
    # the lane climbing between the houses, with its worn steps
    lane = [(150, 378), (360, 378), (300, 300), (280, 250), (290, 200), (250, 170), (232, 200), (236, 250), (210, 300)]
    p.poly(lane, 'slate')
    for k in range(14):
        y = 378 - k * 14
        t = k / 14.0
        x0 = 150 + (236 - 150) * t
        x1 = 360 + (290 - 360) * t
        p.line([(x0, y), (x1, y)], 'mist', 1.0, 0.25)
    # leaning houses down both sides, the nearer ones larger
    for x, base, w, h, lean, c in ((-20, 260, 90, 150, 0.06, 'violet'), (60, 250, 70, 120, -0.05, 'purple'),
                                   (330, 250, 70, 120, 0.05, 'purple'), (390, 262, 90, 150, -0.06, 'violet'),
                                   (-30, 378, 180, 220, -0.04, 'purple'), (370, 378, 170, 230, 0.04, 'purple')):
        p.cr.save()
        p.cr.translate(x + w / 2, base)
        p.cr.transform(cairo.Matrix(1, 0, -lean, 1, 0, 0))
        p.house(-w / 2, 0, w, h, c, roof='gable', lit=0.3, step=18 if w < 100 else 44)
        p.cr.restore()
    p.figure(262, 300, 64, 'ink', kind='old', hold='stick', face=-1)
    p.vignette()
