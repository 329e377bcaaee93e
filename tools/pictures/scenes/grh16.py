# 16: the theatre street; bright posters on the walls, the Royal Theatre's
# dome at the end of the street, and on a poster the singer Freya smiling
# under gold letters. The page is read at every hour and in every weather, so
# the street shows none: the cemetery's low, even cloud cover with no sun,
# moon, stars or sunset in it, the street lamps unlit, the theatre's doors
# shut and nobody in the street (a crowd at the doors would name the hour).
from kit import C, mix

SIZE = (507, 378)

GREY = (0.42, 0.43, 0.45)
WALL, ROAD = mix(C['violet'], GREY, 0.3), mix(C['slate'], GREY, 0.3)
ROAD_STEP = mix(C['stone'], GREY, 0.35)


def unlit_lamp(p, x, y):
    p.line([(x, y - 30), (x, y - 14)], 'ink', 2)
    p.rect(x - 6, y - 9, 12, 18, 'stone')
    p.rect(x - 4, y - 7, 8, 14, 'slate')
    p.rect(x - 7, y - 12, 14, 3, 'ink')
    p.rect(x - 7, y + 9, 14, 3, 'ink')


def draw(p):
    # the cloud deck: layered violet bands, no break for a sun or a moon
    p.sky('slate', 'stone', 230)
    p.clouds(30, 8, 'violet', 0.55, spread=30, size=60)
    p.clouds(80, 8, 'purple', 0.35, spread=30, size=55)
    p.haze(110, 50, 'mist', 0.2)
    # the theatre's dome at the far end, its doors shut
    p.rect(170, 120, 170, 110, 'purple')
    p.ellipse(255, 122, 70, 52, 'dusk')
    p.rect(250, 50, 10, 24, 'dusk')
    for i in range(6):
        p.rect(180 + i * 28, 140, 10, 90, 'dusk')
    p.rect(170, 120, 170, 14, 'lavender')
    p.rect(236, 184, 38, 46, 'wine')
    p.line([(255, 184), (255, 230)], 'ink', 1.5)
    # the steps up to its doors
    p.rect(150, 230, 210, 20, ROAD_STEP)
    for k in range(3):
        p.line([(150, 234 + k * 6), (360, 234 + k * 6)], 'slate', 1.2)
    # the street narrows toward it
    p.poly([(0, 0), (150, 80), (150, 250), (0, 378)], WALL)
    p.poly([(507, 0), (360, 80), (360, 250), (507, 378)], WALL)
    p.poly([(0, 378), (150, 250), (360, 250), (507, 378)], ROAD)
    p.cobbles(250, 378, 'indigo', 0.4)
    # posters along the walls
    for x, y, w, h, c in ((20, 120, 60, 90, 'rose'), (92, 120, 40, 70, 'amber'), (400, 130, 52, 80, 'jade')):
        p.rect(x, y, w, h, c, 0.85)
        p.rect(x + 6, y + 8, w - 12, 6, 'bone', 0.7)
    # Freya's poster, large, on the right wall, its letters in gold leaf
    p.rect(412, 230, 80, 120, 'wine')
    p.rect(418, 236, 68, 108, 'rose')
    p.figure(452, 346, 96, 'ink', kind='dress', face=-1, accent='gold')
    p.rect(422, 240, 60, 8, 'gold')
    unlit_lamp(p, 150, 170)
    unlit_lamp(p, 360, 170)
    p.haze(300, 60, 'mist', 0.1)
    p.vignette(0.4)
