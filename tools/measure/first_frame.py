#!/usr/bin/env python3
"""Starts the built game in its run directory on a virtual X display, waits
until its window shows the title frame, presses Esc and checks that the game
exits with 0.

    bash tools/measure/setup.sh --no-peer
    tools/measure/first_frame.py build/release/app/tinquill [--run-dir game]

Exits 0 when all of that happened, 1 with the reason otherwise. The game is
started from the run directory as a player starts it (cd game && ../build/...).
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

from measure import HEIGHT, ROOT, TITLE_FIRST_PASS, TITLE_LAST_PASS, WIDTH, Display, stop, wait_until

ESCAPE = 0xFF1B


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", help="the built game")
    parser.add_argument("--run-dir", default=os.path.join(ROOT, "game"))
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds to wait for the first frame")
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    if not os.access(game, os.X_OK):
        sys.exit(f"first frame: no game at {game}")
    if shutil.which("Xvfb") is None:
        sys.exit("first frame: Xvfb is missing; run bash tools/measure/setup.sh --no-peer")

    name = f":{90 + os.getpid() % 100}"
    xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=name)
    failure = None
    try:
        display = Display(name)
        start = time.monotonic()
        process = subprocess.Popen([game], cwd=args.run_dir, env=env)
        try:
            x, y, colour = TITLE_FIRST_PASS
            shown = wait_until(lambda: display.pixel(x, y) == colour or process.poll() is not None, args.timeout)
            if process.poll() is not None:
                failure = f"the game ended before its first frame, with exit code {process.returncode}"
            elif shown is None:
                failure = f"the title frame did not appear within {args.timeout:.0f} s"
            else:
                print(f"first frame: the title shows {shown - start:.2f} s after the start")
                x, y, colour = TITLE_LAST_PASS
                if wait_until(lambda: display.pixel(x, y) == colour, 20) is None:
                    failure = "the title frame was never fully revealed"
                display.key(ESCAPE)
                pressed = time.monotonic()
                try:
                    code = process.wait(timeout=15)
                    print(f"first frame: the game ended {time.monotonic() - pressed:.2f} s after Esc")
                    if code != 0 and failure is None:
                        failure = f"the game exited with {code} after Esc"
                except subprocess.TimeoutExpired:
                    failure = failure or "the game was still running 15 s after Esc"
        finally:
            if process.poll() is None:
                stop(process)
        display.close()
    finally:
        stop(xvfb)
    if failure:
        print(f"first frame: FAILED: {failure}")
        sys.exit(1)
    print("first frame: the game showed its title and exited with 0 after Esc")


if __name__ == "__main__":
    main()
