# 1: waking in the cheapest room upstairs at the inn 「銀の鷺亭」, past noon.
# A narrow bed, the old map and the twenty gold coins on a stool, the
# cypress staff against the wall; through the window the stopped clock tower.
SIZE = (507, 378)


def draw(p):
    p.room('violet', 'wood', 280, beams='brown')
    # the slanting ceiling of an attic room
    p.poly([(0, 0), (507, 0), (507, 40), (0, 110)], 'deep')
    p.window(300, 90, 120, 110, 'mist', frame='brown')
    p.vgrad(90, 200, [(0, 'lavender'), (1, 'pale')], 300, 420)
    p.tower(330, 200, 24, 90, 'purple', roof='spire')
    p.clock_face(342, 140, 9, hands=(4, 50))
    p.town(200, 'dusk', 300, 420, hmin=14, hmax=30, lit=0.0, wmin=14, wmax=26)
    p.rect(355, 90, 5, 110, 'brown')
    p.rect(300, 143, 120, 5, 'brown')
    # the window's light on the floor
    p.poly([(300, 205), (420, 205), (470, 378), (260, 378)], 'pale', 0.12)
    # bed with a rumpled blanket
    p.rect(20, 250, 200, 40, 'wood')
    p.poly([(30, 248), (210, 244), (220, 268), (24, 272)], 'dusk')
    p.ellipse(48, 246, 22, 10, 'bone')
    p.rect(18, 210, 10, 110, 'brown')
    # stool with the map and the purse
    p.rect(232, 300, 50, 8, 'brown')
    p.rect(238, 308, 6, 40, 'brown')
    p.rect(270, 308, 6, 40, 'brown')
    p.poly([(236, 298), (276, 292), (280, 300), (238, 304)], 'bone')
    p.ellipse(262, 292, 8, 6, 'amber')
    p.line([(470, 200), (440, 360)], 'wood', 6)  # the cypress staff
    # the hero, just up, stretching by the window
    p.figure(430, 360, 150, 'ink', kind='hero', face=-1, arms='up')
    p.glow(360, 150, 160, 'pale', 0.12)
    p.vignette()
