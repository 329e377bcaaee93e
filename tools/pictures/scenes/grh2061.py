# 2061: the ferry pier of the merchant city Merkit; the ferryman on the
# boards holds out his hand: "ten gold coins a head" for Seletar across the
# water; warehouses and cranes behind, a grey morning.
SIZE = (507, 378)


def draw(p):
    p.sky('slate', 'mist', 200)
    p.clouds(50, 6, 'pale', 0.3, size=60)
    p.town(200, 'violet', hmin=50, hmax=100, lit=0.1, spires=0.0)
    p.line([(420, 200), (420, 60), (480, 70)], 'ink', 5)
    p.line([(480, 70), (480, 130)], 'ink', 1.5)
    p.water(200, 378, 'sea', 'foam', 50, 0.35)
    # the pier
    p.poly([(0, 260), (330, 260), (330, 290), (0, 290)], 'wood')
    for i in range(9):
        p.rect(10 + i * 38, 290, 8, 60, 'brown')
    p.boat(400, 300, 150, 'wood')
    hand = p.figure(260, 262, 120, 'ink', kind='old', face=-1, arms='forward')
    p.figure(100, 262, 130, 'deep', kind='hero', face=1)
    p.figure(60, 262, 140, 'deep', kind='big', face=1)
    p.vignette(0.45)
