# 6: the fountain square at the heart of the town; the heron statue over the
# fountain, the inn's front door to the south, the castle gate north, the
# temple's spire west. The page is read at every hour and in every weather, so
# the square shows none: a low, even, neutral grey cloud cover with no sun, moon
# or glow in it, the windows shuttered and unlit, no cast shadow, and nobody
# about the fountain (a crowd would name the hour).
from kit import C, mix

SIZE = (507, 378)

# the houses' stone: the kit's blue stones drawn a third of the way to grey
GREY = (0.42, 0.43, 0.45)
WALL, FAR = mix(C['stone'], GREY, 0.35), mix(C['slate'], GREY, 0.3)


def draw(p):
    # the cloud deck: an even, neutral grey with no break for a sun or a moon;
    # neither a bright day, a night blue nor a sunset violet
    p.overcast(240)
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
    p.haze(300, 60, 'mist', 0.12)
    p.vignette(0.35)
