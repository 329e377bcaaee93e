# 2261: in the harbour city Seletar a ship's captain opens his ledger on the
# quay: "ten gold coins a head, paid before we sail". A tall ship at anchor,
# gulls, the evening sea.
SIZE = (507, 378)


def draw(p):
    p.sky('indigo', 'rose', 240)
    p.sun(420, 236, 24, 'amber')
    p.water(240, 378, 'sea', 'foam', 60, 0.35)
    p.ship(300, 280, 1.0, 'ink', 'mist')
    for x, y in ((100, 80), (130, 100), (200, 60)):
        p.line([(x - 10, y), (x, y + 5), (x + 10, y)], 'pale', 2)
    p.rect(0, 300, 230, 78, 'stone')
    p.rect(180, 270, 40, 40, 'wood')  # a crate serving as desk
    hand = p.figure(150, 320, 160, 'ink', kind='guard', face=1, arms='forward')
    p.book(hand[0] + 20, hand[1] - 10, 26, 18, 'bone', 'brown', open_=True)
    p.figure(40, 340, 150, 'deep', kind='hero', face=1)
    p.vignette(0.45)
