# 21: the little square of the west well; a rope ladder hangs into the dry
# dark of the stone well, the rim's stones worn round by generations of pails;
# the well-keeper's hut to the north. The page is read at every hour and in
# every weather, so the square shows none: the cemetery's low, even cloud
# cover with no sun, moon or glow in it, the hut's window shuttered, and
# nobody at the well (women drawing water would name the hour); only a pail
# left on the rim, as it stands there at night too.
from kit import C, mix

SIZE = (507, 378)

GREY = (0.42, 0.43, 0.45)
WALL, FAR = mix(C['stone'], GREY, 0.35), mix(C['slate'], GREY, 0.3)


def draw(p):
    # the cloud deck: layered violet bands, no break for a sun or a moon
    p.sky('slate', 'stone', 200)
    p.clouds(40, 10, 'violet', 0.55, spread=30, size=60)
    p.clouds(105, 10, 'purple', 0.35, spread=30, size=55)
    p.haze(150, 60, 'mist', 0.2)
    p.town(200, WALL, hmin=50, hmax=90, lit=0.0)
    # the well-keeper's hut behind, its window shuttered
    p.house(340, 210, 110, 70, 'purple', roof='gable', lit=0.0)
    p.rect(380, 170, 26, 40, 'ink')
    p.rect(356, 176, 16, 16, 'brown')
    p.line([(364, 176), (364, 192)], 'ink', 1.5)
    p.rect(0, 200, p.w, 178, FAR)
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
    # the worn hollows in the rim where the pails were set down, and one pail
    # left standing on it, empty
    for x in (160, 272, 300):
        p.ellipse(x, 228, 12, 3, 'stone', 0.8)
    p.poly([(282, 206), (306, 206), (302, 228), (286, 228)], 'wood')
    p.line([(282, 206), (294, 194), (306, 206)], 'steel', 1.5)
    p.ellipse(294, 206, 12, 3, 'ink')
    p.haze(300, 60, 'mist', 0.12)
    p.vignette(0.4)
