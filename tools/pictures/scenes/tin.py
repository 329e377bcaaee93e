# The tin quill emblem at the left of the status line's title: a silver-grey
# quill laid slantwise on the dark, its nib down to the left.
SIZE = (26, 20)
SCALE = 8


def draw(p):
    p.rect(0, 0, p.w, p.h, 'night')
    p.glow(104, 80, 90, 'steel', 0.35)
    p.quill(28, 146, 190, 14, 'tin', 'tin', 34)
    p.line([(60, 118), (176, 26)], 'stone', 4)  # the shaft through the vane
    p.line([(10, 150), (28, 146)], 'pale', 6)  # the ink line it leaves
