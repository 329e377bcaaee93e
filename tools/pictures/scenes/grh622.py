# 622: in Reme the coachman holds out his hand: "the fare is ten gold coins a
# head". A covered coach and its horse in the street.
SIZE = (507, 378)


def draw(p):
    p.sky('violet', 'rose', 220)
    p.town(220, 'purple', hmin=50, hmax=100, lit=0.3)
    p.rect(0, 220, p.w, 158, 'slate')
    p.cobbles(220, 378, 'indigo', 0.4)
    p.horse(400, 320, 1.1, 'ink', face=1)
    p.carriage(230, 320, 0.95, 'wine', lit=True)
    p.line([(300, 270), (380, 270)], 'brown', 3)
    # the coachman, hand out
    hand = p.figure(120, 340, 150, 'ink', kind='old', face=1, arms='forward')
    p.coins(hand[0] - 4, hand[1] - 6, 10, 4, 3)
    p.figure(470, 378, 160, 'deep', kind='hero', face=-1)
    p.vignette(0.5)
