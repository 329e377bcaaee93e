# 618: Reme, the river town: before the merchants' hall, a stone building
# with a colonnade beside the river; barges and warehouses. Daylight.
SIZE = (507, 378)


def draw(p):
    p.sky('dusk', 'pale', 220)
    p.clouds(60, 5, 'pale', 0.35, size=60)
    p.town(190, 'lavender', hmin=30, hmax=60, lit=0.0, spires=0.2)
    # the merchants' hall
    p.rect(110, 90, 300, 150, 'purple')
    p.poly([(96, 92), (260, 40), (424, 92)], 'violet')
    for i in range(7):
        p.rect(126 + i * 42, 120, 14, 120, 'mist')
    p.rect(110, 232, 300, 10, 'mist')
    p.rect(240, 160, 40, 80, 'ink')
    p.rect(0, 240, p.w, 50, 'slate')
    p.cobbles(240, 290, 'indigo', 0.4)
    p.water(290, 378, 'water', 'foam', 40, 0.4)
    p.boat(100, 320, 120, 'wood')
    p.rect(90, 290, 40, 20, 'brown')
    p.figure(340, 280, 70, 'ink', kind='noble', face=-1)
    p.figure(380, 282, 70, 'ink', kind='big', face=-1)
    p.figure(200, 300, 90, 'ink', kind='hero', face=1)
    p.vignette(0.45)
