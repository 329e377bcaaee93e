# 138: the fourth bout: Dalk of the palace guard inches in behind his shield;
# in his eyes, somehow, fear. The white sand of the lists; the crowd behind.
SIZE = (507, 378)


def draw(p):
    p.sky('dusk', 'pale', 160)
    p.town(120, 'purple', hmin=30, hmax=60, lit=0.0)
    p.crowd(170, 24, 'indigo', 0, 507, 50, 64)
    for i in range(12):
        p.rect(i * 45, 140, 6, 40, 'wood')
    p.rect(0, 150, p.w, 6, 'wood')
    p.vgrad(170, 378, [(0, 'mist'), (1, 'lavender')])
    # Dalk: helmet, round shield held up, short sword
    p.figure(340, 350, 190, 'ink', kind='guard', face=-1, hold='sword', arms='forward')
    p.ellipse(300, 250, 40, 50, 'stone')
    p.ellipse(300, 250, 30, 40, 'steel')
    p.circle(300, 250, 7, 'stone')
    p.circle(336, 182, 3, 'pale')  # the frightened glint of an eye
    # the hero's back at the left
    p.figure(90, 380, 200, 'deep', kind='hero', face=1, hold='sword', arms='forward')
    p.vignette(0.45)
