# 1661: in Dalles the boatman leans on his oar and holds out a hand: "to the
# far bank, ten gold coins a head". A canal between the city's pale walls,
# domes and the desert sky.
SIZE = (507, 378)


def draw(p):
    p.sky('indigo', 'amber', 220)
    p.sun(120, 210, 20, 'lamp')
    p.house(20, 220, 90, 110, 'violet', roof='dome', lit=0.2)
    p.house(300, 210, 70, 140, 'purple', roof='dome', lit=0.2)
    p.tower(400, 220, 26, 170, 'violet', roof='dome', lit=0.2)
    p.town(220, 'purple', 120, 300, hmin=40, hmax=80, lit=0.3)
    p.water(230, 378, 'water', 'foam', 50, 0.4)
    p.boat(250, 320, 200, 'wood')
    hand = p.figure(300, 314, 130, 'ink', kind='old', face=-1, arms='forward')
    p.line([(330, 180), (360, 360)], 'wood', 5)
    p.rect(0, 330, 150, 48, 'stone')
    p.figure(80, 340, 150, 'deep', kind='hero', face=1)
    p.vignette(0.5)
