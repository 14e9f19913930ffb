#!/usr/bin/env python3
"""Map chunk authoring tool.

    mapgen.py build            write content/tiled/*.tmx from chunks/*.txt
    mapgen.py check [NAME...]  lint the TMX files and replay the player over them
    mapgen.py all              build, then check everything

The descriptions in chunks/ are the authoring source; the TMX files they
produce are the content the game loads (and can be edited in Tiled, though
the next build overwrites them).  "check" reads the TMX files themselves, so
it also checks chunks edited by hand.  Options: --jobs N (default 4),
--no-replay (lint only), --verbose (print the timing windows).
"""

from __future__ import annotations

import argparse
import glob
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import checker  # noqa: E402
import chunkdsl  # noqa: E402
import tmx  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(REPO, "content", "tiled")

# The chunk catalogue, in loading order (fever_snow is loaded twice, once here).
CATALOGUE = (["startmap"] + [f"00_{i:03d}" for i in range(5)] + [f"01_{i:03d}" for i in range(19)]
             + [f"02_{i:03d}" for i in range(15)] + [f"03_{i:03d}" for i in range(14)]
             + ["fever_snow", "fever_fever", "fever_run", "fever_front", "fever_back"]
             + [f"fever_{i:03d}" for i in range(5)])


def build() -> int:
    chunks = {}
    for path in sorted(glob.glob(os.path.join(HERE, "chunks", "*.txt"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for c in chunkdsl.parse(text, os.path.relpath(path, HERE), checker.arc_speed):
            if c.name in chunks:
                raise chunkdsl.DescriptionError(f"{c.source}: chunk {c.name} described twice")
            if c.name not in CATALOGUE:
                raise chunkdsl.DescriptionError(f"{c.source}: {c.name} is not a catalogue chunk")
            chunks[c.name] = c
    missing = [n for n in CATALOGUE if n not in chunks]
    os.makedirs(OUT_DIR, exist_ok=True)
    written = 0
    for name, c in chunks.items():
        path = os.path.join(OUT_DIR, name + ".tmx")
        text = tmx.write(c)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            written += 1
    print(f"{len(chunks)} chunks described, {written} files written")
    if missing:
        print("not described yet: " + " ".join(missing))
        return 1
    return 0


def _check_one(args):
    name, replay = args
    return checker.check_file(os.path.join(OUT_DIR, name + ".tmx"), name, replay)


def check(names: list[str], jobs: int, replay: bool, verbose: bool) -> int:
    names = names or CATALOGUE
    failed = 0
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        for report in pool.map(_check_one, [(n, replay) for n in names]):
            status = "FAIL" if report.errors else "ok"
            print(f"{report.name:12s} {status}")
            for e in report.errors:
                print(f"    error: {e}")
            if verbose:
                for n in report.notes:
                    print(f"    {n}")
            failed += bool(report.errors)
    print(f"{len(names) - failed} of {len(names)} chunks pass")
    return 1 if failed else 0


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=("build", "check", "all"))
    ap.add_argument("names", nargs="*")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--no-replay", action="store_true")
    ap.add_argument("--verbose", "-v", action="store_true")
    a = ap.parse_args()
    rc = 0
    if a.command in ("build", "all"):
        rc = build()
    if a.command in ("check", "all"):
        rc = check(a.names, a.jobs, not a.no_replay, a.verbose) or rc
    return rc


if __name__ == "__main__":
    sys.exit(main())
