# 1017: a window on the castle's second floor looking down on the courtyard:
# a tall arched window, below it the courtyard with its well and trees,
# the other wings around it. Evening.
SIZE = (507, 378)


def draw(p):
    p.stone_wall('deep', 'indigo', 0.6)
    # the view through the window
    p.cr.save()
    p.cr.new_path()
    p.cr.rectangle(150, 80, 210, 240)
    p.cr.clip()
    p.sky('violet', 'rose', 320)
    p.rect(150, 150, 210, 180, 'purple')
    for i in range(5):
        p.rect(162 + i * 40, 160, 10, 16, 'lamp')
    p.rect(150, 230, 210, 100, 'moss')
    p.ellipse(255, 270, 24, 8, 'stone')
    p.tree(190, 260, 60, 'leaf')
    p.tree(320, 260, 60, 'leaf')
    p.cr.restore()
    p.arch(140, 40, 230, 290, 'ink', 0.0)
    p.rect(140, 80, 10, 250, 'stone')
    p.rect(360, 80, 10, 250, 'stone')
    p.cr.new_path()
    p.cr.rectangle(140, 40, 230, 40)
    p.fill('stone')
    p.rect(251, 80, 8, 240, 'stone')
    p.rect(150, 196, 210, 6, 'stone')
    p.rect(120, 320, 270, 16, 'rock')
    p.rect(0, 336, p.w, 42, 'slate')
    # curtains
    p.poly([(100, 30), (150, 30), (140, 330), (90, 336)], 'wine')
    p.poly([(360, 30), (410, 30), (420, 336), (370, 330)], 'wine')
    p.figure(440, 378, 150, 'ink', kind='hero', face=-1)
    p.vignette(0.5)
