#!/usr/bin/env python3
"""Mutation testing for one source file at a time (for developers; not run in CI).

Each mutant changes one operator, constant or comparison on one line of the
named file, rebuilds the folder's test binary, runs it and restores the file.
A mutant that builds and passes every test "survived": no test noticed the
change. A mutant that does not build is not counted.

    python3 tools/mutate/mutate.py battle/blows.cpp --target battle_tests \
        --binary build/test/tests/battle/battle_tests --sample 60

Run it from the source tree (or pass --root) whose build/test directory is
configured with the test preset; build with ccache and at most -j3. The file
is always put back, also when the run is interrupted.

Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, asdict
from pathlib import Path

# Operator swaps: each pattern matches the operator with the characters around
# it that keep it from being part of a longer operator.
SWAPS = [
    (r"(?<![<>=!&|+\-*/%^])==(?!=)", "!="),
    (r"!=(?!=)", "=="),
    (r"(?<![<>=!&|+\-*/%^<])<=(?!=)", "<"),
    (r"(?<![<>=!&|+\-*/%^>-])>=(?!=)", ">"),
    (r"(?<![<>=!&|+\-*/%^<])<(?![<=])", "<="),
    (r"(?<![<>=!&|+\-*/%^>-])>(?![>=])", ">="),
    (r"&&", "||"),
    (r"\|\|", "&&"),
    (r"(?<=[\w)\]] )\+(?= [\w(])", "-"),
    (r"(?<=[\w)\]] )-(?= [\w(])", "+"),
    (r"(?<=[\w)\]] )\*(?= [\w(])", "/"),
    (r"\+\+", "--"),
    (r"--(?!-)", "++"),
    (r"\+=", "-="),
    (r"-=", "+="),
    (r"\btrue\b", "false"),
    (r"\bfalse\b", "true"),
]
# A whole-number constant: raised by one (0 becomes 1, 1 becomes 0 as well).
NUMBER = re.compile(r"(?<![\w.])(\d+)(?![\w.])")

SKIP_LINE = re.compile(r"^\s*(#|//|\*|/\*|static_assert|namespace|using\b|template\b)")


@dataclass
class Mutant:
    line: int  # 1-based
    column: int
    before: str
    after: str
    text: str  # the mutated line, stripped

    def key(self) -> str:
        return f"{self.line}:{self.column}:{self.before}->{self.after}"


def code_part(line: str) -> str:
    """The line with string and character literals and the trailing comment blanked."""
    out = []
    i = 0
    quote = None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            if c == quote:
                quote = None
                out.append(c)
            else:
                out.append(" ")
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def mutants_of(lines: list[str]) -> list[Mutant]:
    found: list[Mutant] = []
    in_block_comment = False
    for n, line in enumerate(lines, start=1):
        stripped = line.strip()
        if in_block_comment:
            if "*/" in stripped:
                in_block_comment = False
            continue
        if stripped.startswith("/*") and "*/" not in stripped:
            in_block_comment = True
            continue
        if not stripped or SKIP_LINE.match(line):
            continue
        code = code_part(line)
        # Template argument lists and includes make poor mutants: skip lines
        # whose angle brackets belong to a type.
        angle_is_type = re.search(r"\b(std::\w+|array|vector|span|static_cast|reinterpret_cast|const_cast|"
                                  r"numeric_limits|clamp|min|max|Table|Checked\w*)<", code) is not None
        # A line that builds a text joins strings with +: swapping those only
        # makes mutants that do not build.
        joins_text = '"' in code or "SJIS(" in code
        for pattern, replacement in SWAPS:
            if angle_is_type and ("<" in pattern or ">" in pattern):
                continue
            if joins_text and replacement in ("-", "+", "-=", "+="):
                continue
            for m in re.finditer(pattern, code):
                if "->" in code[max(0, m.start() - 1):m.end() + 1] and replacement in ("<=", ">="):
                    continue
                mutated = line[:m.start()] + replacement + line[m.end():]
                found.append(Mutant(n, m.start() + 1, m.group(0), replacement, mutated.strip()))
        for m in NUMBER.finditer(code):
            value = int(m.group(1))
            new = "0" if value == 1 else str(value + 1)
            mutated = line[:m.start()] + new + line[m.end():]
            found.append(Mutant(n, m.start() + 1, m.group(1), new, mutated.strip()))
    return found


def run(cmd: list[str], cwd: Path, timeout: float) -> tuple[int, str]:
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout,
                           text=True, errors="replace", start_new_session=True)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired:
        return -999, "timeout"


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("file", help="source file to mutate, relative to the root")
    ap.add_argument("--root", default=".", help="source tree (default: the current directory)")
    ap.add_argument("--build", default="build/test", help="build directory, relative to the root")
    ap.add_argument("--target", required=True, help="test target to rebuild, e.g. battle_tests")
    ap.add_argument("--binary", required=True, help="test binary, relative to the root")
    ap.add_argument("--filter", default="", help="gtest filter for the run (default: every test)")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--sample", type=int, default=0, help="try this many mutants, drawn at random (0: all)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--lines", default="", help="only these lines, e.g. 40-120")
    ap.add_argument("--only", default="", help="a file of mutant keys to try again (one a line)")
    ap.add_argument("--test-timeout", type=float, default=300)
    ap.add_argument("--json", default="", help="write the results here")
    ap.add_argument("--list", action="store_true", help="only list the mutants")
    args = ap.parse_args()

    root = Path(args.root).resolve()
    path = root / args.file
    original = path.read_text(encoding="utf-8")
    lines = original.split("\n")
    mutants = mutants_of(lines)
    if args.lines:
        low, _, high = args.lines.partition("-")
        mutants = [m for m in mutants if int(low) <= m.line <= int(high or low)]
    if args.only:
        keys = set(Path(args.only).read_text().split())
        mutants = [m for m in mutants if m.key() in keys]
    if args.sample and len(mutants) > args.sample:
        mutants = sorted(random.Random(args.seed).sample(mutants, args.sample), key=lambda m: (m.line, m.column))
    if args.list:
        for m in mutants:
            print(f"{args.file}:{m.line}:{m.column}: {m.before} -> {m.after}    {m.text}")
        return 0

    build = ["cmake", "--build", args.build, f"-j{args.jobs}", "--target", args.target]
    binary = str(root / args.binary)
    # A caught mutant stops at its first failing test: only a survivor runs them all.
    test = [binary, "--gtest_fail_fast"] + ([f"--gtest_filter={args.filter}"] if args.filter else [])

    def restore(*_):
        path.write_text(original, encoding="utf-8")
        sys.exit(130)

    signal.signal(signal.SIGINT, restore)
    signal.signal(signal.SIGTERM, restore)

    # The unmutated build must pass, or no result means anything.
    rc, out = run(build, root, 3600)
    if rc != 0:
        print(out[-3000:])
        print("the unmutated tree does not build")
        return 2
    rc, out = run(test, Path(binary).parent, args.test_timeout)
    if rc != 0:
        print(out[-3000:])
        print("the unmutated tests fail")
        return 2

    results = {"file": args.file, "tried": 0, "caught": 0, "not_built": 0, "survived": []}
    started = time.time()
    try:
        for i, m in enumerate(mutants, start=1):
            mutated = list(lines)
            mutated[m.line - 1] = mutated[m.line - 1][:m.column - 1] + m.after + \
                mutated[m.line - 1][m.column - 1 + len(m.before):]
            path.write_text("\n".join(mutated), encoding="utf-8")
            rc, _ = run(build, root, 3600)
            if rc != 0:
                results["not_built"] += 1
                verdict = "not built"
            else:
                results["tried"] += 1
                rc, _ = run(test, Path(binary).parent, args.test_timeout)
                if rc == 0:
                    results["survived"].append(asdict(m) | {"key": m.key()})
                    verdict = "SURVIVED"
                else:
                    results["caught"] += 1
                    verdict = "caught" if rc != -999 else "caught (timeout)"
            print(f"[{i}/{len(mutants)} {time.time() - started:.0f}s] {args.file}:{m.line}: "
                  f"{m.before} -> {m.after}: {verdict}    {m.text}", flush=True)
    finally:
        path.write_text(original, encoding="utf-8")
        run(build, root, 3600)

    print(f"\n{args.file}: {results['tried']} built, {results['caught']} caught, "
          f"{len(results['survived'])} survived, {results['not_built']} did not build")
    for s in results["survived"]:
        print(f"  survived {args.file}:{s['line']}: {s['before']} -> {s['after']}    {s['text']}")
    if args.json:
        Path(args.json).write_text(json.dumps(results, ensure_ascii=False, indent=1), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
