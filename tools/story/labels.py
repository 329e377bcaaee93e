#!/usr/bin/env python3
"""Prints every choice of the story that has a target beside what it leads to.

For each choice: the record it is on, its label, the target's number, the
target's synopsis and the target's first text line.  A choice is flagged

  BACK   when every choice of the target leads back to the record it came
         from (a page that only leads back), the label names a way to go
         and does not say that it turns back (SIDE, not a fault, when the
         label names a talk, a question or a purchase);
         (GATE, not a fault, when the target's synopsis says that its page
         is shown only when its gate does not fire);
  EMPTY  when the target holds no text and offers no way on but back (a
         corridor that bounces), its synopsis does not say that a body moves
         the party on and the label does not name the round trip;
  NOLBL  when the label is empty;
  DEAD   when the target has no record.

Usage: tools/story/labels.py [--flagged] [--record N] [paragraph files...]
With no files it reads content/data/paragraphs/*.txt under the repository.
"""

import argparse
import glob
import os
import re
import sys

HEADER = re.compile(r"^== (\d+) area=(\d+) kind=(\d+) enc=(\d+) ground=(\d+) statm=(\d+)")
CHOICE = re.compile(r"^-> (\d+)(?: \((-?\d+),(-?\d+)\))?(?: (.*))?$")

# Words a label uses when it says that the way only turns back.
BACK_WORDS = ("戻る", "引き返す", "帰る", "離れる", "去る", "行き止まり", "のぞく", "覗く", "通れない", "ひと回り")
# Words of a label that names a round trip (look and come back).
ROUND_TRIP_WORDS = ("て戻る", "ひと回り", "見渡して戻る")
# Words of a synopsis that says its page is shown only when its gate does not
# fire: the label is written for the case where the gate leads on.
GATE_WORDS = ("送られる", "だけ見える", "見える頁", "へ送る", "働けば")
# Words of a label that goes somewhere; a label without them (talk, ask, buy,
# look) names a side page, which naturally leads back where it was taken.
GOING_WORDS = ("へ", "進む", "行く", "入る", "上る", "登る", "下る", "下りる", "降りる", "くぐる", "渡る", "抜ける", "たどる", "回る", "開ける")


class Record:
    def __init__(self, number, attrs, file, line):
        self.number = number
        self.attrs = attrs
        self.file = file
        self.line = line
        self.synopsis = []
        self.lines = []
        self.choices = []  # (target, step, label, line)

    def first_line(self):
        for text in self.lines:
            if text and text != "\u3000":
                return text
        return ""

    def targets(self):
        return [c[0] for c in self.choices if c[0] != 0]


def read_records(paths):
    records = {}
    for path in paths:
        current = None
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                text = raw.rstrip("\n")
                if text.startswith("#"):
                    continue
                m = HEADER.match(text)
                if m:
                    current = Record(int(m.group(1)), tuple(int(g) for g in m.groups()[1:]), path, number)
                    records[current.number] = current
                    continue
                if current is None:
                    continue
                if text.startswith(("??", "?=")):
                    continue
                if text.startswith("::"):
                    current.synopsis.append(text[2:].strip())
                elif text.startswith("->"):
                    c = CHOICE.match(text)
                    if c:
                        step = (int(c.group(2)), int(c.group(3))) if c.group(2) is not None else None
                        current.choices.append((int(c.group(1)), step, (c.group(4) or "").strip(), number))
                else:
                    current.lines.append(text)
        for r in records.values():
            while r.lines and r.lines[-1] == "":
                r.lines.pop()
            while r.lines and r.lines[0] == "":
                r.lines.pop(0)
    return records


def flags_of(records, source, target, label):
    flags = []
    if not label:
        flags.append("NOLBL")
    t = records.get(target)
    if t is None:
        flags.append("DEAD")
        return flags
    ways = t.targets()
    only_back = bool(ways) and all(w == source.number for w in ways)
    says_back = any(w in label for w in BACK_WORDS)
    going = any(w in label for w in GOING_WORDS)
    moved_by_body = any("体が" in line or "体は" in line for line in t.synopsis)
    # Going into a building and out again is a visit, not a way that turns back.
    visit = "入る" in label and all(
        "出る" in c[2] or "出て" in c[2] or "戻る" in c[2] for c in t.choices if c[0] == source.number
    )
    gated = any(w in line for line in t.synopsis for w in GATE_WORDS)
    if only_back and not says_back:
        flags.append("GATE" if gated else "BACK" if going and not visit else "SIDE")
    # An empty record is a corridor: a way into one whose only way is back is a
    # bounce, whatever its label, unless the label names the round trip.
    round_trip = any(w in label for w in ROUND_TRIP_WORDS)
    if not t.lines and not moved_by_body and (not ways or only_back) and not round_trip:
        flags.append("EMPTY")
    return flags


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="*")
    parser.add_argument("--flagged", action="store_true", help="print only flagged choices")
    parser.add_argument("--record", type=int, action="append", help="print only the choices of record N")
    args = parser.parse_args()
    paths = args.files
    if not paths:
        root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        paths = sorted(glob.glob(os.path.join(root, "content", "data", "paragraphs", "*.txt")))
    records = read_records(paths)

    counts = {"choices": 0, "BACK": 0, "SIDE": 0, "GATE": 0, "EMPTY": 0, "NOLBL": 0, "DEAD": 0}
    leads_in = {}
    for r in records.values():
        for target in r.targets():
            leads_in.setdefault(target, []).append(r.number)
    for number in sorted(records):
        source = records[number]
        if args.record and number not in args.record:
            continue
        for target, _step, label, _line in source.choices:
            if target == 0:
                continue
            counts["choices"] += 1
            flags = flags_of(records, source, target, label)
            for f in flags:
                counts[f] += 1
            if args.flagged and not [f for f in flags if f not in ("SIDE", "GATE")]:
                continue
            t = records.get(target)
            synopsis = " ".join(t.synopsis) if t else ""
            first = t.first_line() if t else ""
            mark = ",".join(flags)
            print(f"{number:5d} -> {target:<5d} {mark:<11s} 「{label}」")
            print(f"{'':14s}:: {synopsis}")
            if first:
                print(f"{'':14s}|  {first}")
            if "EMPTY" in flags or "BACK" in flags:
                print(f"{'':14s}<- led to from {sorted(leads_in.get(target, []))}")
    print(
        f"choices with a target: {counts['choices']}; go somewhere but only lead back: {counts['BACK']}; "
        f"side pages (talk, ask, buy, a visit) that lead back: {counts['SIDE']}; "
        f"gated pages that lead back when the gate does not fire: {counts['GATE']}; "
        f"to an empty record that goes nowhere on: {counts['EMPTY']}; without a label: {counts['NOLBL']}; "
        f"to no record: {counts['DEAD']}",
        file=sys.stderr,
    )


if __name__ == "__main__":
    main()
