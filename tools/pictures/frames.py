"""The game's own frames, for the how-to-play pictures.

Runs the capture tool (the headless game) from game/ with a fixed seed and a
fixed list of clicks, and returns the frames as cairo surfaces:

  story    paragraph 2 (the inn's back lane): text, choices with the rest
           choice, the party panel and the items tab (the map, 20 gold coins)
  detail   the same page with the 詳細１ tab
  map      the same page with the map tab
"""
import os
import shutil
import subprocess
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Title page -> start; five prologue pages; paragraph 0; paragraph 1; then
# paragraph 2 with its tabs.
STEPS = (['c:500,505'] + ['c:500,400'] * 6 + ['c:30,288', 'c:30,288', 'shot', 'c:730,375', 'shot', 'c:950,375', 'shot'])
NAMES = ('story', 'detail', 'map')


def capture_tool():
    chosen = os.environ.get('TINQUILL_CAPTURE')
    candidates = [chosen] if chosen else [os.path.join(ROOT, 'build', b, 'tools', 'capture') for b in ('release', 'test')]
    for c in candidates:
        if c and os.access(c, os.X_OK):
            return c
    raise SystemExit('render: no capture tool (build the target "capture" or pass --capture PATH)')


def take():
    out = tempfile.mkdtemp(prefix='tinquill_frames_')
    try:
        subprocess.run([capture_tool(), '--seed', '5', os.path.join(out, 'f')] + STEPS, cwd=os.path.join(ROOT, 'game'),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return {name: cairo.ImageSurface.create_from_png(os.path.join(out, 'f-%d.png' % (i + 1)))
                for i, name in enumerate(NAMES)}
    finally:
        shutil.rmtree(out, ignore_errors=True)
