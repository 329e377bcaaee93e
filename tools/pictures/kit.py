"""The drawing kit shared by every picture.

One flat, layered style: night blues and purples in bands of flat colour,
warm amber only where there is light (lamps, fire, gold). Every picture is
drawn by a short program in scenes/ that receives a Pic and calls the
helpers below; the random numbers come from the picture's own seed, so a
render is the same on every run.
"""
import math
import random
import struct

import cairo
import numpy as np

# The palette of the style, as (r, g, b) in 0..1.


def hexrgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


C = {name: hexrgb(value) for name, value in {
    'ink': '#07071a', 'night': '#0d0d26', 'deep': '#15143a', 'indigo': '#201d52',
    'violet': '#2f2866', 'purple': '#433479', 'dusk': '#5a4690', 'lavender': '#7d6ab0',
    'mist': '#a898d0', 'pale': '#dcd4f2', 'white': '#f4f0ff',
    'slate': '#2a2d4e', 'stone': '#3b3e66', 'rock': '#4c4f7a', 'steel': '#6c7098',
    'sea': '#14304f', 'water': '#1d4a6e', 'foam': '#6fa0c8',
    'leaf': '#1c3340', 'moss': '#2b4a4a',
    'amber': '#e2a044', 'lamp': '#f7cf74', 'gold': '#f0c040', 'ember': '#d8652c',
    'fire': '#f08a30', 'blood': '#8c2438', 'rose': '#b8506e', 'wine': '#5a1f40',
    'bone': '#d9d0bc', 'skin': '#d8a98a', 'brown': '#4a3040', 'wood': '#5c3c48',
    'jade': '#3fa88a', 'tin': '#b8bcd0',
}.items()}


# the neutral grey that the town's overcast and its stone are drawn toward
GREY = (0.42, 0.43, 0.45)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def col(c):
    return C[c] if isinstance(c, str) else c


