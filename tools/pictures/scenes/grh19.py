# 19: the old town, the oldest corner of the capital: leaning houses shoulder
# to shoulder, narrow lanes climbing like a maze; from the top of the slope
# the cemetery's cypresses stand black against the sky. The page is read at
# every hour and in every weather, so the lane shows none: a low, even,
# neutral grey cloud deck with no sun, moon or dusk in it, the windows
# shuttered and unlit, and nobody on the steps (a passer-by would name the
# hour).
import cairo
from kit import C, GREY, mix

SIZE = (507, 378)

# the houses' walls: the kit's violets drawn most of the way to the overcast's grey
NEAR, FAR = mix(C['violet'], GREY, 0.6), mix(C['purple'], GREY, 0.55)
# the hill and the lane's stone, drawn toward the same grey
HILL, LANE = mix(C['indigo'], GREY, 0.45), mix(C['slate'], GREY, 0.5)


def draw(p):
    # the cloud deck: an even grey with no break for a sun or a moon; neither
    # a bright day, a night blue nor a sunset violet
    p.overcast(220)
    # the cemetery's cypresses on the hilltop, the hill in front of their feet
    for x in (190, 220, 244, 280, 310, 338):
        p.cypress(x, 190, p.rng.uniform(70, 100), 'ink')
    p.ridge(160, 10, HILL, waves=1)
    # the lane climbing between the houses, with its worn steps
    lane = [(150, 378), (360, 378), (300, 300), (280, 250), (290, 200), (250, 170), (232, 200), (236, 250), (210, 300)]
    p.poly(lane, LANE)
    for k in range(14):
        y = 378 - k * 14
        t = k / 14.0
        x0 = 150 + (236 - 150) * t
        x1 = 360 + (290 - 360) * t
        p.line([(x0, y), (x1, y)], 'mist', 1.0, 0.25)
    # leaning houses down both sides, the nearer ones larger
    for x, base, w, h, lean, c in ((-20, 260, 90, 150, 0.06, NEAR), (60, 250, 70, 120, -0.05, FAR),
                                   (330, 250, 70, 120, 0.05, FAR), (390, 262, 90, 150, -0.06, NEAR),
                                   (-30, 378, 180, 220, -0.04, FAR), (370, 378, 170, 230, 0.04, FAR)):
        p.cr.save()
        p.cr.translate(x + w / 2, base)
        p.cr.transform(cairo.Matrix(1, 0, -lean, 1, 0, 0))
        p.house(-w / 2, 0, w, h, c, roof='gable', lit=0.0, step=18 if w < 100 else 44)
        p.cr.restore()
    p.vignette()
