#!/usr/bin/env python3
"""Measures the game against its performance budgets and prints every figure
in one table: its real window under a virtual X display, side by side with a
peer program started in the same runs, and the frame benchmarks.

    bash tools/measure/setup.sh            # once: Xvfb and the peer (ScummVM)
    cmake --preset release && cmake --build --preset release -j3
    tools/measure/measure.py [--runs 5] [--idle 30] [--no-peer] [--no-bench]

Each run starts, in this order:
  1. the game with the SDL dummy audio driver (the title's track is decoded
     and mixed as with a sound card): the start-up time from the process's
     start until its window shows the first pass of the title frame, the
     resident memory (VmRSS) once the title is fully revealed, the CPU time
     of all its threads over --idle seconds on the title, then eight clicks
     (the how-to-play pages, the prologue, the first paragraph), each timed
     from the click until the screen stops changing;
  2. the peer, ScummVM 2.7 from Debian (C++ on SDL2, /usr/games/scummvm):
     the time from its start until its first window is mapped, and its
     resident memory then;
  3. the game without an audio device (music off): the CPU time over --idle
     seconds on the title, then Esc in the middle of a reveal, which must end
     the game with exit code 0.
The start-up figures of the game and the peer are paired run by run (game,
peer, game, peer, ...) and their ratio is taken pair by pair. Every figure
is the median of the runs (the clicks: the worst of all), with the load
average (1 minute) when it was taken.

The benchmarks (Google Benchmark, bench/ of the release build) are run with
five repetitions each and their medians are quoted.

Only the Python standard library and the X libraries installed with SDL are
used (through ctypes); Xvfb and the peer come from tools/measure/setup.sh.
Nothing here is a pass or fail test: the table says which budgets are met.
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIDTH, HEIGHT = 1024, 768
PASSES, REVEAL_DELAY_MS = 20, 20  # the reveal at the display speed of a new game
PACING_MS = PASSES * REVEAL_DELAY_MS

# The title frame: the outer band of its first shaded block, (80, 30, 60),
# on row 160 (revealed in the first pass); the same block's band 19,
# (61, 30, 41), on row 179 (revealed in the last pass).
TITLE_FIRST_PASS = (300, 160, 0x501E3C)
TITLE_LAST_PASS = (300, 179, 0x3D1E29)
HOW_TO_PLAY_ROW = (500, 550)  # the title's "how to play" row
ELSEWHERE = (10, 10)  # a click anywhere leafs on through the how-to-play and prologue pages
CLICKS = [HOW_TO_PLAY_ROW] + [ELSEWHERE] * 7  # 3 help pages, 4 prologue pages, the first paragraph
ESCAPE = 0xFF1B

PEER_NAME = "ScummVM 2.7 (Debian)"
PEER_PATHS = ["/usr/games/scummvm", "/usr/bin/scummvm"]

# The budgets: (figure key, label, unit, budget, how a value meets it).
BUDGETS = [
    ("first_frame_s", "start-up: exec to the title's first frame", "s", 0.2, "<"),
    ("start_ratio", "  against the peer's first window (ratio)", "", 0.25, "<"),
    ("idle_music_pct", "idle CPU on the title, its track playing", "%", 0.3, "<="),
    ("idle_silent_pct", "idle CPU on the title, no audio device", "%", 0.0, "=0"),
    ("rss_mb", "resident memory after the title (MB)", "MB", 40.0, "<"),
    ("click_worst_ms", "reveal: click to fully revealed, worst", "ms", PACING_MS * 1.05, "<="),
    ("click_median_ms", "reveal: click to fully revealed, median", "ms", PACING_MS * 1.05, "<="),
    ("esc_exit", "Esc during a reveal: exit code", "", 0, "=="),
    ("bench_paragraph_ms", "paragraph frame (benchmark)", "ms", 0.5, "<"),
    ("bench_title_ms", "title frame (benchmark)", "ms", None, ""),
    ("bench_spell_2_ms", "heaviest spell frame, earth /2 (benchmark)", "ms", 6.0, "<"),
    ("bench_spell_21_ms", "heaviest spell frame, flame /21 (benchmark)", "ms", 6.0, "<"),
    ("bench_content_ms", "filling the content tables (benchmark)", "ms", None, ""),
    ("bench_startup_ms", "headless start-up to the first frame (benchmark)", "ms", None, ""),
]
BENCHMARKS = [
    ("app_bench", "BM_ComposeParagraphFrame$", "bench_paragraph_ms"),
    ("app_bench", "BM_ComposeTitleFrame$", "bench_title_ms"),
    ("app_bench", "BM_LoadGameContent$", "bench_content_ms"),
    ("app_bench", "BM_StartUpToFirstFrame$", "bench_startup_ms"),
    ("battle_bench", "BM_HeaviestSpellEffectFrame/2$", "bench_spell_2_ms"),
    ("battle_bench", "BM_HeaviestSpellEffectFrame/21$", "bench_spell_21_ms"),
]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2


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
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        # A window that goes away between listing and asking about it (a
        # program just ended) must not end this script: Xlib's default
        # handler exits on any error, so errors are ignored here.
        self.error_handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.x.XSetErrorHandler(ctypes.cast(self.error_handler, ctypes.c_void_p))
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

    def viewable_windows(self):
        """How many top-level windows are mapped and viewable."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return 0
        viewable = 0
        for i in range(count.value):
            attributes = XWindowAttributes()
            if self.x.XGetWindowAttributes(self.dpy, children[i], ctypes.byref(attributes)):
                viewable += attributes.map_state == IS_VIEWABLE
        if children:
            self.x.XFree(children)
        return viewable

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
    """Resident memory in MB (10^6 bytes)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024 / 1e6
    return float("nan")


def load():
    return os.getloadavg()[0]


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


def run_directory():
    """A run directory with the game's pictures and music, away from the repository's save files."""
    run_dir = tempfile.mkdtemp(prefix="tinquill-measure-")
    for sub in ("grh", "music"):
        os.symlink(os.path.join(ROOT, "game", sub), os.path.join(run_dir, sub))
    return run_dir


def start_game(display, binary, env, audio):
    """Starts the game and waits for its title; returns the process, the start-up time and the load then."""
    game_env = dict(env, SDL_AUDIODRIVER=audio)
    run_dir = run_directory()
    start = time.monotonic()
    process = subprocess.Popen([binary], cwd=run_dir, env=game_env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    x, y, colour = TITLE_FIRST_PASS
    shown = wait_until(lambda: display.pixel(x, y) == colour or process.poll() is not None, 20)
    if shown is None or process.poll() is not None:
        stop(process)
        shutil.rmtree(run_dir, ignore_errors=True)
        raise RuntimeError("the title frame never appeared")
    first_frame = shown - start
    x, y, colour = TITLE_LAST_PASS
    if wait_until(lambda: display.pixel(x, y) == colour, 20) is None:
        stop(process)
        shutil.rmtree(run_dir, ignore_errors=True)
        raise RuntimeError("the title frame was never fully revealed")
    return process, run_dir, first_frame, load()


def click_and_time(display, x, y):
    """Milliseconds from a click until the screen shows its last change,
    waiting until the screen has not changed for 0.6 s (longer than any pause
    of a reveal). A grab shows the screen as the X server held it when it
    took the request, just after the request was sent: the change is dated
    at the sending of the first grab that shows it (the 5 ms a full grab
    takes to arrive are not counted against the game). The grabs start
    250 ms after the click, when the reveal is well under way: the X server
    serves them one at a time, and a game waiting behind them for the click
    or its first passes would be timed late."""
    last = display.grab(0, 0, WIDTH, HEIGHT)
    clicked = time.monotonic()
    display.click(x, y)
    time.sleep(0.25)
    changed = None
    while True:
        asked = time.monotonic()
        frame = display.grab(0, 0, WIDTH, HEIGHT)
        now = time.monotonic()
        if frame != last:
            changed, last = asked, frame
        elif changed is not None and now - changed > 0.6:
            return 1000.0 * (changed - clicked)
        elif changed is None and now - clicked > 5.0:
            raise RuntimeError("the click changed nothing")


def measure_game_with_music(display, binary, idle, env):
    process, run_dir, first_frame, first_load = start_game(display, binary, env, "dummy")
    result = {"first_frame_s": (first_frame, first_load)}
    try:
        time.sleep(0.3)
        result["rss_mb"] = (rss_mb(process.pid), load())
        time.sleep(0.5)
        result["idle_music_pct"] = (idle_cpu_percent(process.pid, idle), load())
        result["clicks_ms"] = [(click_and_time(display, *where), load()) for where in CLICKS]
    finally:
        stop(process)
        shutil.rmtree(run_dir, ignore_errors=True)
    return result


def measure_game_without_music(display, binary, idle, env):
    # An audio driver that does not exist: the game plays on the silent device.
    process, run_dir, _, _ = start_game(display, binary, env, "none")
    result = {}
    try:
        time.sleep(0.8)
        result["idle_silent_pct"] = (idle_cpu_percent(process.pid, idle), load())
        # Esc in the middle of the how-to-play page's reveal.
        display.click(*HOW_TO_PLAY_ROW)
        time.sleep(PACING_MS / 2000.0)
        display.key(ESCAPE)
        try:
            result["esc_exit"] = (process.wait(timeout=10), load())
        except subprocess.TimeoutExpired:
            result["esc_exit"] = (None, load())
    finally:
        if process.poll() is None:
            stop(process)
        shutil.rmtree(run_dir, ignore_errors=True)
    return result


def find_peer():
    for path in PEER_PATHS:
        if os.access(path, os.X_OK):
            return path
    return None


def measure_peer(display, binary, env):
    """Seconds from the peer's start until its first window is mapped, and its memory then."""
    home = tempfile.mkdtemp(prefix="peer-measure-")
    peer_env = dict(env, HOME=home, SDL_AUDIODRIVER="dummy")
    before = display.viewable_windows()
    start = time.monotonic()
    process = subprocess.Popen([binary], cwd=home, env=peer_env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        shown = wait_until(lambda: display.viewable_windows() > before, 30)
        if shown is None:
            raise RuntimeError("the peer never showed a window")
        result = {"first_window_s": (shown - start, load())}
        time.sleep(1.0)
        result["rss_mb"] = (rss_mb(process.pid), load())
    finally:
        stop(process)
        shutil.rmtree(home, ignore_errors=True)
    return result


def run_benchmarks(bench_dir, repetitions):
    """Medians of the frame benchmarks, in ms, with the load when each was taken."""
    figures = {}
    for program, name, key in BENCHMARKS:
        path = os.path.join(bench_dir, program)
        if not os.access(path, os.X_OK):
            print(f"measure: no benchmark program {path}; skipped", file=sys.stderr)
            continue
        taken_at = load()
        run = subprocess.run([path, f"--benchmark_filter={name}", f"--benchmark_repetitions={repetitions}",
                              "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                             capture_output=True, text=True)
        try:
            entries = json.loads(run.stdout)["benchmarks"]
        except (ValueError, KeyError):
            print(f"measure: {program} has no benchmark {name}; skipped", file=sys.stderr)
            continue
        for entry in entries:
            if entry.get("aggregate_name") == "median":
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
                figures[key] = (entry["real_time"] * scale, taken_at)
    return figures


def median_pair(values):
    """The median value and the median load of (value, load) pairs."""
    return statistics.median(v for v, _ in values), statistics.median(l for _, l in values)


def verdict(value, budget, rule):
    if budget is None or value is None:
        return ""
    ok = {"<": value < budget, "<=": value <= budget, "==": value == budget, "=0": value < 0.0005}[rule]
    return "ok" if ok else "OVER"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "tinquill"))
    parser.add_argument("--bench-dir", default=os.path.join(ROOT, "build", "release", "bench"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=30.0, help="seconds of idle CPU measured, each way")
    parser.add_argument("--no-peer", action="store_true")
    parser.add_argument("--no-bench", action="store_true")
    args = parser.parse_args()
    if not os.path.exists(args.game):
        sys.exit(f"measure: no game at {args.game}; build the release preset first")
    if shutil.which("Xvfb") is None:
        sys.exit("measure: Xvfb is missing; run bash tools/measure/setup.sh")
    peer = None if args.no_peer else find_peer()
    if not args.no_peer and peer is None:
        sys.exit(f"measure: the peer {PEER_NAME} is missing; run bash tools/measure/setup.sh (or pass --no-peer)")

    name = f":{90 + os.getpid() % 100}"
    xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=name)
    print(f"load average at the start: {load():.2f}", flush=True)
    figures = {key: [] for key, *_ in BUDGETS}
    clicks, peer_first, peer_rss = [], [], []
    try:
        display = Display(name)
        for run in range(args.runs):
            with_music = measure_game_with_music(display, args.game, args.idle, env)
            line = f"run {run + 1}: game {with_music['first_frame_s'][0]:.3f} s"
            for key in ("first_frame_s", "rss_mb", "idle_music_pct"):
                figures[key].append(with_music[key])
            clicks += with_music["clicks_ms"]
            if peer:
                p = measure_peer(display, peer, env)
                peer_first.append(p["first_window_s"])
                peer_rss.append(p["rss_mb"])
                ratio = with_music["first_frame_s"][0] / p["first_window_s"][0]
                figures["start_ratio"].append((ratio, p["first_window_s"][1]))
                line += f", peer {p['first_window_s'][0]:.3f} s, ratio {ratio:.3f}"
            without = measure_game_without_music(display, args.game, args.idle, env)
            for key in ("idle_silent_pct", "esc_exit"):
                figures[key].append(without[key])
            print(f"{line}; rss {with_music['rss_mb'][0]:.1f} MB; idle {with_music['idle_music_pct'][0]:.3f} % "
                  f"(music), {without['idle_silent_pct'][0]:.3f} % (none); clicks "
                  f"{', '.join(f'{c:.0f}' for c, _ in with_music['clicks_ms'])} ms; load {load():.2f}", flush=True)
        display.close()
    finally:
        stop(xvfb)

    if clicks:
        worst = max(clicks, key=lambda c: c[0])
        figures["click_worst_ms"] = [worst]
        figures["click_median_ms"] = [(statistics.median(c for c, _ in clicks), statistics.median(l for _, l in clicks))]
    if not args.no_bench:
        for key, value in run_benchmarks(args.bench_dir, 5).items():
            figures[key] = [value]

    print(f"\nmedians of {args.runs} runs ({len(clicks)} clicks); the peer is {PEER_NAME}")
    print(f"{'figure':<52}{'value':>10}  {'budget':<12}{'':<6}{'load':>6}")
    for key, label, unit, budget, rule in BUDGETS:
        if not figures[key]:
            continue
        if key == "esc_exit":
            codes = [c for c, _ in figures[key]]
            value = 0 if all(c == 0 for c in codes) else next(c for c in codes if c != 0)
            shown, taken_at = ("0" if value == 0 else str(value)), statistics.median(l for _, l in figures[key])
        else:
            value, taken_at = median_pair(figures[key])
            shown = f"{value:.3f}" if unit in ("s", "ms", "", "%") else f"{value:.1f}"
        bound = "" if budget is None else f"{rule.replace('=0', '=')} {budget:g} {unit}".strip()
        print(f"{label:<52}{shown:>10}  {bound:<12}{verdict(value, budget, rule):<6}{taken_at:>6.2f}")
    if peer_first:
        value, taken_at = median_pair(peer_first)
        print(f"{'  the peer: exec to its first window (s)':<52}{value:>10.3f}  {'':<18}{taken_at:>6.2f}")
        value, taken_at = median_pair(peer_rss)
        print(f"{'  the peer: resident memory 1 s after (MB)':<52}{value:>10.1f}  {'':<18}{taken_at:>6.2f}")
    print(f"load average at the end: {load():.2f}")


if __name__ == "__main__":
    main()
