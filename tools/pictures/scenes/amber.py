# The amber heron emblem at the right of the status line's title: an amber
# heron standing, neck curved, on the dark.
SIZE = (26, 20)
SCALE = 8


def draw(p):
    p.rect(0, 0, p.w, p.h, 'night')
    p.glow(104, 80, 90, 'amber', 0.3)
    p.heron(84, 98, 2.4, 'amber', flying=False, face=1)
