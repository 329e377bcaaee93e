# 990: the third basement under the theatre: the door opens and a man in a
# tailcoat turns: Galius, Freya's steward and keeper of the cages, who
# offers the guests the fate of the caged beasts. Empty cages behind, gaslit red.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'night')
    p.vgrad(0, 300, [(0, 'ink'), (1, 'wine')])
    p.rect(0, 300, p.w, 78, 'deep')
    for x in (20, 150, 360):
        p.bars(x, 120, 120, 170, 'stone', 7, 4)
    p.rect(20, 290, 460, 8, 'slate')
    p.glow(254, 120, 180, 'rose', 0.25)
    p.torch(254, 80)
    # Galius in his tailcoat, turning, one gloved hand raised
    hand = p.figure(280, 350, 230, 'ink', kind='hero', face=-1, arms='up')
    p.poly([(262, 230), (298, 230), (318, 300), (300, 296), (286, 240)], 'ink')
    p.rect(270, 160, 20, 14, 'pale')  # shirt front
    p.circle(hand[0], hand[1], 6, 'pale')
    p.rect(266, 110, 28, 4, 'ink')
    p.rect(270, 92, 20, 20, 'ink')  # top hat
    p.figure(80, 390, 200, 'deep', kind='hero', face=1, hold='sword', arms='forward')
    p.vignette(0.6)
