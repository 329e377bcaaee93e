#!/usr/bin/env python3
"""Renders the game's tracks from their scores: score -> MIDI -> FluidSynth (General MIDI sound
font) -> WAV -> LAME (MP3, 128 kbit/s), then decodes every MP3 again and checks it.

    python3 tools/music/render.py                  # every score into game/music/
    python3 tools/music/render.py --out /tmp/m rest battle   # some scores elsewhere

Looping tracks are rendered twice over and the second pass is kept, so the reverb and the
notes that ring over the end are already sounding at the start: played again and again the
track runs on without a seam. Cues play once and end in silence.

The checks stop the render (exit code 1) when a decoded track's length differs from the
rendered one, a looping track's seam jumps, a cue does not end in silence, or all tracks
together pass the size limit. The packages come from tools/music/setup.sh.
"""

import argparse
import array
import importlib.util
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import wave

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SCORES = HERE / "scores"
SOUND_FONT = pathlib.Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100
BITRATE = 128
SIZE_LIMIT = 30 * 1000 * 1000  # bytes, all tracks together
CROSSFADE = 0.25  # seconds at a loop's start that run from its third pass into its second
LEAD_IN = 0.03  # seconds of silence before a cue's first note
CONTEXT = 1152  # frames of a loop's other end that its encoding hears on each side
SEAM = 256  # frames each side of a loop's seam that the check compares
TRACKS = ["atlantis", "kazefuru-chi", "title", "castle", "well", "remu", "rest", "battle",
          "boss", "win", "itemget", "gameover"]


def load_score(name):
    path = SCORES / (name.replace("-", "_") + ".py")
    spec = importlib.util.spec_from_file_location("score_" + name.replace("-", "_"), path)
    module = importlib.util.module_from_spec(spec)
    sys.path.insert(0, str(HERE))
    try:
        spec.loader.exec_module(module)
    finally:
        sys.path.remove(str(HERE))
    song = module.score()
    if song.name != name:
        raise SystemExit(f"{path.name}: the score calls itself {song.name!r}, not {name!r}")
    return song


def run(cmd):
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise SystemExit(f"{cmd[0]} failed ({result.returncode}): {result.stderr.strip()}")


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 2 or w.getframerate() != RATE:
            raise SystemExit(f"{path}: expected 16-bit stereo at {RATE} Hz")
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def write_wav(path, data):
    out = array.array("h", data)
    if sys.byteorder == "big":
        out.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(out.tobytes())


def synthesize(song, work, repeats, extra_beats):
    mid = work / f"{song.name}.mid"
    wav = work / f"{song.name}.raw.wav"
    mid.write_bytes(song.midi(repeats=repeats, extra_beats=extra_beats))
    run(["fluidsynth", "-ni", "-q", "-R", "1", "-C", "1", "-g", "0.4", "-r", str(RATE),
         "-F", str(wav), str(SOUND_FONT), str(mid)])
    return read_wav(wav)


def frames(seconds):
    return int(round(seconds * RATE))


def gain_for(data, level):
    return level * 32767 / max(max(data), -min(data), 1)


def scaled(data, factor):
    return array.array("h", (int(round(s * factor)) for s in data))


def fade_out(data, count):
    """The last `count` frames fall to silence along a raised cosine."""
    n = len(data) // 2
    for i in range(max(0, n - count), n):
        g = 0.5 + 0.5 * math.cos(math.pi * (i - (n - count) + 1) / count)
        data[2 * i] = int(round(data[2 * i] * g))
        data[2 * i + 1] = int(round(data[2 * i + 1] * g))


