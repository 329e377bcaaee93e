# 74: at the foot of the clock tower; overhead the stopped great clock's face
# fills the sky; the tower's door is wound with chains under a "no entry"
# board; not even the pigeons call. Grey day.
SIZE = (507, 378)


def draw(p):
    p.sky('slate', 'mist', 378)
    p.clouds(60, 6, 'steel', 0.3, size=70)
    # the tower seen from below: it widens toward the viewer
    p.poly([(130, 0), (377, 0), (420, 378), (87, 378)], 'purple')
    p.poly([(130, 0), (170, 0), (150, 378), (87, 378)], 'violet')
    p.clock_face(254, 120, 96, c='pale', rim='stone', hands=(3, 47))
    p.glow(254, 120, 150, 'pale', 0.1)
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
    p.vignette()
