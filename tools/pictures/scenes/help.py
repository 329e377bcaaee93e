# How to play, page 3 (a narrow column at the right): the rest choice under
# the story, the map tab with the party's place, and the starting bag: the
# map and twenty gold coins.
import frames

SIZE = (197, 330)


def draw(p):
    fr = frames.take()
    p.rect(0, 0, p.w, p.h, 'ink')
    p.paste(fr['story'], 0, 280, 197, 80, 0, 20, 1.0)
    p.mark(1, 82, 100, 20)
    p.label('休憩・睡眠・記録', 2, 0, 12)
    p.paste(fr['map'], 668, 520, 197, 110, 0, 130, 1.0)
    p.mark(1, 130, 195, 110, 'steel', 1)
    p.label('地図タブ：いまの場所', 2, 110, 12)
    p.paste(fr['story'], 520, 387, 197, 38, 0, 282, 1.0)
    p.mark(1, 282, 195, 38, 'steel', 1)
    p.label('はじめの持ち物', 2, 252, 12)
