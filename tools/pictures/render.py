#!/usr/bin/python3
"""Renders the game's pictures from their drawing programs.

    tools/pictures/render.py [--preview DIR] [--capture PATH] [NAME...]

Every picture has one program in tools/pictures/scenes/<name>.py that
defines SIZE (width, height) and draw(pic); with SCALE = n it is drawn n
times larger and reduced (the emblems). Without names every picture is
rendered. The result goes to game/grh/<name>.gdt as a Windows BMP: 8-bit
palettised (a median-cut palette of the picture's own colours), or 24-bit
where the program sets DEPTH = 24. With --preview the pictures are written
as PNG files into DIR instead, and game/grh/ is left alone.

The how-to-play pictures are drawn over the game's own frames: they run the
capture tool (--capture, default build/release/tools/capture) from game/.
"""
import argparse
import hashlib
import importlib.util
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCENES = os.path.join(HERE, 'scenes')
OUT = os.path.join(ROOT, 'game', 'grh')
sys.path.insert(0, HERE)

import kit  # noqa: E402


def load(name):
    spec = importlib.util.spec_from_file_location('scene_' + name, os.path.join(SCENES, name + '.py'))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def render_one(job):
    name, preview = job
    module = load(name)
    w, h = module.SIZE
    scale = getattr(module, 'SCALE', 1)  # small pictures are drawn larger and reduced
    seed = int(hashlib.sha256(name.encode()).hexdigest()[:12], 16)
    pic = kit.Pic(w * scale, h * scale, seed)
    module.draw(pic)
    rgb = pic.pixels()
    if scale > 1:
        rgb = rgb.reshape(h, scale, w, scale, 3).mean(axis=(1, 3)).round().astype('uint8')
    if preview:
        path = os.path.join(preview, name + '.png')
        kit.png(rgb, path)
        return name, path, 0
    if getattr(module, 'DEPTH', 8) == 24:
        data = kit.bmp24(rgb)
    else:
        palette, indices = kit.median_cut(rgb)
        data = kit.bmp8(palette, indices)
    path = os.path.join(OUT, name + '.gdt')
    with open(path, 'wb') as f:
        f.write(data)
    return name, path, len(data)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--preview', metavar='DIR', help='write PNG previews into DIR instead of game/grh/')
    ap.add_argument('--capture', metavar='PATH', help='the capture tool (for the how-to-play pictures)')
    ap.add_argument('--jobs', type=int, default=3)
    ap.add_argument('names', nargs='*')
    args = ap.parse_args()
    if args.capture:
        os.environ['TINQUILL_CAPTURE'] = os.path.abspath(args.capture)
    names = args.names or sorted(f[:-3] for f in os.listdir(SCENES) if f.endswith('.py') and not f.startswith('_'))
    for n in names:
        if not os.path.exists(os.path.join(SCENES, n + '.py')):
            sys.exit('render: no picture program scenes/%s.py' % n)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
    else:
        os.makedirs(OUT, exist_ok=True)
    # The pictures drawn over the game's frames come last: the frames show
    # other pictures (the emblems), which must be rendered first.
    def over_frames(n):
        with open(os.path.join(SCENES, n + '.py'), encoding='utf-8') as f:
            return 'frames.take' in f.read()

    total = 0
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        for group in ([n for n in names if not over_frames(n)], [n for n in names if over_frames(n)]):
            for name, path, size in pool.imap(render_one, [(n, args.preview) for n in group]):
                total += size
                print('%-10s %s' % (name, path))
    if not args.preview:
        print('%d pictures, %.1f MB' % (len(names), total / 1e6))


if __name__ == '__main__':
    main()
