# 361: at the inn's counter the landlady takes one key from her bunch: "the
# back room upstairs. Take your ease." Lamplit, a staircase behind her.
SIZE = (507, 378)


def draw(p):
    p.room('wine', 'brown', 270, beams='brown')
    p.stairs(300, 270, 9, 22, 26, 'wood')
    p.lantern(200, 70, 1.2)
    # pigeonholes with keys behind the counter
    p.rect(40, 80, 160, 110, 'brown')
    for i in range(5):
        for j in range(3):
            p.rect(48 + i * 30, 88 + j * 34, 24, 28, 'ink')
            if (i + j) % 2:
                p.key(54 + i * 30, 100 + j * 34, 0.35, 'gold', 1.57)
    # the landlady, round and kind, holding out a key
    hand = p.figure(200, 300, 170, 'ink', kind='dress', face=1, arms='forward')
    p.key(hand[0], hand[1], 0.8, 'gold', 0.3)
    p.glow(hand[0] + 10, hand[1], 30, 'gold', 0.5)
    # the counter
    p.rect(0, 250, 330, 128, 'wood')
    p.rect(0, 244, 336, 10, 'brown')
    p.ellipse(70, 240, 16, 5, 'bone')
    p.candle(120, 244)
    p.figure(430, 390, 200, 'ink', kind='hero', face=-1)
    p.vignette(0.5)
