# 801: the gear room on the clock tower's ground floor: great toothed wheels
# at rest, shafts and chains, dust in the light of a slit window.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    p.rect(0, 300, p.w, 78, 'slate')
    p.rect(236, 20, 14, 120, 'lavender')
    p.poly([(236, 20), (250, 20), (330, 378), (190, 378)], 'pale', 0.08)
    p.gear(130, 170, 110, 18, 'stone', angle=0.1)
    p.gear(290, 110, 70, 12, 'rock', angle=0.3)
    p.gear(400, 230, 90, 15, 'steel', angle=0.05)
    p.gear(260, 250, 44, 9, 'amber', angle=0.2)
    p.line([(290, 110), (290, 0)], 'steel', 8)
    p.chain([(470, 0), (470, 300)], 'steel', 10)
    p.chain([(20, 0), (30, 260)], 'steel', 10)
    for _ in range(40):
        p.circle(p.rng.uniform(190, 330), p.rng.uniform(40, 360), 1.0, 'pale', 0.6)
    p.figure(300, 360, 110, 'ink', kind='hero', face=-1, hold='lantern')
    p.vignette(0.6)
