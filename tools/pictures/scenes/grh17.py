# 17: the notice board at the north corner of the high street; papers pasted
# over papers: work, missing people, a lost cat, the dry wells, the warning
# about the cemetery at night. The page is read at every hour, so the picture
# shows none: nobody before the board, a low, even, neutral grey cloud cover
# with no sun or moon in it (neither a bright day nor a dusk), the windows unlit.
from kit import C, GREY, mix

SIZE = (507, 378)

WALL, ROAD = mix(C['purple'], GREY, 0.4), mix(C['slate'], GREY, 0.3)


def draw(p):
    p.overcast(210)
    p.town(210, WALL, hmin=60, hmax=120, lit=0.0)
    p.rect(0, 210, p.w, 168, ROAD)
    p.cobbles(210, 378, 'indigo', 0.4)
    # the board on two posts with a little roof
    p.rect(120, 120, 10, 200, 'brown')
    p.rect(378, 120, 10, 200, 'brown')
    p.rect(112, 128, 284, 150, 'wood')
    p.poly([(100, 128), (254, 92), (408, 128)], 'brown')
    papers = ['bone', 'pale', 'bone', 'mist', 'bone', 'pale', 'bone', 'mist', 'bone', 'pale', 'bone']
    for i, c in enumerate(papers):
        x = 124 + (i * 47) % 250
        y = 136 + (i * 37) % 110
        w, h = p.rng.uniform(38, 60), p.rng.uniform(34, 56)
        p.rect(x, y, w, h, c, 0.92)
        for k in range(int(h // 9)):
            p.line([(x + 5, y + 8 + k * 8), (x + w - 6, y + 8 + k * 8)], 'stone', 1.0, 0.6)
    p.circle(300, 190, 9, 'ink')  # a cat drawn on the lost-cat notice
    p.poly([(293, 184), (296, 176), (299, 183)], 'ink')
    p.poly([(301, 183), (304, 176), (307, 184)], 'ink')
    # the street before the board, empty; a bucket of paste left at a post
    p.rect(392, 300, 22, 20, 'brown')
    p.ellipse(403, 300, 11, 3, 'bone')
    p.vignette(0.45)