def fade_in(data, count):
    """The first `count` frames rise from silence along a raised cosine."""
    for i in range(min(count, len(data) // 2)):
        g = 0.5 - 0.5 * math.cos(math.pi * i / count)
        data[2 * i] = int(round(data[2 * i] * g))
        data[2 * i + 1] = int(round(data[2 * i + 1] * g))


def render_loop(song, work):
    length = song.end()
    n = frames(song.seconds(length))
    data = synthesize(song, work, repeats=3, extra_beats=0)
    if len(data) // 2 < 3 * n - 1:
        raise SystemExit(f"{song.name}: the synthesizer rendered {len(data) // 2} frames, "
                         f"fewer than three passes ({3 * n})")
    # The synthesizer starts notes on its own block grid, so the third pass can begin a few
    # samples apart from the second. The loop's first quarter second therefore runs from the
    # third pass's start (the true continuation of the loop's end) over into the second's.
    if len(data) // 2 < 2 * n + max(SEAM, frames(CROSSFADE)):
        raise SystemExit(f"{song.name}: the synthesizer stopped at the end of the loop")
    loop = data[2 * n: 4 * n]
    fade = frames(CROSSFADE)
    for i in range(fade):
        w = 0.5 + 0.5 * math.cos(math.pi * i / fade)  # 1 at the seam, 0 after the fade
        for c in range(2):
            third = data[2 * (2 * n + i) + c]
            loop[2 * i + c] = int(round(w * third + (1 - w) * loop[2 * i + c]))
    # What the loop's seam must sound like: the synthesizer's run from the second pass into
    # the third.
    return loop, data[2 * (2 * n - SEAM): 2 * (2 * n + SEAM)]


def render_cue(song, work):
    length = song.end()
    tail_beats = song.tail * song.bpm / 60.0
    data = synthesize(song, work, repeats=1, extra_beats=math.ceil(tail_beats))
    n = min(len(data) // 2, frames(song.seconds(length) + song.tail))
    # Cut where the sound has died away (below -66 dB) after the last note, then fade.
    last = frames(song.seconds(length))
    quiet = 16
    end = n
    for i in range(n - 1, last, -1):
        if abs(data[2 * i]) > quiet or abs(data[2 * i + 1]) > quiet:
            end = i + 1
            break
    end = min(n, end + frames(0.05))
    cut = data[: 2 * end]
    fade_out(cut, min(frames(0.4), end // 4))
    return cut


def encode(wav, mp3):
    run(["lame", "--quiet", "--cbr", "-b", str(BITRATE), "-q", "2", str(wav), str(mp3)])


def encode_loop(loop, work, mp3):
    """Encodes a looping track with its own end before its start and its own start after its
    end, so the encoder hears across the seam, then tells decoders (through the encoder delay
    and padding of the LAME tag) to skip those extra frames: a gapless decoder gives back the
    loop alone, and its first and last samples join as the music does."""
    wav = work / "loop.wav"
    write_wav(wav, loop[-2 * CONTEXT:] + loop + loop[: 2 * CONTEXT])
    encode(wav, mp3)
    data = bytearray(mp3.read_bytes())
    tag = lame_tag(data)
    if tag is None:
        raise SystemExit(f"{mp3}: the encoder wrote no LAME tag")
    frame, lame = tag
    field = lame + 21
    packed = int.from_bytes(data[field: field + 3], "big")
    delay, padding = (packed >> 12) + CONTEXT, (packed & 0xFFF) + CONTEXT
    if delay > 0xFFF or padding > 0xFFF:
        raise SystemExit(f"{mp3}: encoder delay {delay} or padding {padding} does not fit")
    data[field: field + 3] = ((delay << 12) | padding).to_bytes(3, "big")
    crc = crc16(data[frame: lame + 34])
    data[lame + 34: lame + 36] = crc.to_bytes(2, "big")
    mp3.write_bytes(bytes(data))


def lame_tag(data):
    """(start of the first frame, start of its LAME extension), or None."""
    start = 0
    if data[:3] == b"ID3":
        size = 0
        for b in data[6:10]:
            size = (size << 7) | (b & 0x7F)
        start = 10 + size
    for marker in (b"Info", b"Xing"):
        at = data.find(marker, start, start + 64)
        if at >= 0:
            flags = int.from_bytes(data[at + 4: at + 8], "big")
            lame = at + 8 + (4 if flags & 1 else 0) + (4 if flags & 2 else 0) + \
                (100 if flags & 4 else 0) + (4 if flags & 8 else 0)
            if data[lame: lame + 4] != b"LAME":
                return None
            return start, lame
    return None


def crc16(data):
    """The LAME tag's checksum (CRC-16, polynomial 0x8005, reflected, starting at 0)."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def decode(mp3, wav):
    run(["mpg123", "-q", "-w", str(wav), str(mp3)])
    return read_wav(wav)


def seam_error(decoded, rendered, reference):
    """How far the decoded track, played from its end into its start, strays from the
    synthesizer's own continuous run over the seam, against how far it strays from the
    rendered track just before and after the seam (the encoder's own error there).
    1.0: no worse than the encoder's error."""
    n = len(decoded) // 2
    ring = [decoded[(2 * (n - SEAM) + i) % (2 * n)] for i in range(4 * SEAM)]
    at_seam = max(abs(a - b) for a, b in zip(ring, reference))
    coding = 0
    for start in (2 * (n - 3 * SEAM), 2 * SEAM):
        coding = max(coding, max(abs(decoded[start + i] - rendered[start + i])
                                 for i in range(4 * SEAM)))
    return at_seam / max(coding, 64)


def check(song, rendered, decoded, reference):
    problems = []
    if len(decoded) != len(rendered):
        problems.append(f"decoded length {len(decoded) // 2} frames, rendered {len(rendered) // 2}")
    elif song.loop:
        err = seam_error(decoded, rendered, reference)
        if err > 2.0:
            problems.append(f"the loop's seam strays from the music ({err:.1f} times the "
                            "encoder's own error)")
    else:
        tail = decoded[-2 * frames(0.01):]
        if tail and max(abs(s) for s in tail) > 200:
            problems.append("the cue does not end in silence")
        head = decoded[: 2 * frames(0.001)]
        if head and max(abs(s) for s in head) > 400:
            problems.append("the cue starts with a click")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", help="tracks to render (default: all)")
    parser.add_argument("--out", default=str(ROOT / "game" / "music"), help="output folder")
    args = parser.parse_args()
    for tool in ("fluidsynth", "lame", "mpg123"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is missing: run tools/music/setup.sh")
    if not SOUND_FONT.exists():
        raise SystemExit(f"{SOUND_FONT} is missing: run tools/music/setup.sh")
    names = args.names or TRACKS
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        for name in names:
            song = load_score(name)
            if song.loop:
                rendered, reference = render_loop(song, work)
            else:
                rendered, reference = render_cue(song, work), None
            gain = gain_for(rendered, song.level)
            rendered = scaled(rendered, gain)
            reference = scaled(reference, gain) if reference else None
            if not song.loop:
                # A breath of silence before the first note keeps the encoder's pre-echo of
                # the first attack from sounding as a click.
                fade_in(rendered, frames(0.003))
                fade_out(rendered, frames(0.02))
                rendered = array.array("h", bytes(4 * frames(LEAD_IN))) + rendered
            mp3 = out / f"{name}.mp3"
            if song.loop:
                encode_loop(rendered, work, mp3)
            else:
                wav = work / f"{name}.wav"
                write_wav(wav, rendered)
                encode(wav, mp3)
            decoded = decode(mp3, work / f"{name}.decoded.wav")
            problems = check(song, rendered, decoded, reference)
            kind = "loop" if song.loop else "once"
            print(f"{name:13s} {kind:4s} {len(rendered) / 2 / RATE:6.1f} s "
                  f"{mp3.stat().st_size / 1e6:5.2f} MB" +
                  ("" if not problems else "  PROBLEM: " + "; ".join(problems)))
            failed |= bool(problems)
    total = sum((out / f"{t}.mp3").stat().st_size for t in TRACKS if (out / f"{t}.mp3").exists())
    print(f"all tracks in {out}: {total / 1e6:.2f} MB")
    if total > SIZE_LIMIT:
        print(f"PROBLEM: over the limit of {SIZE_LIMIT / 1e6:.0f} MB")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
