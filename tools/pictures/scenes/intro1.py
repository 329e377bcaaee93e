# How to play, page 1: the whole story screen, reduced, with its parts named:
# the status line, the story text, the choices, the party panel (the acting
# member in blue), the info panel's tabs and the items in it.
import frames

SIZE = (615, 461)


def draw(p):
    f = frames.take()['story']
    s = 615 / 1024.0
    p.rect(0, 0, p.w, p.h, 'ink')
    p.paste(f, 0, 0, 1024, 768, 0, 0, s)

    def box(x, y, w, h):  # a part of the frame, in frame pixels
        p.mark(x * s + 1, y * s + 1, w * s - 2, h * s - 2)

    box(0, 0, 520, 20)
    p.label('日付・時刻・天気・いる場所', 330, 16, 12)
    box(0, 20, 1024, 200)
    p.label('物語の文章', 470, 80, 14)
    box(0, 278, 170, 82)
    p.label('▽ 選択肢：クリックして行動を選ぶ', 110, 178, 12)
    box(0, 388, 512, 78)
    p.label('← 行動するメンバー（青）', 100, 228, 11)
    box(0, 466, 512, 300)
    p.label('パーティ：名前をクリックで切り替え', 20, 360, 12)
    box(545, 364, 445, 24)
    p.label('タブ：所持品・魔法・詳細・挿絵・地図', 600, 196, 12, anchor='right')
    box(514, 388, 510, 380)
    p.label('所持品や魔法はクリックで使う', 600, 330, 12, anchor='right')
    p.pointer(440, 330, 380, 262)
