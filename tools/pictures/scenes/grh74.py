# 74: at the foot of the clock tower; overhead the stopped great clock's face
# fills the sky, its hands stopped a little before twelve; the tower's door is
# wound with chains under a "no entry" board; not even the pigeons call. The
# page is read at every hour and in every weather, so the sky shows none: the
# fountain square's low, even, grey cloud cover with no sun, moon, stars or
# sunset in it, and the face lit by nothing behind it.
from kit import C, GREY, mix

SIZE = (507, 378)

TOWER, EDGE = mix(C['purple'], GREY, 0.3), mix(C['violet'], GREY, 0.3)
FACE = mix(C['pale'], GREY, 0.25)


def draw(p):
    # the cloud deck: an even, neutral grey with no break for a sun or a moon
    p.overcast(378)
    # the tower seen from below: it widens toward the viewer
    p.poly([(130, 0), (377, 0), (420, 378), (87, 378)], TOWER)
    p.poly([(130, 0), (170, 0), (150, 378), (87, 378)], EDGE)
    # the great clock, stopped five minutes before twelve
    p.clock_face(254, 120, 96, c=FACE, rim='stone', hands=(11, 55))
    # the door wound with chains and a board
    p.arch(200, 260, 108, 118, 'ink')
    p.rect(212, 280, 84, 98, 'wood')
    p.chain([(206, 300), (300, 340)], 'steel', 9)
    p.chain([(206, 340), (300, 300)], 'steel', 9)
    p.rect(228, 296, 52, 26, 'bone')
    p.line([(236, 305), (272, 305)], 'blood', 3)
    p.line([(236, 313), (266, 313)], 'blood', 3)
    # the pigeons sit silent on the ledge
    for x in (150, 170, 340, 360):
        p.ellipse(x, 226, 7, 5, 'ink')
        p.circle(x + 5, 221, 3, 'ink')
    p.rect(120, 230, 270, 6, 'stone')
    p.figure(460, 378, 120, 'ink', kind='hero', face=-1)
    p.vignette(0.4)
