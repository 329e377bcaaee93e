# 119: the hero opens the bony fingers of the water keeper's skeleton gently;
# a brass key tumbles out. A bow to the dead. Lantern light in the dark well.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    p.rock_frame('ink', 70, 20)
    p.glow(200, 220, 240, 'lamp', 0.22)
    # the water keeper's remains slumped against the wall
    p.ellipse(330, 300, 90, 24, 'slate')
    p.circle(380, 206, 22, 'bone')
    p.circle(372, 204, 5, 'ink')
    p.circle(388, 204, 5, 'ink')
    p.rect(374, 216, 14, 6, 'ink', 0.6)
    p.line([(370, 228), (330, 280)], 'bone', 6)
    for k in range(5):
        p.line([(360 - k * 6, 240 + k * 8), (392 - k * 6, 246 + k * 8)], 'bone', 3)
    p.line([(334, 270), (280, 300)], 'bone', 4)
    p.skeleton_hand(268, 300, 1.2)
    p.key(236, 322, 1.1, 'gold', 0.4)
    p.glow(250, 330, 40, 'gold', 0.5)
    # the hero kneels, head bowed
    p.figure(130, 370, 150, 'ink', kind='hero', face=1, arms='forward', hold='lantern')
    p.vignette(0.7)
