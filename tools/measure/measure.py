#!/usr/bin/env python3
"""Measures the game's real window under a virtual X display, and a peer game
beside it in the same run.

    bash tools/measure/setup.sh            # once: Xvfb and the peer game
    cmake --preset release && cmake --build --preset release --target tinquill
    tools/measure/measure.py [--game build/release/app/tinquill] [--runs 3] [--idle 10]

For the game it prints, per run:
  first frame  seconds from the process start until the window shows the
               first pass of the title frame (a pixel of the title's band)
  rss          resident memory (VmRSS) once the title is fully revealed
  idle cpu     CPU time of all its threads over --idle seconds after the
               reveal, in percent of one core
  click        milliseconds from a click on the title's first row until the
               prologue page is fully revealed (the screen stops changing),
               beside the reveal's own pacing (20 passes of 20 ms)
For the peer (Chromium B.S.U., C++ on SDL2) it prints the same first three:
the first frame is the first moment its window shows anything but black.

Only the Python standard library and the X libraries already installed with
SDL are used (through ctypes); Xvfb comes from tools/measure/setup.sh.
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIDTH, HEIGHT = 1024, 768
PACING_MS = 20 * 20  # the reveal: 20 passes, each followed by the display speed's 20 ms

# The title frame: the outer band of its first shaded block, (80, 30, 60),
# on row 160 (revealed in the first pass); the same block's band 19,
# (61, 30, 41), on row 179 (revealed in the last pass).
TITLE_FIRST_PASS = (300, 160, 0x501E3C)
TITLE_LAST_PASS = (300, 179, 0x3D1E29)
TITLE_FIRST_ROW = (500, 510)  # the "start from the beginning" row


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Display:
    """The virtual display, read through Xlib and clicked through XTest."""

    def __init__(self, name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.dpy = None
        deadline = time.monotonic() + 10
        while self.dpy is None and time.monotonic() < deadline:
            self.dpy = self.x.XOpenDisplay(name.encode())
            if self.dpy is None:
                time.sleep(0.05)
        if self.dpy is None:
            raise RuntimeError("cannot open the virtual display " + name)
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def grab(self, x, y, w, h):
        """The pixels of a screen rectangle as bytes (4 per pixel, BGRX)."""
        image = self.x.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return b""
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
        self.x.XDestroyImage(image)
        return data

    def pixel(self, x, y):
        data = self.grab(x, y, 1, 1)
        return int.from_bytes(data[:4], "little") & 0xFFFFFF if data else None

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x.XSync(self.dpy, 0)

    def key(self, keysym):
        """Presses and releases the key of an X keysym (0xFF1B: Escape)."""
        code = self.x.XKeysymToKeycode(self.dpy, keysym)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x.XSync(self.dpy, 0)

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def cpu_seconds(pid):
    """On-CPU time of all the process's threads (scheduler statistics, in ns)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e9


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def wait_until(predicate, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return time.monotonic()
        time.sleep(0.001)
    return None


def idle_cpu_percent(pid, seconds):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - before) / seconds


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure_game(display, binary, idle, env):
    run_dir = tempfile.mkdtemp(prefix="tinquill-measure-")
    # The run directory's pictures and music, without touching the repository's save files.
    for sub in ("grh", "music"):
        os.symlink(os.path.join(ROOT, "game", sub), os.path.join(run_dir, sub))
    start = time.monotonic()
    process = subprocess.Popen([binary], cwd=run_dir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = {}
    try:
        x, y, colour = TITLE_FIRST_PASS
        shown = wait_until(lambda: display.pixel(x, y) == colour, 20)
        if shown is None:
            raise RuntimeError("the title frame never appeared")
        result["first_frame_s"] = shown - start
        x, y, colour = TITLE_LAST_PASS
        if wait_until(lambda: display.pixel(x, y) == colour, 20) is None:
            raise RuntimeError("the title frame was never fully revealed")
        time.sleep(0.3)
        result["rss_mb"] = rss_mb(process.pid)
        time.sleep(0.5)
        result["idle_cpu_pct"] = idle_cpu_percent(process.pid, idle)

        # A click, then full-screen grabs until the screen has not changed for a second.
        last = display.grab(0, 0, WIDTH, HEIGHT)
        clicked = time.monotonic()
        display.click(*TITLE_FIRST_ROW)
        changed = None
        while True:
            frame = display.grab(0, 0, WIDTH, HEIGHT)
            now = time.monotonic()
            if frame != last:
                changed, last = now, frame
            elif changed is not None and now - changed > 1.0:
                break
            elif changed is None and now - clicked > 5.0:
                raise RuntimeError("the click changed nothing")
        result["click_ms"] = 1000.0 * (changed - clicked)
    finally:
        stop(process)
        shutil.rmtree(run_dir, ignore_errors=True)
    return result


def measure_peer(display, idle, env):
    binary = shutil.which("chromium-bsu") or "/usr/games/chromium-bsu"
    if not os.path.exists(binary):
        return None
    home = tempfile.mkdtemp(prefix="peer-measure-")
    peer_env = dict(env, HOME=home)
    # Points spread over the screen: the first frame is the first that is not all black.
    points = [(x, y) for x in range(16, WIDTH, 96) for y in range(16, HEIGHT, 96)]
    start = time.monotonic()
    process = subprocess.Popen([binary], cwd=home, env=peer_env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    result = {}
    try:
        def anything_shown():
            data = display.grab(0, 0, WIDTH, HEIGHT)
            return any(data[4 * (y * WIDTH + x):4 * (y * WIDTH + x) + 3] != b"\0\0\0" for x, y in points)
        shown = wait_until(anything_shown, 30)
        if shown is None:
            raise RuntimeError("the peer never showed a frame")
        result["first_frame_s"] = shown - start
        time.sleep(1.5)
        result["rss_mb"] = rss_mb(process.pid)
        result["idle_cpu_pct"] = idle_cpu_percent(process.pid, idle)
    finally:
        stop(process)
        shutil.rmtree(home, ignore_errors=True)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "tinquill"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle CPU measured")
    parser.add_argument("--no-peer", action="store_true")
    args = parser.parse_args()
    if not os.path.exists(args.game):
        sys.exit(f"measure: no game at {args.game}; build the release preset first")
    if shutil.which("Xvfb") is None:
        sys.exit("measure: Xvfb is missing; run bash tools/measure/setup.sh")

    number = 90 + os.getpid() % 100
    name = f":{number}"
    xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=name)
    try:
        display = Display(name)
        with open("/proc/loadavg") as f:
            print(f"load average at the start: {f.read().split()[0]}")
        rows = {"game": [], "peer": []}
        for run in range(args.runs):
            rows["game"].append(measure_game(display, args.game, args.idle, env))
            print(f"run {run + 1} game: {rows['game'][-1]}", flush=True)
            if not args.no_peer:
                peer = measure_peer(display, args.idle, env)
                if peer is not None:
                    rows["peer"].append(peer)
                    print(f"run {run + 1} peer: {peer}", flush=True)
        display.close()
    finally:
        stop(xvfb)

    budgets = {"first_frame_s": 0.3, "rss_mb": 50.0, "idle_cpu_pct": 0.3, "click_ms": PACING_MS * 1.1}
    print(f"\nmedian of {args.runs} runs      game      budget    peer (chromium-bsu)")
    for key, budget in budgets.items():
        game = statistics.median(r[key] for r in rows["game"])
        peer_values = [r[key] for r in rows["peer"] if key in r]
        peer = f"{statistics.median(peer_values):9.3f}" if peer_values else "        -"
        verdict = "ok" if game < budget else "OVER"
        print(f"{key:<22}{game:9.3f} < {budget:7.1f} {verdict:<4} {peer}")


if __name__ == "__main__":
    main()
