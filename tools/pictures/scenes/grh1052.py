# 1052: the library on the castle's fourth floor: shelves to the ceiling, a
# ladder, a reading desk with an open book and a candle. Night.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    p.shelves(10, 20, 200, 300, 'wood', 6)
    p.shelves(300, 20, 197, 300, 'wood', 6)
    p.window(224, 50, 62, 120, 'indigo', frame='brown')
    p.circle(262, 80, 8, 'pale')
    p.line([(180, 10), (240, 330)], 'brown', 5)
    p.line([(200, 10), (262, 330)], 'brown', 5)
    for k in range(10):
        p.line([(184 + k * 6, 30 + k * 30), (204 + k * 6, 30 + k * 30)], 'brown', 3)
    p.rect(0, 320, p.w, 58, 'slate')
    p.table(170, 290, 170, 'wood', 40)
    p.book(255, 262, 44, 26, 'bone', 'indigo', open_=True)
    p.candle(320, 290)
    p.figure(380, 370, 150, 'ink', kind='robe', face=-1, hold='staff')
    p.figure(100, 376, 160, 'ink', kind='hero', face=1)
    p.vignette(0.5)
