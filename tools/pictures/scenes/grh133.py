# 133: supper at the long table in the inn's dining hall; hot stew and black
# bread; tipsy guests gossip on every side; the lamps are lit at every hour and
# the shutters closed, so no sky, sun or moon names the hour of the meal.
SIZE = (507, 378)


def draw(p):
    p.room('wine', 'brown', 250, beams='brown')
    # the window shuttered: two plank leaves and a bar across them
    p.window(380, 60, 70, 80, 'wood', frame='brown', bars=False)
    for x in range(388, 450, 10):
        p.line([(x, 60), (x, 140)], 'brown', 2.0, 0.8)
    p.rect(413, 60, 4, 80, 'brown')
    p.rect(374, 96, 82, 6, 'ink')
    p.lantern(150, 60, 1.2)
    p.lantern(330, 60, 1.2)
    # guests behind the table
    for x, kind, face in ((60, 'big', 1), (130, 'old', 1), (200, 'dress', 1), (300, 'big', -1), (370, 'hero', -1), (440, 'old', -1)):
        p.figure(x, 300, 120, 'deep', kind=kind, face=face, arms='forward')
    # the long table and the meal
    p.rect(0, 250, p.w, 20, 'wood')
    p.rect(0, 270, p.w, 108, 'ink')
    for x in (60, 160, 250, 350, 450):
        p.ellipse(x, 250, 22, 7, 'bone')
        p.ellipse(x, 248, 16, 4, 'ember')
        p.ellipse(x + 30, 246, 14, 7, 'brown')
    for x in (110, 300, 410):
        p.rect(x, 228, 10, 20, 'amber')
    # the hero's own supper at the near side of the table
    p.ellipse(254, 330, 90, 26, 'bone')
    p.ellipse(254, 326, 70, 16, 'ember')
    p.ellipse(240, 322, 10, 4, 'amber')
    p.ellipse(276, 328, 8, 3, 'amber')
    p.ellipse(380, 330, 50, 22, 'brown')
    p.ellipse(376, 324, 40, 14, 'wood')
    p.line([(150, 340), (196, 316)], 'steel', 4)
    p.glow(250, 240, 240, 'lamp', 0.15)
    p.vignette(0.5)
