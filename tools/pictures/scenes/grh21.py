# 21: the little square of the west well; a rope ladder hangs into the dry
# dark of the stone well; women with empty pails sigh; the well-keeper's hut
# to the north. Day, dusty.
SIZE = (507, 378)


def draw(p):
    p.sky('lavender', 'pale', 200)
    p.town(200, 'dusk', hmin=50, hmax=90, lit=0.0)
    # the well-keeper's hut behind
    p.house(340, 210, 110, 70, 'purple', roof='gable', lit=0.0)
    p.rect(380, 170, 26, 40, 'ink')
    p.rect(0, 200, p.w, 178, 'stone')
    p.cobbles(200, 378, 'slate', 0.5)
    # the well: a round stone ring, a dark mouth, a frame and a rope ladder
    p.ellipse(230, 290, 96, 30, 'rock')
    p.rect(134, 240, 192, 50, 'rock')
    p.ellipse(230, 240, 96, 30, 'steel')
    p.ellipse(230, 240, 80, 22, 'ink')
    for i in range(6):
        p.line([(140 + i * 32, 246), (140 + i * 32, 290)], 'stone', 1.5)
    p.rect(150, 150, 8, 92, 'brown')
    p.rect(302, 150, 8, 92, 'brown')
    p.rect(144, 146, 172, 8, 'brown')
    p.line([(200, 240), (204, 300)], 'bone', 2)
    p.line([(224, 240), (226, 300)], 'bone', 2)
    for k in range(6):
        p.line([(201, 248 + k * 9), (225, 248 + k * 9)], 'bone', 1.5)
    # women with empty pails
    for x, face in ((70, 1), (404, -1), (450, -1)):
        hand = p.figure(x, 350, 100, 'ink', kind='dress', face=face)
        p.poly([(hand[0] - 10, hand[1]), (hand[0] + 10, hand[1]), (hand[0] + 8, hand[1] + 18), (hand[0] - 8, hand[1] + 18)], 'wood')
    p.vignette(0.4)
