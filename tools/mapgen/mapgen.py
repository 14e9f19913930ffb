#!/usr/bin/env python3
"""Map chunk authoring tool.

    mapgen.py build            write content/tiled/*.tmx from chunks/*.txt
    mapgen.py check [NAME...]  lint the TMX files and replay the player over them
                               (a NAME ending in .tmx is a file anywhere)
    mapgen.py all              build, then check everything
    mapgen.py show NAME...     draw chunks as text, one character per 24 x 24 cell
    mapgen.py patterns         replay every pattern as the run stitches its chunks

The descriptions in chunks/ are the authoring source; the TMX files they
produce are the content the game loads (and can be edited in Tiled, though
the next build overwrites them; README.md has the round trip).  "check" reads the TMX files themselves, so
it also checks chunks edited by hand.  Options: --jobs N (default 4),
--no-replay (lint only), --verbose (print the timing windows), --no-cache
(check again chunks that have not changed since their last check).
"""

from __future__ import annotations

import argparse
import glob
import hashlib
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import checker  # noqa: E402
import chunkdsl  # noqa: E402
import tiledfiles  # noqa: E402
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
    written = sum(_write_if_changed(os.path.join(OUT_DIR, name + ".tmx"), tmx.write(c).encode("utf-8"))
                  for name, c in chunks.items())
    write_tiled_files()
    print(f"{len(chunks)} chunks described, {written} files written")
    if missing:
        print("not described yet: " + " ".join(missing))
        return 1
    return 0