class Pic:
    """A picture being drawn: a cairo surface, its context and its seed."""

    def __init__(self, width, height, seed):
        self.w, self.h = width, height
        self.surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
        self.cr = cairo.Context(self.surface)
        self.rng = random.Random(seed)
        self.cr.set_line_join(cairo.LINE_JOIN_ROUND)
        self.cr.set_line_cap(cairo.LINE_CAP_ROUND)

    # ---- basic shapes -------------------------------------------------
    def fill(self, c, alpha=1.0):
        self.cr.set_source_rgba(*col(c), alpha)
        self.cr.fill()

    def rect(self, x, y, w, h, c, alpha=1.0):
        self.cr.rectangle(x, y, w, h)
        self.fill(c, alpha)

    def poly(self, pts, c, alpha=1.0):
        self.cr.move_to(*pts[0])
        for p in pts[1:]:
            self.cr.line_to(*p)
        self.cr.close_path()
        self.fill(c, alpha)

    def circle(self, x, y, r, c, alpha=1.0):
        self.cr.new_path()
        self.cr.arc(x, y, r, 0, 2 * math.pi)
        self.fill(c, alpha)

    def ellipse(self, x, y, rx, ry, c, alpha=1.0):
        cr = self.cr
        cr.save()
        cr.translate(x, y)
        cr.scale(rx, ry)
        cr.new_path()
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        self.fill(c, alpha)

    def line(self, pts, c, width=2.0, alpha=1.0):
        cr = self.cr
        cr.new_path()
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        cr.set_source_rgba(*col(c), alpha)
        cr.set_line_width(width)
        cr.stroke()

    def arch(self, x, y, w, h, c, alpha=1.0):
        """A round-topped opening: left x, top y of the arch's crown."""
        r = w / 2.0
        cr = self.cr
        cr.new_path()
        cr.move_to(x, y + h)
        cr.line_to(x, y + r)
        cr.arc(x + r, y + r, r, math.pi, 2 * math.pi)
        cr.line_to(x + w, y + h)
        cr.close_path()
        self.fill(c, alpha)

    # ---- light and air ------------------------------------------------
    def vgrad(self, y0, y1, stops, x0=0, x1=None):
        """A vertical gradient band; stops are (t, colour)."""
        x1 = self.w if x1 is None else x1
        g = cairo.LinearGradient(0, y0, 0, y1)
        for t, c in stops:
            g.add_color_stop_rgb(t, *col(c))
        self.cr.rectangle(x0, y0, x1 - x0, y1 - y0)
        self.cr.set_source(g)
        self.cr.fill()

    def sky(self, top, bottom, y1=None):
        self.vgrad(0, self.h if y1 is None else y1, [(0, top), (1, bottom)])

    def glow(self, x, y, r, c, alpha=0.6):
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, *col(c), alpha)
        g.add_color_stop_rgba(1, *col(c), 0)
        self.cr.new_path()
        self.cr.arc(x, y, r, 0, 2 * math.pi)
        self.cr.set_source(g)
        self.cr.fill()

    def stars(self, n, y1, c='pale', x0=0, x1=None):
        x1 = self.w if x1 is None else x1
        for _ in range(n):
            x, y = self.rng.uniform(x0, x1), self.rng.uniform(0, y1)
            r = self.rng.choice((0.6, 0.8, 1.0, 1.4))
            self.circle(x, y, r, c, self.rng.uniform(0.4, 1.0))

    def moon(self, x, y, r, c='pale', phase=0.0, back='night'):
        """A moon with its halo; phase > 0 cuts a crescent with the sky colour."""
        self.glow(x, y, r * 3.2, c, 0.25)
        self.circle(x, y, r, c)
        if phase:
            self.circle(x + r * phase, y - r * 0.2, r * 0.95, back)

    def sun(self, x, y, r, c='lamp'):
        self.glow(x, y, r * 4, c, 0.35)
        self.circle(x, y, r, c)

    def clouds(self, y, n, c, alpha=0.5, spread=None, size=40):
        for _ in range(n):
            cx = self.rng.uniform(-20, self.w + 20)
            cy = y + self.rng.uniform(-(spread or size), spread or size)
            for k in range(4):
                self.ellipse(cx + k * size * 0.6, cy + self.rng.uniform(-4, 4),
                             size * self.rng.uniform(0.6, 1.1), size * 0.28, c, alpha)

    def overcast(self, y1, base=None):
        """A low, even, neutral grey cloud deck from the top down to y1: no
        sun, moon, stars or glow in it, and neither a night blue nor a sunset
        violet, so that it reads true at any hour and in any weather."""
        base = GREY if base is None else base
        self.vgrad(0, y1, [(0, mix(C['slate'], base, 0.7)), (1, mix(C['stone'], base, 0.8))])
        self.clouds(y1 * 0.18, 10, mix(C['slate'], base, 0.6), 0.5, spread=30, size=60)
        self.clouds(y1 * 0.45, 10, mix(C['steel'], base, 0.6), 0.3, spread=30, size=55)
        self.haze(y1 * 0.6, y1 * 0.3, mix(C['mist'], base, 0.7), 0.18)

    def rain(self, n, c='mist', alpha=0.35, slant=6, length=16):
        for _ in range(n):
            x, y = self.rng.uniform(0, self.w + 20), self.rng.uniform(0, self.h)
            self.line([(x, y), (x - slant, y + length)], c, 1.0, alpha)

    def vignette(self, strength=0.55):
        g = cairo.RadialGradient(self.w / 2, self.h / 2, min(self.w, self.h) * 0.35,
                                 self.w / 2, self.h / 2, max(self.w, self.h) * 0.75)
        g.add_color_stop_rgba(0, 0, 0, 0.05, 0)
        g.add_color_stop_rgba(1, 0, 0, 0.05, strength)
        self.cr.rectangle(0, 0, self.w, self.h)
        self.cr.set_source(g)
        self.cr.fill()

    def haze(self, y, h, c='mist', alpha=0.18):
        g = cairo.LinearGradient(0, y, 0, y + h)
        g.add_color_stop_rgba(0, *col(c), 0)
        g.add_color_stop_rgba(0.5, *col(c), alpha)
        g.add_color_stop_rgba(1, *col(c), 0)
        self.cr.rectangle(0, y, self.w, h)
        self.cr.set_source(g)
        self.cr.fill()

    # ---- land -----------------------------------------------------------
    def ridge(self, y, amp, c, waves=3, rough=0.0, x0=0, x1=None, bottom=None):
        """A band of land whose top is a smooth wave around y."""
        x1 = self.w if x1 is None else x1
        bottom = self.h if bottom is None else bottom
        ph = [self.rng.uniform(0, 6.28) for _ in range(3)]
        pts = [(x0, bottom)]
        steps = 80
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            t = i / steps
            v = (math.sin(t * waves * 6.28 + ph[0]) * 0.6 + math.sin(t * waves * 13.1 + ph[1]) * 0.3
                 + math.sin(t * waves * 29.7 + ph[2]) * 0.1)
            v += self.rng.uniform(-rough, rough)
            pts.append((x, y + v * amp))
        pts.append((x1, bottom))
        self.poly(pts, c)

    def mountains(self, y, peaks, c, snow=None):
        """peaks: list of (x, height, half-width)."""
        for x, hgt, half in peaks:
            self.poly([(x - half, y), (x, y - hgt), (x + half, y)], c)
            if snow:
                s = 0.25
                self.poly([(x - half * s, y - hgt * (1 - s)), (x, y - hgt), (x + half * s, y - hgt * (1 - s)),
                           (x + half * s * 0.3, y - hgt * (1 - s * 0.7)), (x - half * s * 0.2, y - hgt * (1 - s * 1.1))],
                          snow)

    def water(self, y0, y1, c='sea', line='foam', n=40, alpha=0.35):
        self.rect(0, y0, self.w, y1 - y0, c)
        for _ in range(n):
            y = self.rng.uniform(y0 + 3, y1)
            x = self.rng.uniform(-20, self.w)
            ln = self.rng.uniform(10, 60) * (0.4 + (y - y0) / max(1, y1 - y0))
            self.line([(x, y), (x + ln, y)], line, 1.2, alpha)

    def cobbles(self, y0, y1, c, alpha=0.3):
        rows = 8
        for r in range(rows):
            t0, t1 = r / rows, (r + 1) / rows
            ya = y0 + (y1 - y0) * t0 ** 1.6
            yb = y0 + (y1 - y0) * t1 ** 1.6
            n = 6 + r * 3
            off = self.rng.uniform(0, 1)
            for k in range(n + 1):
                x = (k + off) * self.w / n
                self.line([(x, ya), (x, yb)], c, 1.0, alpha)
            self.line([(0, yb), (self.w, yb)], c, 1.0, alpha)

    def rock_frame(self, c, depth=60, jag=18):
        """Jagged rock edges around the picture: caves, wells, mines."""
        w, h = self.w, self.h
        r = self.rng

        def edge(n, f):
            return [f(i / n, r.uniform(0.3, 1.0) * depth + r.uniform(-jag, jag)) for i in range(n + 1)]

        self.poly([(0, 0)] + edge(14, lambda t, d: (t * w, d * 0.7)) + [(w, 0)], c)
        self.poly([(0, h)] + edge(14, lambda t, d: (t * w, h - d * 0.5)) + [(w, h)], c)
        self.poly([(0, 0)] + edge(12, lambda t, d: (d, t * h)) + [(0, h)], c)
        self.poly([(w, 0)] + edge(12, lambda t, d: (w - d, t * h)) + [(w, h)], c)

    # ---- buildings -------------------------------------------------------
    def house(self, x, base, w, h, c, roof='gable', roof_c=None, lit=0.3, win='lamp', rh=None, step=18):
        rh = w * 0.45 if rh is None else rh
        self.rect(x, base - h, w, h, c)
        rc = col(roof_c) if roof_c else mix(col(c), C['ink'], 0.35)
        if roof == 'gable':
            self.poly([(x - 4, base - h), (x + w / 2, base - h - rh), (x + w + 4, base - h)], rc)
        elif roof == 'spire':
            self.poly([(x - 2, base - h), (x + w / 2, base - h - rh * 2.4), (x + w + 2, base - h)], rc)
        elif roof == 'dome':
            self.ellipse(x + w / 2, base - h, w / 2 + 2, rh * 0.9, rc)
        elif roof == 'flat':
            self.rect(x - 3, base - h - 5, w + 6, 5, rc)
        # windows on a grid
        cols = max(1, int(w // step))
        rows = max(1, int(h // (step * 1.45)))
        ws = step / 18.0  # window size grows with the spacing
        for i in range(cols):
            for j in range(rows):
                wx = x + (i + 0.5) * w / cols - 3.5 * ws
                wy = base - h + 8 + j * (h - 10) / rows
                if wy + 10 * ws > base - 4:
                    continue
                if self.rng.random() < lit:
                    self.rect(wx, wy, 7 * ws, 10 * ws, win)
                    self.glow(wx + 3.5 * ws, wy + 5 * ws, 14 * ws, win, 0.18)
                else:
                    self.rect(wx, wy, 7 * ws, 10 * ws, mix(col(c), C['ink'], 0.5))

    def town(self, base, c, x0=0, x1=None, hmin=30, hmax=70, lit=0.25, spires=0.15, wmin=26, wmax=56):
        x1 = self.w if x1 is None else x1
        x = x0 - 10
        while x < x1:
            w = self.rng.uniform(wmin, wmax)
            h = self.rng.uniform(hmin, hmax)
            roof = 'spire' if self.rng.random() < spires else self.rng.choice(('gable', 'gable', 'flat'))
            self.house(x, base, w, h, c, roof=roof, lit=lit)
            x += w + self.rng.uniform(-4, 6)

    def tower(self, x, base, w, h, c, roof='spire', battlement=False, lit=0.0):
        self.rect(x, base - h, w, h, c)
        rc = mix(col(c), C['ink'], 0.35)
        if battlement:
            n = max(3, int(w // 8))
            for i in range(n):
                if i % 2 == 0:
                    self.rect(x + i * w / n, base - h - 7, w / n, 7, c)
        if roof == 'spire':
            self.poly([(x - 4, base - h), (x + w / 2, base - h - w * 1.4), (x + w + 4, base - h)], rc)
        elif roof == 'dome':
            self.ellipse(x + w / 2, base - h, w / 2 + 3, w * 0.45, rc)
        for j in range(int(h // 40)):
            if self.rng.random() < lit:
                self.rect(x + w / 2 - 3, base - h + 18 + j * 40, 6, 11, 'lamp')
            else:
                self.rect(x + w / 2 - 3, base - h + 18 + j * 40, 6, 11, mix(col(c), C['ink'], 0.5))

    def castle(self, cx, base, s, c, lit=0.3, flag=None):
        """The royal castle of Lafayette: a keep and four towers; s is its scale."""
        self.rect(cx - 120 * s, base - 60 * s, 240 * s, 60 * s, c)
        for i in range(12):
            if i % 2 == 0:
                self.rect(cx - 120 * s + i * 20 * s, base - 68 * s, 20 * s, 8 * s, c)
        self.rect(cx - 50 * s, base - 120 * s, 100 * s, 120 * s, c)
        for i in range(5):
            if i % 2 == 0:
                self.rect(cx - 50 * s + i * 20 * s, base - 128 * s, 20 * s, 8 * s, c)
        for tx, th, tw in ((-130, 100, 26), (104, 100, 26), (-78, 150, 30), (48, 150, 30), (-14, 210, 28)):
            self.tower(cx + tx * s, base, tw * s, th * s, c, roof='spire', lit=lit)
        self.arch(cx - 16 * s, base - 44 * s, 32 * s, 44 * s, mix(col(c), C['ink'], 0.6))
        if flag:
            top = base - 210 * s - 28 * s * 1.4
            self.line([(cx, top), (cx, top - 26 * s)], c, 1.5 * s)
            self.poly(flag(cx, top - 26 * s, s), 'blood')

    def clock_face(self, x, y, r, c='pale', rim='stone', hands=(10, 10)):
        """The stopped great clock: a face, its twelve marks and two hands."""
        self.circle(x, y, r + r * 0.12, rim)
        self.circle(x, y, r, c)
        for i in range(12):
            a = i * math.pi / 6
            self.line([(x + math.sin(a) * r * 0.8, y - math.cos(a) * r * 0.8),
                       (x + math.sin(a) * r * 0.92, y - math.cos(a) * r * 0.92)], 'deep', max(1.0, r * 0.05))
        h, m = hands
        ah = (h % 12 + m / 60.0) * math.pi / 6
        am = m * math.pi / 30
        self.line([(x, y), (x + math.sin(ah) * r * 0.5, y - math.cos(ah) * r * 0.5)], 'ink', max(1.5, r * 0.08))
        self.line([(x, y), (x + math.sin(am) * r * 0.78, y - math.cos(am) * r * 0.78)], 'ink', max(1.0, r * 0.05))
        self.circle(x, y, max(1.5, r * 0.06), 'ink')

    # ---- rooms -------------------------------------------------------------
    def room(self, wall, floor, floor_y, beams=None, planks=True):
        self.vgrad(0, floor_y, [(0, mix(col(wall), C['ink'], 0.4)), (1, wall)])
        self.vgrad(floor_y, self.h, [(0, floor), (1, mix(col(floor), C['ink'], 0.5))])
        if planks:
            for i in range(-8, 9):
                x = self.w / 2 + i * 60
                self.line([(self.w / 2 + i * 18, floor_y), (x * 1.0 + i * 40, self.h)],
                          mix(col(floor), C['ink'], 0.4), 1.0, 0.7)
        if beams:
            for i in range(0, self.w + 1, int(self.w / 5)):
                self.rect(i - 6, 0, 12, floor_y, beams)

    def stone_wall(self, back, stone, alpha=0.7, bw=68, bh=28):
        """A wall of squared stones in staggered rows over the whole picture."""
        self.rect(0, 0, self.w, self.h, back)
        for j in range(int(self.h // bh) + 1):
            for i in range(int(self.w // bw) + 1):
                self.rect(i * bw + (j % 2) * bw / 2, j * bh, bw - 2, bh - 2, stone, alpha)

    def window(self, x, y, w, h, sky, frame='wood', bars=True):
        self.rect(x - 5, y - 5, w + 10, h + 10, frame)
        self.rect(x, y, w, h, sky)
        if bars:
            self.rect(x + w / 2 - 2, y, 4, h, frame)
            self.rect(x, y + h / 2 - 2, w, 4, frame)

    def table(self, x, y, w, c='wood', legs=30):
        self.rect(x, y, w, 8, c)
        self.rect(x + 6, y + 8, 6, legs, mix(col(c), C['ink'], 0.3))
        self.rect(x + w - 12, y + 8, 6, legs, mix(col(c), C['ink'], 0.3))

    def candle(self, x, y, h=16):
        self.rect(x - 2.5, y - h, 5, h, 'bone')
        self.glow(x, y - h - 5, 40, 'lamp', 0.35)
        self.ellipse(x, y - h - 5, 3, 6, 'lamp')

    def lantern(self, x, y, s=1.0):
        self.glow(x, y, 70 * s, 'lamp', 0.35)
        self.rect(x - 6 * s, y - 9 * s, 12 * s, 18 * s, 'amber')
        self.rect(x - 7 * s, y - 12 * s, 14 * s, 3 * s, 'ink')
        self.rect(x - 7 * s, y + 9 * s, 14 * s, 3 * s, 'ink')

    def torch(self, x, y, s=1.0):
        self.glow(x, y - 10 * s, 80 * s, 'fire', 0.35)
        self.rect(x - 2 * s, y, 4 * s, 20 * s, 'wood')
        self.poly([(x - 6 * s, y), (x, y - 22 * s), (x + 6 * s, y)], 'fire')
        self.poly([(x - 3 * s, y), (x, y - 12 * s), (x + 3 * s, y)], 'lamp')

    # ---- people ----------------------------------------------------------------
    def figure(self, x, base, h, c, kind='hero', face=1, accent=None, hold=None, arms='down', light=0, rim='mist'):
        """A standing person in silhouette, feet at (x, base), h tall.

        kind: hero (cloak and boots), big (broad ex-soldier), robe (mage),
        dress (long skirt, hair), guard (helmet and spear), noble (gown and hat),
        old (bent, with a stick), knight (armour and greatsword), child.
        face: 1 looks right, -1 looks left. hold: 'sword', 'staff', 'spear',
        'pole' (a plain wooden staff), 'quill', 'lantern', 'hammer', 'greatsword' or None. light: -1 or 1
        gives the silhouette a lit edge on that side (the moon, a fire)."""
        if light:
            edge = mix(col(c), col(rim), 0.6)
            self.figure(x + light * max(1.5, h / 70.0), base, h, edge, kind, face, None, None, arms)
        cr = self.cr
        c = col(c)
        u = h / 8.0  # one head
        head_r = u * 0.5
        if kind == 'big':
            u = h / 7.5
            head_r = u * 0.5
        top = base - h
        hx, hy = x, top + head_r
        sh = {'big': 1.25, 'knight': 1.2, 'guard': 1.0, 'child': 0.8}.get(kind, 0.9) * u
        # body
        if kind in ('robe', 'dress', 'noble'):
            hem = {'robe': 1.1, 'dress': 1.35, 'noble': 1.6}[kind] * u
            self.poly([(x - sh * 0.8, top + u * 1.2), (x + sh * 0.8, top + u * 1.2),
                       (x + hem, base), (x - hem, base)], c)
        else:
            waist = sh * 0.75
            self.poly([(x - sh, top + u * 1.2), (x + sh, top + u * 1.2),
                       (x + waist, top + u * 4.2), (x - waist, top + u * 4.2)], c)
            # legs
            self.poly([(x - waist, top + u * 4.0), (x - 1, top + u * 4.0), (x - u * 0.35, base),
                       (x - waist - u * 0.15, base)], c)
            self.poly([(x + 1, top + u * 4.0), (x + waist, top + u * 4.0), (x + waist + u * 0.15, base),
                       (x + u * 0.35, base)], c)
        if kind == 'hero':
            # a cloak hanging behind
            self.poly([(x - sh, top + u * 1.2), (x - sh * 1.3 * face, top + u * 5.6), (x + sh * 0.2 * -face, top + u * 5.2)], c)
        # round shoulders
        self.circle(x - sh * 0.68, top + u * 1.52, sh * 0.32, c)
        self.circle(x + sh * 0.68, top + u * 1.52, sh * 0.32, c)
        # neck and head
        self.rect(x - u * 0.18, top + head_r * 1.6, u * 0.36, u * 0.5, c)
        self.ellipse(hx, hy, head_r * 0.92, head_r * 1.05, c)
        if kind == 'dress':
            self.poly([(hx - head_r * 1.1, hy - head_r * 0.3), (hx + head_r * 1.1, hy - head_r * 0.3),
                       (hx + head_r * 1.3 * -face, hy + u * 1.8), (hx - head_r * 0.2 * face, hy + u * 0.6)], c)
        if kind == 'robe':
            self.poly([(hx - head_r * 1.25, hy + head_r * 0.6), (hx, hy - head_r * 1.7), (hx + head_r * 1.25, hy + head_r * 0.6)], c)
        if kind == 'guard' or kind == 'knight':
            self.poly([(hx - head_r * 1.2, hy), (hx, hy - head_r * 1.8), (hx + head_r * 1.2, hy)], c)
        if kind == 'noble':
            self.rect(hx - head_r * 1.6, hy - head_r * 0.9, head_r * 3.2, head_r * 0.4, c)
        if kind == 'old':
            self.poly([(hx - head_r * 1.3, hy - head_r * 0.2), (hx, hy - head_r * 1.6), (hx + head_r * 1.3, hy - head_r * 0.2)], c)
        # arms
        arm_w = max(1.5, u * 0.32)
        sx = x + sh * 0.85 * face
        sy = top + u * 1.4
        if arms == 'down':
            self.line([(sx, sy), (sx + u * 0.3 * face, sy + u * 2.4)], c, arm_w)
            self.line([(x - sh * 0.85 * face, sy), (x - sh * 0.95 * face, sy + u * 2.4)], c, arm_w)
            hand = (sx + u * 0.3 * face, sy + u * 2.4)
        elif arms == 'forward':
            self.line([(sx, sy), (sx + u * 1.1 * face, sy + u * 1.0), (sx + u * 1.9 * face, sy + u * 0.9)], c, arm_w)
            self.line([(x - sh * 0.85 * face, sy), (x - sh * 0.95 * face, sy + u * 2.4)], c, arm_w)
            hand = (sx + u * 1.9 * face, sy + u * 0.9)
        elif arms == 'up':
            self.line([(sx, sy), (sx + u * 0.8 * face, sy - u * 1.4)], c, arm_w)
            self.line([(x - sh * 0.85 * face, sy), (x - sh * 0.95 * face, sy + u * 2.4)], c, arm_w)
            hand = (sx + u * 0.8 * face, sy - u * 1.4)
        else:  # both arms raised
            self.line([(sx, sy), (sx + u * 0.9 * face, sy - u * 1.6)], c, arm_w)
            self.line([(x - sh * 0.85 * face, sy), (x - u * 0.9 * face - sh * 0.85 * face, sy - u * 1.6)], c, arm_w)
            hand = (sx + u * 0.9 * face, sy - u * 1.6)
        hx2, hy2 = hand
        if hold == 'sword':
            self.line([(hx2, hy2), (hx2 + u * 1.6 * face, hy2 - u * 1.6)], 'steel', max(1.5, u * 0.16))
        elif hold == 'greatsword':
            self.line([(hx2, hy2), (hx2 + u * 1.2 * face, hy2 - u * 3.2)], 'steel', max(2.0, u * 0.26))
        elif hold == 'staff':
            self.line([(hx2, hy2 - u * 2.6), (hx2, base)], 'wood', max(1.5, u * 0.16))
            self.glow(hx2, hy2 - u * 2.7, u * 1.2, accent or 'jade', 0.6)
        elif hold == 'spear':
            self.line([(hx2, hy2 + u * 1.8), (hx2, top - u * 1.5)], 'wood', max(1.5, u * 0.14))
            self.poly([(hx2 - u * 0.18, top - u * 1.4), (hx2, top - u * 2.1), (hx2 + u * 0.18, top - u * 1.4)], 'steel')
        elif hold == 'lantern':
            self.lantern(hx2, hy2 + u * 0.5, u / 14)
        elif hold == 'hammer':
            self.line([(hx2, hy2), (hx2 + u * 0.6 * face, hy2 - u * 1.6)], 'wood', max(1.5, u * 0.16))
            self.rect(hx2 + u * 0.6 * face - u * 0.45, hy2 - u * 1.95, u * 0.9, u * 0.5, 'stone')
        elif hold == 'pole':  # a long wooden staff, its foot on the ground ahead
            self.line([(hx2 + u * 0.9 * face, base), (hx2 - u * 0.5 * face, hy2 - u * 2.4)], 'wood', max(1.5, u * 0.2))
        elif hold == 'stick':
            self.line([(hx2, hy2), (hx2 + u * 0.3 * face, base)], 'wood', max(1.5, u * 0.14))
        if accent and hold != 'staff':
            # a touch of colour: a pendant, a ring or a sash
            self.circle(x + sh * 0.2 * face, top + u * 1.7, max(1.5, u * 0.14), accent)
        return hand

    def heron(self, x, y, s, c, flying=True, face=1):
        """The heron of the kingdom's arms: wings spread when flying."""
        f = face
        if flying:
            self.poly([(x, y), (x - 60 * s * f, y - 38 * s), (x - 30 * s * f, y - 6 * s)], c)
            self.poly([(x + 4 * s * f, y), (x + 40 * s * f, y - 44 * s), (x + 22 * s * f, y - 4 * s)], c)
            self.ellipse(x, y, 26 * s, 7 * s, c)
            self.line([(x + 22 * s * f, y - 2 * s), (x + 38 * s * f, y - 8 * s)], c, 3 * s)
            self.poly([(x + 36 * s * f, y - 10 * s), (x + 58 * s * f, y - 7 * s), (x + 36 * s * f, y - 5 * s)], c)
            self.line([(x - 22 * s * f, y + 2 * s), (x - 56 * s * f, y + 8 * s)], c, 1.5 * s)
        else:
            self.ellipse(x, y, 16 * s, 9 * s, c)
            self.line([(x + 10 * s * f, y - 4 * s), (x + 12 * s * f, y - 22 * s), (x + 18 * s * f, y - 30 * s)], c, 3 * s)
            self.poly([(x + 16 * s * f, y - 33 * s), (x + 34 * s * f, y - 30 * s), (x + 17 * s * f, y - 27 * s)], c)
            self.line([(x - 2 * s, y + 6 * s), (x - 2 * s, y + 34 * s)], c, 1.5 * s)
            self.line([(x + 4 * s, y + 6 * s), (x + 5 * s, y + 34 * s)], c, 1.5 * s)
            self.poly([(x - 14 * s * f, y - 2 * s), (x - 30 * s * f, y + 8 * s), (x - 10 * s * f, y + 6 * s)], c)

    def quill(self, x0, y0, x1, y1, c, vane=None, width=10):
        """A quill pen from its nib (x0, y0) to the end of its feather."""
        vane = vane or c
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        self.line([(x0, y0), (x1, y1)], c, max(1.0, width * 0.15))
        pts = []
        for i in range(21):
            t = 0.3 + 0.7 * i / 20
            wv = math.sin(math.pi * (t - 0.3) / 0.7) ** 0.7 * width
            pts.append((x0 + dx * t + nx * wv, y0 + dy * t + ny * wv))
        for i in range(20, -1, -1):
            t = 0.3 + 0.7 * i / 20
            wv = math.sin(math.pi * (t - 0.3) / 0.7) ** 0.7 * width * 0.6
            pts.append((x0 + dx * t - nx * wv, y0 + dy * t - ny * wv))
        self.poly(pts, vane)
        self.poly([(x0, y0), (x0 + dx * 0.08 + nx * width * 0.2, y0 + dy * 0.08 + ny * width * 0.2),
                   (x0 + dx * 0.08 - nx * width * 0.2, y0 + dy * 0.08 - ny * width * 0.2)], c)

    def bubble(self, x, y, c='pale', alpha=0.9):
        """A little speech mark over a head: a figure that speaks."""
        self.ellipse(x, y, 12, 8, c, alpha)
        self.poly([(x - 4, y + 6), (x - 8, y + 14), (x + 1, y + 7)], c, alpha)

    # ---- things -------------------------------------------------------------------
    def cypress(self, x, base, h, c):
        w = h * 0.16
        self.poly([(x - w, base), (x - w * 1.1, base - h * 0.5), (x, base - h), (x + w * 1.1, base - h * 0.5),
                   (x + w, base)], c)

    def tree(self, x, base, h, c, trunk='brown'):
        self.rect(x - h * 0.04, base - h * 0.45, h * 0.08, h * 0.45, trunk)
        for dx, dy, r in ((0, -0.7, 0.3), (-0.18, -0.55, 0.22), (0.18, -0.55, 0.22), (0, -0.5, 0.24)):
            self.circle(x + dx * h, base + dy * h, r * h, c)

    def gravestone(self, x, base, w, h, c, cross=False):
        if cross:
            self.rect(x - w * 0.12, base - h, w * 0.24, h, c)
            self.rect(x - w * 0.45, base - h * 0.75, w * 0.9, w * 0.24, c)
        else:
            self.arch(x - w / 2, base - h, w, h, c)

    def crowd(self, base, n, c, x0=0, x1=None, hmin=40, hmax=56):
        x1 = self.w if x1 is None else x1
        for i in range(n):
            x = x0 + (x1 - x0) * (i + self.rng.uniform(0.1, 0.9)) / n
            h = self.rng.uniform(hmin, hmax)
            y = base + self.rng.uniform(-3, 3)
            self.circle(x, y - h, h * 0.11, c)
            self.poly([(x - h * 0.16, y - h * 0.86), (x + h * 0.16, y - h * 0.86), (x + h * 0.22, y),
                       (x - h * 0.22, y)], c)

    def gear(self, x, y, r, teeth, c, hole='ink', angle=0.0):
        pts = []
        for i in range(teeth * 4):
            a = angle + i * math.pi * 2 / (teeth * 4)
            rr = r if (i % 4) in (1, 2) else r * 0.84
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        self.poly(pts, c)
        self.circle(x, y, r * 0.62, mix(col(c), C['ink'], 0.25))
        for k in range(5):
            a = angle + k * math.pi * 2 / 5
            self.line([(x, y), (x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62)], c, max(2, r * 0.12))
        self.circle(x, y, r * 0.16, c)
        self.circle(x, y, r * 0.07, hole)

    def bars(self, x, y, w, h, c, n=7, width=4):
        for i in range(n + 1):
            self.rect(x + i * w / n - width / 2, y, width, h, c)
        self.rect(x - 4, y, w + 8, width + 2, c)
        self.rect(x - 4, y + h - width - 2, w + 8, width + 2, c)

    def book(self, x, y, w, h, c='bone', cover='wine', open_=True, tilt=0.0):
        if open_:
            self.poly([(x - w, y + tilt), (x, y + h * 0.12), (x, y + h + h * 0.12), (x - w, y + h + tilt)], cover)
            self.poly([(x + w, y - tilt), (x, y + h * 0.12), (x, y + h + h * 0.12), (x + w, y + h - tilt)], cover)
            self.poly([(x - w + 6, y + 4 + tilt), (x, y + h * 0.12 + 4), (x, y + h + h * 0.12 - 6),
                       (x - w + 6, y + h + tilt - 8)], c)
            self.poly([(x + w - 6, y + 4 - tilt), (x, y + h * 0.12 + 4), (x, y + h + h * 0.12 - 6),
                       (x + w - 6, y + h - tilt - 8)], c)
            for k in range(6):
                yy = y + 14 + k * (h - 28) / 6
                self.line([(x - w + 14, yy + tilt * 0.8), (x - 8, yy + h * 0.1)], 'ink', 1.0, 0.5)
                self.line([(x + 8, yy + h * 0.1), (x + w - 14, yy - tilt * 0.8)], 'ink', 1.0, 0.5)
        else:
            self.rect(x, y, w, h, cover)
            self.rect(x + 3, y + 3, 3, h - 6, mix(col(cover), C['gold'], 0.4))

    def shelves(self, x, y, w, h, c='wood', rows=5):
        self.rect(x, y, w, h, mix(col(c), C['ink'], 0.4))
        rh = h / rows
        for r in range(rows):
            yy = y + r * rh
            self.rect(x, yy + rh - 5, w, 5, c)
            bx = x + 4
            while bx < x + w - 10:
                bw = self.rng.uniform(5, 11)
                bh = rh * self.rng.uniform(0.55, 0.85)
                shade = self.rng.choice(('wine', 'indigo', 'moss', 'brown', 'violet', 'slate'))
                self.rect(bx, yy + rh - 5 - bh, bw, bh, shade)
                bx += bw + self.rng.uniform(0.5, 2)

    def stairs(self, x, base, steps, sw, sh, c, up=1):
        """Steps rising to the right (up=1) or to the left (up=-1) from x."""
        for i in range(steps):
            sx = x + i * sw if up > 0 else x - (i + 1) * sw
            self.rect(sx, base - (i + 1) * sh, sw, (i + 1) * sh, c)
            self.line([(sx, base - (i + 1) * sh), (sx + sw, base - (i + 1) * sh)], 'mist', 1.0, 0.25)

    def boat(self, x, y, w, c='wood'):
        self.poly([(x - w / 2, y - 10), (x + w / 2, y - 10), (x + w / 2 - 12, y + 8), (x - w / 2 + 14, y + 8)], c)
        self.line([(x - w / 2, y - 10), (x + w / 2, y - 10)], mix(col(c), C['ink'], 0.4), 2)

    def ship(self, x, y, s, c, sail='pale'):
        self.poly([(x - 90 * s, y - 20 * s), (x + 100 * s, y - 20 * s), (x + 70 * s, y + 12 * s), (x - 70 * s, y + 12 * s)], c)
        for mx, mh in ((-30, 150), (40, 120)):
            self.line([(x + mx * s, y - 20 * s), (x + mx * s, y - mh * s)], c, 3 * s)
            self.poly([(x + mx * s - 38 * s, y - (mh - 14) * s), (x + mx * s + 38 * s, y - (mh - 14) * s),
                       (x + mx * s + 34 * s, y - 36 * s), (x + mx * s - 34 * s, y - 36 * s)], sail, 0.85)
        self.line([(x - 90 * s, y - 20 * s), (x - 30 * s, y - 150 * s), (x + 40 * s, y - 120 * s),
                   (x + 120 * s, y - 30 * s)], c, 1.0, 0.8)

    def horse(self, x, base, s, c, face=1):
        f = face
        self.ellipse(x, base - 52 * s, 38 * s, 17 * s, c)
        for lx in (-28, -18, 20, 30):
            self.line([(x + lx * s * f, base - 48 * s), (x + lx * s * f, base)], c, 5 * s)
        self.poly([(x + 26 * s * f, base - 62 * s), (x + 48 * s * f, base - 98 * s), (x + 58 * s * f, base - 92 * s),
                   (x + 40 * s * f, base - 52 * s)], c)
        self.ellipse(x + 58 * s * f, base - 90 * s, 13 * s, 7 * s, c)
        self.line([(x - 36 * s * f, base - 58 * s), (x - 48 * s * f, base - 28 * s)], c, 4 * s)

    def carriage(self, x, base, s, c, lit=True):
        self.rect(x - 60 * s, base - 100 * s, 120 * s, 62 * s, c)
        self.poly([(x - 66 * s, base - 100 * s), (x + 66 * s, base - 100 * s), (x + 56 * s, base - 112 * s),
                   (x - 56 * s, base - 112 * s)], mix(col(c), C['ink'], 0.3))
        self.rect(x - 40 * s, base - 90 * s, 30 * s, 26 * s, 'lamp' if lit else 'ink')
        self.rect(x + 10 * s, base - 90 * s, 30 * s, 26 * s, 'lamp' if lit else 'ink')
        for wx in (-42, 42):
            self.circle(x + wx * s, base - 20 * s, 20 * s, mix(col(c), C['ink'], 0.4))
            self.circle(x + wx * s, base - 20 * s, 15 * s, 'ink')
            for k in range(6):
                a = k * math.pi / 3
                self.line([(x + wx * s, base - 20 * s), (x + wx * s + math.cos(a) * 15 * s, base - 20 * s + math.sin(a) * 15 * s)],
                          mix(col(c), C['ink'], 0.4), 2 * s)

    def skeleton_hand(self, x, y, s, c='bone'):
        self.ellipse(x, y, 14 * s, 9 * s, c)
        for k, (dx, ln) in enumerate(((-10, 20), (-4, 26), (3, 27), (10, 22))):
            self.line([(x + dx * s, y - 4 * s), (x + dx * s * 1.3, y - ln * s)], c, 3 * s)
        self.line([(x + 13 * s, y), (x + 24 * s, y - 10 * s)], c, 3.5 * s)

    def key(self, x, y, s, c='gold', angle=0.0):
        cr = self.cr
        cr.save()
        cr.translate(x, y)
        cr.rotate(angle)
        self.circle(0, 0, 8 * s, c)
        self.circle(0, 0, 4 * s, 'ink')
        self.rect(7 * s, -2 * s, 30 * s, 4 * s, c)
        self.rect(28 * s, 2 * s, 4 * s, 7 * s, c)
        self.rect(34 * s, 2 * s, 3 * s, 5 * s, c)
        cr.restore()

    def coins(self, x, y, w, h, n=40):
        for _ in range(n):
            cx = x + self.rng.uniform(0, w)
            cy = y + self.rng.uniform(0, h)
            self.ellipse(cx, cy, 6, 3.5, 'gold')
            self.ellipse(cx, cy - 0.6, 4, 2, 'lamp', 0.7)

    def chain(self, pts, c='steel', link=8):
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / link))
            for i in range(n):
                t = (i + 0.5) / n
                if i % 2:
                    self.ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, link * 0.6, link * 0.35, c)
                else:
                    self.ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, link * 0.35, link * 0.6, c)

    def timber(self, x, base, w, h, c='wood', post=12):
        """A mine's timber frame: two posts and a cap."""
        self.rect(x, base - h, post, h, c)
        self.rect(x + w - post, base - h, post, h, c)
        self.rect(x - 6, base - h - post, w + 12, post, c)

    def rails(self, y0, y1, cx, c='steel', spread=0.6):
        for side in (-1, 1):
            self.line([(cx + side * 8, y0), (cx + side * self.w * spread * 0.25, y1)], c, 2.5)
        for i in range(9):
            t = (i / 8.0) ** 1.8
            y = y0 + (y1 - y0) * t
            hw = 10 + self.w * spread * 0.3 * t
            self.line([(cx - hw, y), (cx + hw, y)], 'wood', 2 + 6 * t)

    # ---- marked-up frames (the how-to-play pictures) -------------------------------------
    def paste(self, frame, sx, sy, sw, sh, dx, dy, scale=1.0):
        """Copies the part (sx, sy, sw, sh) of a frame to (dx, dy), scaled."""
        cr = self.cr
        cr.save()
        cr.rectangle(dx, dy, sw * scale, sh * scale)
        cr.clip()
        cr.translate(dx, dy)
        cr.scale(scale, scale)
        cr.set_source_surface(frame, -sx, -sy)
        cr.get_source().set_filter(cairo.FILTER_BEST)
        cr.paint()
        cr.restore()

    def mark(self, x, y, w, h, c='amber', width=2.0):
        self.cr.new_path()
        self.cr.rectangle(x, y, w, h)
        self.cr.set_source_rgb(*col(c))
        self.cr.set_line_width(width)
        self.cr.stroke()

    def label(self, text, x, y, size=13, c='white', box='amber', anchor='left'):
        """A caption in a dark box with a coloured edge; (x, y) is its top left
        (or top right with anchor 'right'). Returns (x0, y0, x1, y1)."""
        cr = self.cr
        cr.select_font_face('IPAPGothic', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        cr.set_font_size(size)
        ext = cr.text_extents(text)
        w, h = ext.x_advance + 10, size + 8
        if anchor == 'right':
            x -= w
        self.rect(x, y, w, h, 'ink', 0.88)
        self.mark(x + 0.5, y + 0.5, w - 1, h - 1, box, 1.2)
        cr.move_to(x + 5, y + size + 2)
        cr.set_source_rgb(*col(c))
        cr.show_text(text)
        return x, y, x + w, y + h

    def pointer(self, x0, y0, x1, y1, c='amber'):
        self.line([(x0, y0), (x1, y1)], c, 1.5)
        self.circle(x1, y1, 3, c)

    # ---- output -------------------------------------------------------------------
    def pixels(self):
        """The picture as an (h, w, 3) uint8 array of r, g, b."""
        self.surface.flush()
        buf = np.frombuffer(self.surface.get_data(), dtype=np.uint8)
        stride = self.surface.get_stride()
        a = buf.reshape(self.h, stride)[:, :self.w * 4].reshape(self.h, self.w, 4)
        return np.stack([a[:, :, 2], a[:, :, 1], a[:, :, 0]], axis=2).copy()


# ---- palettes and files ------------------------------------------------------------


def median_cut(rgb, colours=256):
    """A palette of at most `colours` for the pixels, by median cut over the
    distinct colours weighted by their counts. Returns (palette, indices)."""
    flat = rgb.reshape(-1, 3)
    keys = (flat[:, 0].astype(np.int64) << 16) | (flat[:, 1].astype(np.int64) << 8) | flat[:, 2]
    uniq, inverse, counts = np.unique(keys, return_inverse=True, return_counts=True)
    ucol = np.stack([(uniq >> 16) & 255, (uniq >> 8) & 255, uniq & 255], axis=1).astype(np.int64)
    if len(uniq) <= colours:
        return ucol.astype(np.uint8), inverse.reshape(rgb.shape[:2]).astype(np.uint8)
    boxes = [np.arange(len(uniq))]
    while len(boxes) < colours:
        # split the box with the largest weighted spread
        best, best_score, best_axis = -1, -1, 0
        for i, b in enumerate(boxes):
            if len(b) < 2:
                continue
            c = ucol[b]
            spread = c.max(axis=0) - c.min(axis=0)
            axis = int(np.argmax(spread))
            score = spread[axis] * math.sqrt(counts[b].sum())
            if score > best_score:
                best, best_score, best_axis = i, score, axis
        if best < 0:
            break
        b = boxes.pop(best)
        order = b[np.argsort(ucol[b, best_axis], kind='stable')]
        cum = np.cumsum(counts[order])
        cut = int(np.searchsorted(cum, cum[-1] / 2.0))
        cut = min(max(cut, 1), len(order) - 1)
        boxes += [order[:cut], order[cut:]]
    palette = np.zeros((len(boxes), 3), dtype=np.int64)
    for i, b in enumerate(boxes):
        w = counts[b].astype(np.float64)
        palette[i] = np.round((ucol[b] * w[:, None]).sum(axis=0) / w.sum())
    # each distinct colour goes to its nearest palette entry
    nearest = np.empty(len(uniq), dtype=np.int64)
    for start in range(0, len(uniq), 4096):
        d = ((ucol[start:start + 4096, None, :] - palette[None, :, :]) ** 2).sum(axis=2)
        nearest[start:start + 4096] = d.argmin(axis=1)
    return palette.astype(np.uint8), nearest[inverse].reshape(rgb.shape[:2]).astype(np.uint8)


def bmp8(palette, indices):
    """An 8-bit palettised Windows BMP (bottom-up, no compression)."""
    h, w = indices.shape
    row = (w + 3) // 4 * 4
    pal = np.zeros((256, 4), dtype=np.uint8)
    pal[:len(palette), 0] = palette[:, 2]
    pal[:len(palette), 1] = palette[:, 1]
    pal[:len(palette), 2] = palette[:, 0]
    body = np.zeros((h, row), dtype=np.uint8)
    body[:, :w] = indices[::-1]
    offset = 14 + 40 + 1024
    size = offset + body.size
    head = struct.pack('<2sIHHI', b'BM', size, 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 0, body.size, 2835, 2835, 256, 0)
    return head + info + pal.tobytes() + body.tobytes()


def bmp24(rgb):
    h, w, _ = rgb.shape
    row = (w * 3 + 3) // 4 * 4
    body = np.zeros((h, row), dtype=np.uint8)
    body[:, :w * 3] = rgb[::-1, :, ::-1].reshape(h, w * 3)
    size = 54 + body.size
    head = struct.pack('<2sIHHI', b'BM', size, 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, body.size, 2835, 2835, 0, 0)
    return head + info + body.tobytes()


def png(rgb, path):
    """Writes an (h, w, 3) picture as PNG through cairo (previews)."""
    h, w, _ = rgb.shape
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    stride = surface.get_stride()
    buf = np.zeros((h, stride // 4, 4), dtype=np.uint8)
    buf[:, :w, 0] = rgb[:, :, 2]
    buf[:, :w, 1] = rgb[:, :, 1]
    buf[:, :w, 2] = rgb[:, :, 0]
    data = surface.get_data()
    data[:] = buf.tobytes()
    surface.mark_dirty()
    surface.write_to_png(path)
