# 457: in the rock's shadow on the third level of the mine, a small beast
# crouches, nothing but skin and bone, too weak even to run.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'indigo')
    p.rock_frame('deep', 90, 24)
    p.glow(160, 200, 220, 'lamp', 0.2)
    p.poly([(230, 378), (280, 170), (360, 130), (440, 180), (507, 378)], 'slate')
    p.rect(0, 320, p.w, 58, 'deep')
    # the starving creature curled up
    p.ellipse(250, 305, 46, 22, 'rock')
    for k in range(5):
        p.line([(224 + k * 12, 292), (226 + k * 12, 316)], 'slate', 2)
    p.circle(206, 300, 14, 'rock')
    p.poly([(198, 290), (192, 274), (206, 286)], 'rock')
    p.poly([(210, 288), (214, 272), (218, 290)], 'rock')
    p.circle(202, 298, 3, 'lamp')
    p.line([(290, 310), (320, 318), (330, 330)], 'rock', 3)
    p.figure(100, 370, 170, 'ink', kind='hero', face=1, hold='lantern')
    p.vignette(0.6)