def _write_if_changed(path: str, data: bytes) -> bool:
    """Writes only what changed, so unchanged chunks keep their files."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)
    return True


def write_tiled_files() -> None:
    """The object types (committed beside this tool, named by the Tiled
    project) and the guide tile set image beside the chunks (generated, not
    committed: the game does not read it)."""
    _write_if_changed(os.path.join(HERE, "objecttypes.xml"), tiledfiles.object_types_xml().encode("utf-8"))
    _write_if_changed(os.path.join(OUT_DIR, tmx.GUIDE_IMAGE), tiledfiles.guide_png())


CACHE = os.path.join(REPO, "build", "content", "mapgen-check.json")


def chunk_path(name: str) -> str:
    """A catalogue name is a file in content/tiled; a name ending in .tmx is
    a file anywhere (a chunk saved from Tiled elsewhere), checked by the
    rules of the chunk its file name names."""
    return name if name.endswith(".tmx") else os.path.join(OUT_DIR, name + ".tmx")


def chunk_name(name: str) -> str:
    return os.path.splitext(os.path.basename(name))[0]


def _fingerprint(name: str, replay: bool) -> str:
    """Changes whenever the chunk file or the checking code changes."""
    h = hashlib.sha1(b"replay" if replay else b"lint")
    for path in [chunk_path(name)] + [os.path.join(HERE, f) for f in
                                                           ("checker.py", "physics.py", "tmx.py", "chunkdsl.py")]:
        try:
            with open(path, "rb") as f:
                h.update(f.read())
        except OSError:
            h.update(b"missing")
    return h.hexdigest()


def _check_one(args):
    name, replay = args
    report = checker.check_file(chunk_path(name), chunk_name(name), replay)
    report.name = name
    return report


def _load_cache() -> dict:
    try:
        with open(CACHE, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def check(names: list[str], jobs: int, replay: bool, verbose: bool, use_cache: bool = True) -> int:
    """Checks chunks; a chunk whose file and checker are unchanged since its
    last check reuses that result (kept under build/content/)."""
    names = names or CATALOGUE
    cache = _load_cache() if use_cache else {}
    prints = {n: _fingerprint(n, replay) for n in names}
    # Files outside content/tiled (a save from Tiled elsewhere) are always checked.
    todo = [n for n in names if n.endswith(".tmx") or cache.get(n, {}).get("print") != prints[n]]
    fresh = {}
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        for report in pool.map(_check_one, [(n, replay) for n in todo]):
            fresh[report.name] = report
    failed = 0
    for name in names:
        if name in fresh:
            report = fresh[name]
            if not name.endswith(".tmx"):
                cache[name] = {"print": prints[name], "errors": report.errors, "notes": report.notes}
        else:
            report = checker.Report(name, cache[name]["errors"], cache[name]["notes"])
        print(f"{report.name:12s} {'FAIL' if report.errors else 'ok'}")
        for e in report.errors:
            print(f"    error: {e}")
        if verbose:
            for n in report.notes:
                print(f"    {n}")
        failed += bool(report.errors)
    if use_cache:
        os.makedirs(os.path.dirname(CACHE), exist_ok=True)
        with open(CACHE, "w", encoding="utf-8") as f:
            json.dump(cache, f, indent=1, sort_keys=True)
    print(f"{len(names) - failed} of {len(names)} chunks pass ({len(todo)} checked, {len(names) - len(todo)} unchanged)")
    return 1 if failed else 0


# Patterns: the chunk sequences the run plays, by catalogue index (index 56
# is fever_snow a second time).
PATTERNS = [
    [0], [1, 2, 3, 4], [1, 2, 1, 3, 5], [5, 4, 2], [2, 3, 4], [3, 5, 2], [2, 12, 4, 1], [4, 3, 12, 4],
    list(range(6, 13)), list(range(13, 20)), list(range(20, 25)), [12, 11, 8, 16, 18],
    [12, 14, 16, 15, 10, 11, 19, 15], [14, 16, 8, 19, 23, 24, 11], [17, 24, 11, 17, 19, 10],
    [24, 16, 11, 15, 12, 10], list(range(25, 30)), list(range(30, 35)), [35, 36, 37], [25, 32, 28, 35, 37],
    [37, 28, 30, 35, 31, 35], [38, 27, 26, 35, 29, 34], [39, 30, 27, 32, 28, 36], [38, 39, 36, 34, 31, 35],
    [38, 39, 26, 27, 28], [39, 38, 30], [33, 31, 29], [40, 41, 42, 41, 43, 45, 46], list(range(47, 52)),
    [40, 45, 49, 46, 51], [41, 47, 43, 42], [48, 50, 41, 43, 46], [40, 50, 41, 43, 46], [40, 50, 41, 52, 53],
    [41, 50, 48, 51, 53], [40, 47, 46, 48, 42, 53], [47, 45, 48, 49, 52, 50], [51, 46, 49, 43, 53, 45],
    [57, 58, 60, 59], [54, 58, 61, 60, 59], [55, 58, 62, 63, 59], [56, 58, 60, 62, 59], [57, 58, 62, 63, 60, 59],
]
INDEX_NAMES = CATALOGUE[:54] + ["fever_snow", "fever_fever", "fever_snow", "fever_run", "fever_front",
                                "fever_back"] + [f"fever_{i:03d}" for i in range(5)]


def _pattern_speeds(number: int) -> list[float]:
    if number == 0:
        return [checker.LEVEL_SPEED[0]]
    if number >= 38:
        return [checker.FEVER_SPEED]
    level = 0 if number <= 7 else 1 if number <= 15 else 2 if number <= 26 else 3
    return [checker.LEVEL_SPEED[level], checker.LEVEL_SPEED[min(level + 1, 4)]]


def _check_pattern(number: int) -> tuple[int, list[str]]:
    names = [INDEX_NAMES[i] for i in PATTERNS[number]]
    objects, offset, height = [], 0, 20
    files = [tmx.read(os.path.join(OUT_DIR, n + ".tmx")) for n in names]
    for mf in files:
        for o in mf.objects:
            objects.append(chunkdsl.Obj(o.group, o.name, o.x + offset, o.y, o.width, o.height, o.special))
        offset += int(mf.width * mf.tile_width)
    joined = tmx.MapFile(offset // 24, height, 24.0, 24.0, "orthogonal", objects, [], [])
    world = checker.build_world(joined)
    out = []
    for u in _pattern_speeds(number):
        search = checker.Search(world, u)
        ok = search.run()
        out.append(f"u={u:g} {'passes' if ok else 'CANNOT BE PASSED'} ({len(search.memo)} grounded states)")
        if not ok:
            return number, out
    return number, out


def patterns(jobs: int) -> int:
    """Replays every pattern as the run stitches it, chunk after chunk."""
    failed = 0
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        for number, lines in pool.map(_check_pattern, range(len(PATTERNS))):
            bad = any("CANNOT" in line for line in lines)
            failed += bad
            names = " ".join(INDEX_NAMES[i] for i in PATTERNS[number])
            print(f"pattern {number:2d} {'FAIL' if bad else 'ok'}: {names}")
            for line in lines:
                print(f"    {line}")
    print(f"{len(PATTERNS) - failed} of {len(PATTERNS)} patterns pass")
    return 1 if failed else 0


GLYPHS = {1: "#", 2: "#", 3: "#", 4: "=", 5: "=", 6: "=", 7: ":", 8: ":", 9: ":", 10: "^", 11: "o", 12: "s",
          13: "g", 14: "e", 15: "*", 16: "?", 17: "M", 18: "Y", 19: "B", 20: "C", 21: "O", 22: "T", 23: "W",
          24: "G", 25: "K", 26: "F"}


def show(names: list[str]) -> int:
    for name in names:
        mf = tmx.read(chunk_path(name))
        rows = [[" "] * mf.width for _ in range(20)]
        for o in sorted(mf.objects, key=lambda o: o.special in range(11, 21)):
            glyph = GLYPHS.get(o.special, "x")
            for r in range(max(0, o.y // 24), min(20, (o.y + o.height - 1) // 24 + 1)):
                for c in range(max(0, o.x // 24), min(mf.width, (o.x + o.width - 1) // 24 + 1)):
                    rows[r][c] = glyph
        print(f"{name} ({mf.width} columns)")
        print("    " + "".join(str(c // 10 % 10) if c % 10 == 0 else " " for c in range(mf.width)))
        for r, row in enumerate(rows):
            print(f"{480 - 24 * r:3d} " + "".join(row))
    return 0


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=("build", "check", "all", "show", "patterns"))
    ap.add_argument("names", nargs="*")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--no-replay", action="store_true")
    ap.add_argument("--verbose", "-v", action="store_true")
    ap.add_argument("--no-cache", action="store_true", help="check every chunk again")
    # Options may come before, between or after the chunk names.
    a = ap.parse_intermixed_args()
    if a.command == "show":
        return show(a.names)
    if a.command == "patterns":
        return patterns(a.jobs)
    rc = 0
    if a.command in ("build", "all"):
        rc = build()
    if a.command in ("check", "all"):
        rc = check(a.names, a.jobs, not a.no_replay, a.verbose, not a.no_cache) or rc
    return rc


if __name__ == "__main__":
    sys.exit(main())
