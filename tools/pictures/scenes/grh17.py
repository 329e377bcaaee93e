# 17: the notice board at the north corner of the high street; papers pasted
# over papers: work, missing people, a lost cat, the dry wells, the warning
# about the cemetery at night. The page is read at every hour, so the picture
# shows none: nobody before the board, a low, even cloud cover with no sun or
# moon in it, the windows unlit.
SIZE = (507, 378)


def draw(p):
    p.sky('slate', 'stone', 210)
    p.clouds(40, 10, 'violet', 0.55, spread=30, size=60)
    p.clouds(100, 10, 'purple', 0.35, spread=30, size=55)
    p.haze(150, 60, 'mist', 0.2)
    p.town(210, 'purple', hmin=60, hmax=120, lit=0.0)
    p.rect(0, 210, p.w, 168, 'slate')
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
