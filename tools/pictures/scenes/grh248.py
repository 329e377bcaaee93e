# 248: in the castle dungeon, the cell door open, the young mage Simon
# touches the jade ring of his mother and joins the party. Torchlight.
SIZE = (507, 378)


def draw(p):
    p.stone_wall('deep', 'indigo', 0.7)
    p.rect(0, 300, p.w, 78, 'slate')
    # the cell bars with the door swung open
    p.bars(20, 60, 170, 250, 'steel', 6, 5)
    p.poly([(300, 60), (360, 80), (360, 300), (300, 310)], 'steel', 0.6)
    for k in range(5):
        p.line([(300 + k * 12, 62 + k * 4), (300 + k * 12, 308 - k * 2)], 'stone', 4)
    p.torch(250, 110)
    # Simon, thin, in a worn robe, looking at his ring
    hand = p.figure(230, 350, 190, 'ink', kind='robe', face=1, arms='forward')
    p.circle(hand[0], hand[1], 5, 'jade')
    p.glow(hand[0], hand[1], 34, 'jade', 0.7)
    p.figure(430, 360, 190, 'ink', kind='hero', face=-1)
    p.figure(470, 370, 210, 'deep', kind='big', face=-1, hold='sword')
    p.vignette(0.6)
