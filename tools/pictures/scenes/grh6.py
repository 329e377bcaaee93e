# 6: the fountain square at the heart of the town; the heron statue over the
# fountain, the inn's front door to the south, the castle gate north, the
# temple's spire west. The page is read at every hour and in every weather, so
# the sky is an even cloud deck: no sun, no moon.
SIZE = (507, 378)


def draw(p):
    p.sky('slate', 'stone', 240)
    p.clouds(40, 10, 'violet', 0.5, spread=30, size=60)
    p.clouds(110, 8, 'purple', 0.35, spread=30, size=55)
    p.castle(250, 190, 0.45, 'purple', lit=0.2)
    p.house(40, 215, 30, 90, 'violet', roof='spire', lit=0.2)  # the temple's spire
    p.town(240, 'violet', hmin=40, hmax=90, lit=0.2)
    p.rect(0, 240, p.w, 138, 'slate')
    p.cobbles(240, 378, 'indigo', 0.5)
    # the fountain: two basins, spray, and the heron with spread wings
    p.ellipse(254, 300, 150, 34, 'stone')
    p.ellipse(254, 296, 136, 26, 'water')
    p.rect(240, 220, 28, 76, 'stone')
    p.ellipse(254, 222, 44, 10, 'rock')
    for dx in (-40, -20, 20, 40):
        p.line([(254, 196), (254 + dx, 232), (254 + dx * 1.6, 290)], 'foam', 1.4, 0.55)
    p.heron(254, 178, 0.9, 'tin', flying=True)
    p.glow(254, 180, 70, 'pale', 0.15)
    # townsfolk about the square
    p.figure(90, 330, 62, 'ink', kind='dress')
    p.figure(120, 334, 66, 'ink', kind='old', hold='stick', face=-1)
    p.figure(420, 340, 72, 'ink', kind='hero', face=-1)
    p.vignette()
