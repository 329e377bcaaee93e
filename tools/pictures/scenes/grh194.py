# 194: in a store room off the waterway, the ring from the altar bears the
# quill and the heron: a royal ring with a red diamond. Rastin takes it and
# puts it on his finger with a solemn face.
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
    # Rastin holds up his hand with the ring
    hand = p.figure(380, 370, 210, 'ink', kind='big', face=-1, arms='up')
    p.circle(hand[0], hand[1], 6, 'blood')
    p.glow(hand[0], hand[1], 30, 'blood', 0.8)
    p.glow(hand[0], hand[1], 12, 'rose', 0.9)
    p.figure(100, 370, 170, 'ink', kind='hero', face=1, hold='lantern')
    p.vignette(0.6)
