# 6: the fountain square at the heart of the town; the heron statue over the
# fountain, the inn's front door to the south, the castle gate north, the
# temple's spire west. The page is read at every hour and in every weather, so
# the square shows none: a flat grey cloud deck with no sun, moon or glow in
# it, the windows shuttered and unlit, no cast shadow.
from kit import C, mix

SIZE = (507, 378)

# the overcast's greys: the kit's blue stones drawn halfway to a neutral grey
GREY = (0.42, 0.43, 0.45)
SKY_TOP, SKY_LOW = mix(C['stone'], GREY, 0.5), mix(C['steel'], GREY, 0.5)
CLOUD, CLOUD_DARK = mix(C['steel'], GREY, 0.3), mix(C['rock'], GREY, 0.4)
WALL, FAR = mix(C['stone'], GREY, 0.35), mix(C['slate'], GREY, 0.3)


def draw(p):
    p.vgrad(0, 240, [(0, SKY_TOP), (1, SKY_LOW)])
    # the cloud deck: even grey bands, no break for a sun or a moon
    p.clouds(40, 10, CLOUD, 0.3, spread=30, size=60)
    p.clouds(110, 10, CLOUD_DARK, 0.35, spread=30, size=55)
    p.haze(170, 70, CLOUD, 0.2)
    p.castle(250, 190, 0.45, FAR, lit=0.0)
    p.house(40, 215, 30, 90, WALL, roof='spire', lit=0.0)  # the temple's spire
    p.town(240, WALL, hmin=40, hmax=90, lit=0.0)
    p.rect(0, 240, p.w, 138, FAR)
    p.cobbles(240, 378, 'stone', 0.5)
    # the fountain: two basins, spray, and the heron with spread wings
    p.ellipse(254, 300, 150, 34, 'rock')
    p.ellipse(254, 296, 136, 26, 'water')
    p.rect(240, 220, 28, 76, 'rock')
    p.ellipse(254, 222, 44, 10, 'steel')
    for dx in (-40, -20, 20, 40):
        p.line([(254, 196), (254 + dx, 232), (254 + dx * 1.6, 290)], 'foam', 1.4, 0.55)
    p.heron(254, 178, 0.9, 'tin', flying=True)
    # townsfolk about the square
    p.figure(90, 330, 62, 'ink', kind='dress')
    p.figure(120, 334, 66, 'ink', kind='old', hold='stick', face=-1)
    p.figure(420, 340, 72, 'ink', kind='hero', face=-1)
    p.vignette(0.35)
