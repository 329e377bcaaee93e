# 998: in the deepest room under the theatre Freya grips the Tin Quill; "too
# late: this kingdom's history will soon be mine"; the singer's lovely face
# breaks and her true form rises from beneath. Purple fire.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'ink')
    p.vgrad(0, 378, [(0, 'ink'), (0.7, 'wine'), (1, 'ink')])
    p.glow(254, 160, 240, 'purple', 0.6)
    # pages of the Chronicle swirling about her
    for k in range(16):
        a = k * 0.39
        x, y = 254 + 170 * __import__('math').cos(a), 170 + 110 * __import__('math').sin(a)
        p.poly([(x, y), (x + 16, y - 4), (x + 18, y + 14), (x + 2, y + 18)], 'bone', 0.6)
    # the true shape: a great shadow with horns and wings behind the singer
    p.poly([(254, 30), (120, 90), (40, 60), (110, 190), (254, 140), (398, 190), (467, 60), (388, 90)], 'wine', 0.9)
    p.poly([(220, 70), (204, 20), (236, 60)], 'rose')
    p.poly([(288, 70), (304, 20), (272, 60)], 'rose')
    p.circle(254, 90, 30, 'wine')
    p.circle(242, 86, 4, 'lamp')
    p.circle(266, 86, 4, 'lamp')
    # Freya, gown and hair, the quill held high
    hand = p.figure(254, 340, 210, 'ink', kind='dress', face=1, arms='up')
    p.quill(hand[0], hand[1], hand[0] + 40, hand[1] - 60, 'tin', 'tin', 9)
    p.glow(hand[0] + 20, hand[1] - 30, 50, 'tin', 0.5)
    p.rect(0, 330, p.w, 48, 'night')
    p.figure(60, 400, 180, 'deep', kind='hero', face=1, hold='sword', arms='forward')
    p.figure(450, 400, 180, 'deep', kind='robe', face=-1, hold='staff')
    p.vignette(0.5)
