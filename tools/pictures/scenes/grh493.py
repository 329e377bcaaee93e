# 493: at the deepest point of the mine, the demon Scarmiglione in rotting
# armour, scraping at the rock with bony fingers ("water... more water...")
# slowly turns around.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'night')
    p.rock_frame('ink', 80, 26)
    p.glow(300, 180, 230, 'jade', 0.25)
    # the scraped rock face
    p.poly([(330, 0), (507, 0), (507, 378), (380, 378)], 'slate')
    for k in range(6):
        p.line([(400, 80 + k * 30), (440, 100 + k * 30)], 'stone', 3)
    # the demon, hunched and turning, rotting armour
    hand = p.figure(300, 360, 260, 'wine', kind='knight', face=-1, arms='up', light=-1, rim='jade')
    p.poly([(250, 140), (350, 140), (340, 230), (262, 230)], 'rock', 0.9)
    for k in range(4):
        p.line([(260, 160 + k * 18), (340, 166 + k * 18)], 'ember', 2, 0.4)
    p.circle(302, 108, 18, 'bone')
    p.circle(295, 106, 4, 'jade')
    p.circle(309, 106, 4, 'jade')
    p.glow(302, 106, 30, 'jade', 0.6)
    p.skeleton_hand(hand[0], hand[1] + 10, 1.3)
    p.figure(90, 380, 170, 'ink', kind='hero', face=1, hold='sword', arms='forward')
    p.figure(160, 380, 150, 'ink', kind='robe', face=1, hold='staff')
    p.vignette(0.6)
