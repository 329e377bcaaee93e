# 194: in a store room off the waterway, the ring on the altar bears the
# quill and the heron: a royal ring with a red diamond. The hero, lantern
# raised, reaches for it (whoever else walks with the party stays out of the
# picture: the page is read alone or in company).
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    p.arch(130, 30, 250, 348, 'indigo')
    p.rect(0, 300, p.w, 78, 'slate')
    # the stone altar
    p.rect(180, 230, 150, 80, 'stone')
    p.rect(170, 222, 170, 12, 'rock')
    p.ellipse(255, 222, 30, 6, 'wine')
    p.torch(150, 150)
    p.torch(360, 150)
    # the carved arms above the altar
    p.heron(255, 110, 0.6, 'steel', flying=True)
    # the ring glowing red on the altar
    p.circle(255, 218, 6, 'blood')
    p.glow(255, 218, 30, 'blood', 0.8)
    p.glow(255, 218, 12, 'rose', 0.9)
    p.figure(120, 370, 180, 'ink', kind='hero', face=1, hold='lantern')
    p.vignette(0.6)
