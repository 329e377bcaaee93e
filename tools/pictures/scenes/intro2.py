# How to play, page 2: the party panel's status block with its values and
# gauges named (left) and the 詳細１ tab (right): the level, the caps that
# turn purple when reached, and the proficiency of the weapon kinds.
import frames

SIZE = (902, 355)


def draw(p):
    fr = frames.take()
    p.rect(0, 0, p.w, p.h, 'ink')
    # the member's status block, enlarged a little
    s = 0.8
    p.paste(fr['story'], 0, 388, 512, 78, 8, 40, s)
    p.mark(8, 40, 512 * s, 78 * s, 'steel', 1)
    p.label('パーティ欄：ひとり分の状態', 8, 8, 14)
    # a numbered badge on each value's name, explained underneath
    terms = (('体力：０になると倒れる', 10, 406), ('魔力：魔法を唱える力', 10, 426), ('敏捷：戦いで動く早さ', 10, 446),
             ('腕力：武器の痛手と荷物', 180, 406), ('知性：魔法の効き目', 180, 426), ('空腹：減ったら食事を', 180, 446),
             ('疲労：休憩と睡眠で回復', 350, 446))
    cr = p.cr
    for i, (text, fx, fy) in enumerate(terms):
        bx, by = 8 + fx * s - 2, 40 + (fy - 388) * s + 2
        p.circle(bx, by, 6.5, 'amber')
        cr.select_font_face('IPAPGothic')
        cr.set_font_size(10)
        cr.set_source_rgb(0, 0, 0)
        cr.move_to(bx - 3, by + 3.5)
        cr.show_text(str(i + 1))
        lx, ly = 8 + (i // 4) * 210, 120 + (i % 4) * 44
        p.circle(lx + 8, ly + 11, 8, 'amber')
        cr.set_font_size(12)
        cr.set_source_rgb(0, 0, 0)
        cr.move_to(lx + 4.5, ly + 15.5)
        cr.show_text(str(i + 1))
        p.label(text, lx + 20, ly, 13)
    # the gauges of hunger and fatigue, larger
    p.paste(fr['story'], 180, 444, 330, 22, 20, 318, 1.2)
    p.mark(20, 318, 330 * 1.2, 22 * 1.2, 'steel', 1)
    # the 詳細１ tab
    s2 = 0.9
    X, Y = 438, 28
    p.paste(fr['detail'], 514, 388, 510, 364, X, Y, s2)
    p.mark(X, Y, 510 * s2, 364 * s2, 'steel', 1)
    p.label('『詳細１』タブ', X, 2, 14)

    def box(x, y, w, h):
        p.mark(X + (x - 514) * s2, Y + (y - 388) * s2, w * s2, h * s2)

    box(524, 388, 100, 100)
    p.label('レベルと次までの経験値', X + 4, Y + 104, 12)
    box(634, 388, 110, 100)
    p.label('能力の上限（達すると紫）', X + 150, Y + 104, 12)
    box(524, 568, 216, 180)
    p.label('武器の種類ごとの熟練度', X + 220, Y + 250, 12)
    p.pointer(X + 220, Y + 262, X + 190, Y + 250)
