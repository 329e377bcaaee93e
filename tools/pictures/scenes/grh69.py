# 69: the day of the tournament in the east square; the crowd packs the
# fence, the sand of the lists is swept white; under the guest stand's canopy
# sits the guard captain Galan in black; the herald calls the hero's name.
SIZE = (507, 378)


def draw(p):
    p.sky('dusk', 'pale', 180)
    p.clouds(40, 6, 'pale', 0.35, size=50)
    p.town(150, 'purple', hmin=40, hmax=80, lit=0.0)
    # the guest stand with its striped canopy
    p.rect(280, 90, 200, 80, 'violet')
    for i in range(8):
        p.poly([(280 + i * 25, 90), (305 + i * 25, 90), (300 + i * 25, 70), (285 + i * 25, 70)], 'rose' if i % 2 else 'pale')
    p.crowd(160, 8, 'indigo', 285, 475, 34, 44)
    p.figure(380, 165, 64, 'ink', kind='knight', face=-1)  # Galan
    for x in (300, 460):
        p.line([(x, 60), (x, 40)], 'wood', 2)
        p.poly([(x, 40), (x + 18, 45), (x, 50)], 'blood')
    # the lists
    p.vgrad(170, 378, [(0, 'mist'), (1, 'lavender')])
    for i in range(12):
        p.rect(i * 45, 176, 6, 40, 'wood')
    p.rect(0, 184, p.w, 6, 'wood')
    p.rect(0, 202, p.w, 6, 'wood')
    p.crowd(214, 22, 'indigo', 0, 507, 50, 66)
    # the herald and the hero stepping in
    p.figure(130, 330, 110, 'purple', kind='noble', face=1, arms='up')
    p.figure(330, 370, 140, 'ink', kind='hero', face=-1, hold='sword')
    p.vignette(0.45)
