# 16: the theatre street at dusk; bright posters on the walls, the Royal
# Theatre's dome at the end of the street, and on a poster the singer Freya
# smiling under gold letters.
SIZE = (507, 378)


def draw(p):
    p.sky('indigo', 'rose', 230)
    p.stars(30, 90)
    # the theatre's dome at the far end
    p.rect(170, 120, 170, 110, 'purple')
    p.ellipse(255, 122, 70, 52, 'dusk')
    p.rect(250, 50, 10, 24, 'dusk')
    for i in range(6):
        p.rect(180 + i * 28, 140, 10, 90, 'dusk')
    p.rect(170, 120, 170, 14, 'lavender')
    p.glow(255, 200, 120, 'amber', 0.3)
    # the street narrows toward it
    p.poly([(0, 0), (150, 80), (150, 250), (0, 378)], 'violet')
    p.poly([(507, 0), (360, 80), (360, 250), (507, 378)], 'violet')
    p.poly([(0, 378), (150, 250), (360, 250), (507, 378)], 'slate')
    p.cobbles(250, 378, 'indigo', 0.4)
    # posters along the left wall
    for k, (x, y, w, h, c) in enumerate(((20, 120, 60, 90, 'rose'), (92, 120, 40, 70, 'amber'), (400, 130, 52, 80, 'jade'))):
        p.rect(x, y, w, h, c, 0.85)
        p.rect(x + 6, y + 8, w - 12, 6, 'bone', 0.7)
    # Freya's poster, large, on the right wall
    p.rect(412, 230, 80, 120, 'wine')
    p.rect(418, 236, 68, 108, 'rose')
    p.figure(452, 346, 96, 'ink', kind='dress', face=-1, accent='gold')
    p.rect(422, 240, 60, 8, 'gold')
    p.glow(452, 244, 40, 'gold', 0.4)
    p.lantern(150, 170, 0.8)
    p.lantern(360, 170, 0.8)
    p.figure(220, 320, 80, 'ink', kind='noble', face=1)
    p.figure(276, 318, 74, 'ink', kind='hero', face=-1)
    p.vignette()
