# 214: the craftsmen's street of the castle town: workshops with hanging
# signs, chimneys smoking, the smell of leather and hot metal; a cart.
SIZE = (507, 378)


def draw(p):
    p.sky('violet', 'lavender', 200)
    p.clouds(50, 4, 'mist', 0.3, size=50)
    p.poly([(0, 378), (180, 210), (330, 210), (507, 378)], 'slate')
    p.cobbles(210, 378, 'indigo', 0.4)
    for x, base, w, h, c in ((0, 300, 150, 220, 'purple'), (130, 230, 60, 100, 'violet'), (317, 230, 60, 100, 'violet'),
                             (357, 300, 150, 220, 'purple')):
        p.house(x, base, w, h, c, roof='gable', lit=0.25)
    for x in (40, 460, 160, 340):
        p.rect(x, 40, 12, 60, 'stone')
        for k in range(5):
            p.circle(x + 6 + k * 6, 30 - k * 12, 8 + k * 2, 'mist', 0.35)
    # signs: a shoe, a hammer, a key
    for x, y, sign in ((150, 150, 'hammer'), (340, 150, 'key'), (120, 210, 'shoe')):
        p.line([(x - 30 if x < 254 else x + 30, y - 20), (x, y - 20)], 'ink', 3)
        p.rect(x - 18, y - 20, 36, 30, 'wood')
        if sign == 'key':
            p.key(x - 12, y - 5, 0.6, 'gold')
        elif sign == 'hammer':
            p.rect(x - 10, y - 14, 20, 8, 'steel')
            p.rect(x - 2, y - 6, 4, 14, 'bone')
        else:
            p.poly([(x - 12, y), (x - 10, y - 14), (x - 4, y - 14), (x - 2, y - 4), (x + 12, y - 2), (x + 12, y + 4), (x - 12, y + 4)], 'bone')
    p.glow(460, 260, 60, 'fire', 0.4)
    p.rect(440, 240, 40, 40, 'fire', 0.7)
    p.carriage(240, 320, 0.55, 'brown', lit=False)
    p.figure(200, 360, 110, 'ink', kind='big', face=1, hold='hammer')
    p.figure(320, 350, 90, 'ink', kind='hero', face=-1)
    p.vignette(0.45)
