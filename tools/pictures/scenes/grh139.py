# 139: the last opponent comes down from the guest stand: the guard captain
# Galan, a big man in black armour; the crowd falls silent as he draws his
# greatsword. The sun low and red over the lists.
SIZE = (507, 378)


def draw(p):
    p.sky('wine', 'rose', 170)
    p.sun(420, 70, 22, 'ember')
    p.town(130, 'indigo', hmin=30, hmax=60, lit=0.0)
    p.rect(60, 60, 200, 90, 'violet')
    for i in range(8):
        p.poly([(60 + i * 25, 60), (85 + i * 25, 60), (80 + i * 25, 40), (65 + i * 25, 40)], 'blood' if i % 2 else 'pale')
    p.stairs(180, 170, 5, 16, 12, 'wood')
    p.crowd(176, 24, 'ink', 0, 507, 36, 48)
    p.vgrad(176, 378, [(0, 'rose'), (1, 'wine')])
    # Galan, huge, greatsword drawn high
    p.figure(280, 360, 250, 'ink', kind='knight', face=-1, hold='greatsword', arms='up')
    p.glow(220, 90, 60, 'steel', 0.35)
    p.figure(80, 390, 190, 'deep', kind='hero', face=1, hold='sword', arms='forward')
    p.vignette(0.55)
