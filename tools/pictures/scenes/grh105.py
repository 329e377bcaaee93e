# 105: a rusted iron sluice gate across the tunnel, a great brass padlock on
# it; it will not move; through the gap the sound of water beyond.
SIZE = (507, 378)


def draw(p):
    p.rect(0, 0, p.w, p.h, 'deep')
    p.arch(60, 20, 387, 358, 'indigo')
    p.rock_frame('ink', 50, 14)
    # the gate: iron plates and rivets, streaked with rust
    p.rect(100, 90, 307, 260, 'stone')
    for j in range(4):
        p.rect(100, 90 + j * 65, 307, 6, 'rock')
        for i in range(10):
            p.circle(112 + i * 32, 100 + j * 65, 3, 'steel')
    for _ in range(24):
        x = p.rng.uniform(100, 400)
        p.line([(x, p.rng.uniform(96, 300)), (x + p.rng.uniform(-3, 3), p.rng.uniform(300, 350))], 'ember', 2, 0.35)
    # the gap at the side with a sliver of water light
    p.rect(404, 90, 6, 260, 'ink')
    p.glow(407, 220, 60, 'foam', 0.3)
    # hasp, chain and the brass padlock
    p.rect(230, 200, 50, 14, 'steel')
    p.arch(240, 196, 30, 40, 'amber')
    p.arch(246, 204, 18, 30, 'stone')
    p.rect(228, 220, 54, 46, 'amber')
    p.rect(252, 234, 6, 16, 'ink')
    p.glow(255, 240, 60, 'lamp', 0.35)
    p.water(350, 378, 'sea', 'foam', 20, 0.25)
    p.vignette(0.6)
