# 79: behind the clock tower old stone steps go down to the canal; halfway
# down a small iron door leads under the tower, its rusty hinges creaking in
# the wind. Overcast evening.
SIZE = (507, 378)


def draw(p):
    p.sky('indigo', 'lavender', 200)
    p.clouds(70, 5, 'steel', 0.35, size=60)
    p.rect(0, 0, 300, 300, 'purple')  # the tower's back wall
    for j in range(10):
        for i in range(8):
            p.rect(i * 40 + (j % 2) * 20, j * 30, 38, 28, 'violet', 0.5)
    p.rect(300, 120, 207, 180, 'slate')
    # the canal below
    p.water(300, 378, 'sea', 'foam', 40, 0.3)
    # steps coming down from the left to the water
    for i in range(9):
        p.rect(0, 200 + i * 12, 340 - i * 30, 12, 'stone')
        p.line([(0, 200 + i * 12), (340 - i * 30, 200 + i * 12)], 'mist', 1.0, 0.3)
    # the little iron door in the wall beside the steps
    p.rect(120, 148, 60, 64, 'steel')
    p.rect(126, 154, 48, 58, 'rock')
    for k in range(4):
        p.circle(134 + k * 12, 160, 2, 'ink')
    p.rect(124, 162, 10, 6, 'ember')
    p.rect(124, 196, 10, 6, 'ember')
    p.line([(174, 180), (184, 176)], 'ink', 3)
    p.lantern(220, 140, 0.7)
    p.boat(420, 340, 90, 'wood')
    p.vignette()
