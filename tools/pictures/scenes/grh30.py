# 30: inside the smithy, stiflingly hot; the dwarf Gunder strikes red-hot
# iron and sparks fly like stars; the forge glows behind him.
SIZE = (507, 378)


def draw(p):
    p.room('wine', 'brown', 270, beams=None, planks=False)
    p.vgrad(0, 270, [(0, 'ink'), (1, 'wine')])
    p.vgrad(270, 378, [(0, 'wine'), (1, 'ink')])
    # the forge
    p.rect(300, 120, 190, 150, 'stone')
    p.arch(340, 160, 110, 110, 'ink')
    p.glow(395, 240, 160, 'fire', 0.6)
    p.ellipse(395, 250, 50, 20, 'ember')
    p.ellipse(395, 246, 30, 10, 'lamp')
    p.poly([(340, 120), (450, 120), (420, 0), (370, 0)], 'slate')
    # tools on the wall
    for i, x in enumerate((40, 70, 100, 130)):
        p.line([(x, 60), (x, 150)], 'steel', 3)
        p.rect(x - 8, 140 if i % 2 else 52, 16, 10, 'steel')
    # anvil with the glowing iron
    p.poly([(150, 270), (250, 270), (238, 250), (162, 250)], 'ink')
    p.rect(170, 230, 60, 22, 'ink')
    p.poly([(120, 230), (250, 230), (250, 214), (140, 214)], 'steel')
    p.rect(185, 209, 60, 6, 'fire')
    p.glow(215, 210, 70, 'fire', 0.55)
    # the dwarf: short and broad, hammer raised
    p.figure(120, 330, 150, 'ink', kind='big', face=1, arms='up', hold='hammer')
    p.ellipse(132, 212, 14, 24, 'ink')  # the beard
    # sparks
    for _ in range(60):
        x, y = 215 + p.rng.gauss(0, 60), 205 + p.rng.gauss(-30, 40)
        p.circle(x, y, p.rng.choice((1.0, 1.5, 2.0)), p.rng.choice(('lamp', 'fire', 'gold')))
    p.vignette(0.6)
