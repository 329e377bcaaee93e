# 194: in a store room off the waterway, the ring on the altar bears the
# quill and the heron: a royal ring with a red diamond. The page ends with the
# ring taken from the altar into the party's pack, so the picture shows it
# taken: the hero, the lantern set down at his feet, holds the ring up to the
# torchlight, and on the empty altar only its pale round mark is left
# (whoever else walks with the party stays out of the picture: the page is
# read alone or in company).
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    p.arch(130, 30, 250, 348, 'indigo')
    p.rect(0, 300, p.w, 78, 'slate')
    # the stone altar
    p.rect(180, 230, 150, 80, 'stone')
    p.rect(170, 222, 170, 12, 'rock')
    p.ellipse(255, 222, 30, 6, 'wine')
    # where the ring lay: a pale round mark on the empty cushion
    p.ellipse(255, 221, 7, 3, 'pale', 0.7)
    p.ellipse(255, 221, 4, 1.5, 'wine')
    p.torch(150, 150)
    p.torch(360, 150)
    # the carved arms above the altar
    p.heron(255, 110, 0.6, 'steel', flying=True)
    # the lantern set down on the floor
    p.lantern(78, 352, 0.9)
    p.glow(78, 352, 40, 'lamp', 0.35)
    # the hero holds the ring up; it glows red in his raised hand
    hx, hy = p.figure(120, 370, 180, 'ink', kind='hero', face=1, arms='up')
    p.glow(hx, hy - 4, 30, 'blood', 0.8)
    p.glow(hx, hy - 4, 12, 'rose', 0.9)
    p.circle(hx, hy - 4, 5, 'blood')
    p.vignette(0.6)
