"""Checks chunk files the way a level designer would before shipping them.

Two parts:
  * a lint of the authoring rules (header, layer, object sizes and codes,
    ground alignment, the flat seams every chunk shares, what each set may
    contain);
  * a replay of the player (physics.py) at every speed the chunk is played
    at, searching all tap timings: the chunk must be passable, every ground
    run and platform must be reachable on a path that still finishes, and
    every jump the player cannot avoid must have a fair timing window.

A "window" is the number of frames in which the first tap, from the ground
stretch the player is on, still gets it past what ends that stretch (a gap,
a wall, an enemy standing on the ground) on a path that finishes the chunk.
The single window allows no second tap; the double window allows one.
"""

from __future__ import annotations

import sys
import threading
from collections import defaultdict
from dataclasses import dataclass, field

import physics
import tmx
from chunkdsl import Obj
from physics import DEAD, END, LEVEL_SPEED, FEVER_SPEED, MAX_JUMPS, World, Replay, centred

FEVER_LEAD_INS = ("fever_snow", "fever_fever", "fever_run")
FEVER_RUNS = ("fever_000", "fever_001", "fever_002", "fever_003", "fever_004")

# Rules per set: widths (columns), enemies allowed, minimum single and double
# windows (frames), how many stretches may need a double jump, the widest
# plain gap (points), springs and power-ups allowed, whether hidden bridges
# may appear, and the shortest platform (tiles).
RULES = {
    "start": dict(widths=(64, 64), enemies=(), single=17, double=24, doubles=0, gap=0,
                  springs=0, powers=0, bridges=False, platform=3),
    "00": dict(widths=(48, 64), enemies=("oak", "thorn"), single=16, double=22, doubles=1, gap=336,
               springs=1, powers=1, bridges=False, platform=3),
    "01": dict(widths=(48, 80), enemies=("oak", "thorn", "tower", "fly"), single=12, double=20, doubles=3,
               gap=384, springs=3, powers=2, bridges=True, platform=3),
    "02": dict(widths=(48, 80), enemies=("oak", "thorn", "tower", "fly", "cloud", "ghost"), single=8, double=17,
               doubles=4, gap=432, springs=4, powers=2, bridges=True, platform=2),
    "03": dict(widths=(48, 96), enemies=("oak", "thorn", "tower", "fly", "cloud", "ghost"), single=9, double=11,
               doubles=6, gap=528, springs=6, powers=3, bridges=True, platform=2),
    "fever": dict(widths=(32, 64), enemies=(), single=14, double=20, doubles=2, gap=192,
                  springs=8, powers=0, bridges=True, platform=3),
}
SIZES = {1: (48, 168), 2: (48, 168), 3: (48, 168), 4: (48, 48), 5: (48, 48), 6: (48, 48), 7: (48, 48),
         8: (48, 48), 9: (48, 48), 10: (60, 34), 11: (24, 24), 12: (24, 24), 13: (24, 24), 14: (24, 24),
         15: (48, 48), 16: (48, 48), 17: (48, 48), 18: (48, 48), 19: (48, 48), 20: (48, 48), 21: (60, 50),
         22: (30, 30), 23: (70, 110), 24: (48, 48), 25: (100, 48), 26: (60, 40)}
GROUP_CODES = {"ground": range(1, 11), "items": range(11, 21), "enemies": range(21, 27)}
ENEMY_NAMES = {21: "oak", 22: "thorn", 23: "tower", 24: "ghost", 25: "cloud", 26: "fly"}


def chunk_set(name: str) -> str:
    if name == "startmap":
        return "start"
    if name.startswith("fever"):
        return "fever"
    if name == "01_006":
        return "00"  # also played in two level-0 patterns, so it keeps the gentle limits
    return name[:2]


def speeds_for(name: str) -> list[float]:
    """Ground speeds a chunk is played at: a pattern drawn at level L can
    still be running after the change to L + 1."""
    if name == "startmap":
        return [LEVEL_SPEED[0]]
    if name == "fever_back":
        return [LEVEL_SPEED[0], LEVEL_SPEED[4], FEVER_SPEED]  # its tail runs at the level speed again
    if name.startswith("fever"):
        return [FEVER_SPEED]
    if name == "01_006":
        return [LEVEL_SPEED[0], LEVEL_SPEED[1], LEVEL_SPEED[2]]
    level = int(name[:2])
    return [LEVEL_SPEED[level], LEVEL_SPEED[min(level + 1, 4)]]


def arc_speed(name: str) -> float:
    """Coin arcs are drawn for the slower speed: they then also show where to
    take off."""
    return speeds_for(name)[0] if not name.startswith("fever") else FEVER_SPEED


@dataclass
class Report:
    name: str
    errors: list = field(default_factory=list)
    notes: list = field(default_factory=list)

    def error(self, text: str) -> None:
        self.errors.append(text)


# ---------------------------------------------------------------------------
# World building


def bottom_of(o: Obj) -> float:
    return 480.0 - o.y - o.height


def build_world(mf: tmx.MapFile) -> World:
    """The chunk as the run places it: node sizes of each kind, centred on
    the object's centre plus the kind's spawn offset.  Items and hidden
    bridges are left out: no chunk may need them."""
    w = World(mf.width * mf.tile_width)
    tops: dict[float, float] = {}
    ground = []
    for o in mf.objects:
        cx = o.x + o.width / 2.0
        cy = bottom_of(o) + o.height / 2.0
        code = o.special
        if 1 <= code <= 3:
            rect = centred(cx, cy, 48, 168)
            ground.append(rect)
            tops[rect[0]] = max(tops.get(rect[0], -1e9), rect[3])
        elif 4 <= code <= 6:
            w.platforms.append([centred(cx, cy, 48, 48), None])
        elif code == 10:
            w.springs.append((len(w.springs), centred(cx, cy + physics.SPRING_NODE_DY + physics.SPRING_RECT_DY,
                                                       physics.SPRING_W, physics.SPRING_H)))
        elif code in physics.ENEMY_KINDS:
            kind, ew, eh, dy = physics.ENEMY_KINDS[code]
            w.enemies.append((len(w.enemies), kind, centred(cx, cy + dy, ew, eh)))
        elif code == 24:
            w.ghosts.append((1000 + len(w.ghosts), int(o.x // mf.tile_width), cy))
        elif 11 <= code <= 15:
            size = 48 if code == 15 else 20  # coins are 20-point nodes drawn larger
            w.coins.append((len(w.coins), centred(cx, cy, size, size)))
    # Ground runs: neighbouring columns with the same top; a stacked column's
    # lower tile belongs to its column's run.
    run_of_x: dict[float, int] = {}
    run = -1
    prev_x, prev_top = None, None
    for x in sorted(tops):
        if prev_x is None or x != prev_x + 48 or tops[x] != prev_top:
            run += 1
        run_of_x[x] = run
        prev_x, prev_top = x, tops[x]
    for rect in ground:
        w.ground.append((rect, run_of_x[rect[0]]))
    # The neighbouring chunks: flat base ground on both sides.
    for k in range(1, 9):
        w.ground.append(((-48.0 * k, -24.0, -48.0 * k + 48, 144.0), -1))
    end = mf.width * mf.tile_width
    for k in range(0, 10):
        w.ground.append(((end + 48.0 * k, -24.0, end + 48.0 * k + 48, 144.0), -2))
    # Platform runs.
    prun = -1
    prev = None
    for p in sorted(w.platforms, key=lambda p: (p[0][3], p[0][0])):
        if prev is None or p[0][3] != prev[3] or abs(p[0][0] - prev[2]) > 1e-6:
            prun += 1
        p[1] = prun
        prev = p[0]
    w.platforms = [tuple(p) for p in w.platforms]
    # Ground enemies cut the run they stand on into stretches.
    for ident, kind, er in w.enemies:
        if kind not in physics.GROUND_ENEMIES:
            continue
        cx = (er[0] + er[2]) / 2
        for rect, r in w.ground:
            if rect[0] <= cx < rect[2] and abs(rect[3] - er[1]) < 2:
                w.splits.setdefault(r, []).append(cx)
    for r in w.splits:
        w.splits[r].sort()
    w.index()
    return w


# ---------------------------------------------------------------------------
# Replay search

END_SURFACE = ("end", 0, 0)


class Search:
    """Every tap timing through the chunk.  Grounded states are memoised
    (the ground makes paths meet again); in the air every frame may or may
    not hold a tap while jumps are left."""

    def __init__(self, world: World, u: float):
        self.world = world
        self.replay = Replay(world, u)
        self.memo: dict = {}
        self.air_memo: dict = {}
        self.records: dict = {}  # grounded state -> (no-tap results, tap results)
        self.touched: set = set()  # coins some finishing path picks up

    def outcome(self, c) -> frozenset:
        """Winning first landings from c: pairs (surface, taps used)."""
        if c is END:
            return frozenset({(END_SURFACE, 0)})
        if c is DEAD:
            return frozenset()
        if c.surface is not None:
            return frozenset({(c.surface, 0)}) if self.grounded(c) else frozenset()
        return self.air(c)

    def air(self, st) -> frozenset:
        step = self.replay.step
        if st.jumps >= MAX_JUMPS:
            res = self.outcome(step(st, False))  # no choice left until the next landing
            if res:
                self.touch(st)
            return res
        # Stomps and bumps give a jump back, and paths that stomp the same
        # enemy in the same frame meet again: remember where taps are left.
        known = self.air_memo.get(st)
        if known is not None:
            return known
        res = set(self.outcome(step(st, False)))
        for s, n in self.outcome(step(st, True)):
            res.add((s, n + 1))
        known = self.air_memo[st] = frozenset(res)
        if known:
            self.touch(st)
        return known

    def touch(self, st) -> None:
        """Coins the player's rectangle meets in a state on a finishing path."""
        x = self.replay.x_of(st)
        r = (x - physics.HALF_W, st.y - physics.HALF_H, x + physics.HALF_W, st.y + physics.HALF_H)
        for ident, cr in self.world.near("c", r[0], r[2]):
            if ident not in self.touched and physics.overlaps(r, cr):
                self.touched.add(ident)

    def grounded(self, st) -> bool:
        won = self.memo.get(st)
        if won is not None:
            return won
        step = self.replay.step
        r0 = self.outcome(step(st, False))
        r1 = self.outcome(step(st, True))
        won = bool(r0) or bool(r1)
        self.records[st] = (r0, r1)
        self.memo[st] = won
        if won:
            self.touch(st)
        return won

    def run(self) -> bool:
        result = []

        def work():
            result.append(self.grounded(self.replay.initial()))

        sys.setrecursionlimit(200000)
        threading.stack_size(512 * 1024 * 1024)
        t = threading.Thread(target=work)
        t.start()
        t.join()
        return bool(result and result[0])


@dataclass
class Stretch:
    surface: tuple
    required: bool
    single: int
    double: int


def analyse(search: Search) -> tuple[set, list[Stretch]]:
    """Surfaces reached on winning paths, and the timing windows of every
    stretch the player has to jump away from."""
    by_surface = defaultdict(list)
    for st, (r0, r1) in search.records.items():
        if r0 or r1:
            by_surface[st.surface].append((st, r0, r1))
    reached = set(by_surface)
    stretches = []
    step = search.replay.step
    for surface, recs in by_surface.items():
        if surface[0] == "g" and surface[1] == -2:
            continue  # the next chunk
        # Windows are counted on the player's usual line, pinned at screen x
        # 144; a wall bump puts it a little behind, on paths of their own.
        pinned = [r for r in recs if r[0].sx == physics.PLAYER_SCREEN_X] or recs
        # Follow the no-tap run from the first winning state on this stretch
        # to its last frame, then on through the air without a tap.
        st = min(pinned, key=lambda r: r[0].frame)[0]
        while True:
            c = step(st, False)
            if c is DEAD or c is END or c.surface != surface or c not in search.records:
                break
            st = c
        air = []
        c = step(st, False)
        while c is not DEAD and c is not END and c.surface is None:
            air.append(c)
            c = step(c, False)
        required = not (c is END or (c is not DEAD and search.memo.get(c, False)))
        single_frames, double_frames = set(), set()
        for s, _r0, r1 in pinned:
            for q, n in r1:
                if q != surface:
                    (single_frames if n == 0 else double_frames).add(s.frame)
        if required:
            # A tap just after walking off still jumps (with the second jump's
            # power), which makes late taps forgiving: they count as well.
            for a in air:
                if a.sx != physics.PLAYER_SCREEN_X:
                    break
                for q, n in search.outcome(step(a, True)):
                    if q != surface:
                        (single_frames if n == 0 else double_frames).add(a.frame)
        stretches.append(Stretch(surface, required, len(single_frames), len(single_frames | double_frames)))
    return reached, stretches


def describe_surface(world: World, surface: tuple) -> str:
    kind, run, seg = surface
    if kind == "pre":
        return "the previous chunk"
    x0, x1, top = world.runs.get((kind, run), (0, 0, 0))
    what = "ground" if kind == "g" else "platform"
    extra = f" part {seg + 1}" if seg else ""
    return f"{what} x {x0:g}-{x1:g} @{top:g}{extra}"


def replay_checks(name: str, mf: tmx.MapFile, report: Report) -> None:
    rules = RULES[chunk_set(name)]
    world = build_world(mf)
    ground_runs = {run for _r, run in world.ground if run >= 0}
    platform_runs = {run for _r, run in world.platforms}
    touched: set = set()
    passed = True
    for u in speeds_for(name):
        search = Search(world, u)
        if not search.run():
            report.error(f"u={u:g}: cannot be passed")
            passed = False
            continue
        touched |= search.touched
        reached, stretches = analyse(search)
        for run in sorted(ground_runs):
            if not any(s[0] == "g" and s[1] == run for s in reached):
                report.error(f"u={u:g}: {describe_surface(world, ('g', run, 0))} is never reached")
        for run in sorted(platform_runs):
            if ("p", run, 0) not in reached:
                report.error(f"u={u:g}: {describe_surface(world, ('p', run, 0))} is never reached")
        doubles = 0
        windows = []
        for s in sorted(stretches, key=lambda s: world.runs.get((s.surface[0], s.surface[1]), (0,))[0]):
            if s.surface[0] == "pre" or not s.required:
                continue
            x0 = world.runs.get((s.surface[0], s.surface[1]), (0,))[0]
            windows.append(f"{s.surface[0]}{x0:g}.{s.surface[2]}:{s.single}/{s.double}")
            if s.single >= rules["single"]:
                continue
            if s.double >= rules["double"]:
                doubles += 1
                continue
            report.error(f"u={u:g}: leaving {describe_surface(world, s.surface)} has a window of "
                         f"{s.single} frames single / {s.double} double (needs {rules['single']} / {rules['double']})")
        if doubles > rules["doubles"]:
            report.error(f"u={u:g}: {doubles} stretches need a double jump (at most {rules['doubles']})")
        report.notes.append(f"u={u:g}: windows {' '.join(windows) or '-'}; {len(search.memo)} grounded states")
    # Every coin should be within reach of a player who finishes; coins over a
    # hidden bridge are for the bridge lane and are left to it.
    bridges = [o for o in mf.objects if 7 <= o.special <= 9]
    for ident, cr in world.coins:
        over_bridge = any(b.x - 24 <= (cr[0] + cr[2]) / 2 <= b.x + 72 and cr[1] >= 480 - b.y - 24 for b in bridges)
        if passed and ident not in touched and not over_bridge:
            report.error(f"coin at x {(cr[0] + cr[2]) / 2:g}, y {(cr[1] + cr[3]) / 2:g} is out of reach")


# ---------------------------------------------------------------------------
# Lint


def lint(name: str, mf: tmx.MapFile, report: Report) -> None:
    set_name = chunk_set(name)
    rules = RULES[set_name]
    for p in mf.problems:
        report.error(p)
    if mf.orientation != "orthogonal":
        report.error(f"orientation {mf.orientation!r}")
    if mf.tile_width != 24:
        report.error(f"tile width {mf.tile_width:g}: columns must be 24 points")
    if mf.tile_height * mf.height != 480:
        report.error(f"map is {mf.tile_height * mf.height:g} pixels tall, not 480")
    lo, hi = rules["widths"]
    if name == "fever_front":
        lo, hi = 32, 48
    if name in FEVER_LEAD_INS:
        lo, hi = 64, 64
    if name == "fever_back":
        lo, hi = 48, 64
    if mf.width % 2 or not lo <= mf.width <= hi:
        report.error(f"width {mf.width} (even, {lo}-{hi})")
    if not mf.layers:
        report.error("no tile layer")
    # Layer data the game cannot read is among the file's problems; any
    # encoding it reads (Base64 plain, zlib or gzip, CSV, XML tiles) is fine.
    for lname, lw, lh, _enc, _comp, _tiles in mf.layers:
        if (lw, lh) != (mf.width, mf.height):
            report.error(f"layer {lname}: {lw} x {lh} is not the map's size")
    width_pt = mf.width * mf.tile_width
    counts = defaultdict(int)
    for o in mf.objects:
        code = o.special
        counts[code] += 1
        where = f"object {o.name} at x {o.x}"
        if code not in SIZES:
            report.error(f"{where}: placement code {code} places nothing")
            continue
        if not 0 <= o.x < width_pt:
            report.error(f"{where}: outside the chunk (0..{width_pt:g})")
        if (o.width, o.height) != SIZES[code]:
            report.error(f"{where}: {o.width} x {o.height}, what it places is {SIZES[code][0]} x {SIZES[code][1]}")
        if code not in GROUP_CODES.get(o.group, ()):
            report.error(f"{where}: code {code} in group {o.group!r}")
        if code in ENEMY_NAMES and ENEMY_NAMES[code] not in rules["enemies"]:
            report.error(f"{where}: no {ENEMY_NAMES[code]} in this set")
    _lint_ground(name, mf, rules, report)
    _lint_contents(name, mf, rules, counts, report)


def _ground_tops(mf: tmx.MapFile, report: Report) -> dict:
    tops: dict[int, int] = {}
    lower: dict[int, int] = {}
    for o in mf.objects:
        if not 1 <= o.special <= 3:
            continue
        top = 480 - o.y
        if o.x % 48:
            report.error(f"ground tile at x {o.x} is not on the 48-point grid")
        if o.x in tops:
            if top <= tops[o.x]:
                report.error(f"ground column at x {o.x}: the lower tile must come first")
                continue
            if top - tops[o.x] != 168:
                report.error(f"ground column at x {o.x}: stacked tiles must touch")
            lower[o.x] = tops[o.x]
        tops[o.x] = top
    for x, top in tops.items():
        if top % 24:
            report.error(f"ground at x {x}: surface {top} is off the 24-point grid")
        if top < 72:
            report.error(f"ground at x {x}: surface {top} is below 72 (a landing would leave the screen)")
        if top > 168 and x not in lower:
            report.error(f"ground at x {x}: surface {top} floats; stack a tile under it")
    return tops


def gaps_of(tops: dict, width_pt: int) -> list[tuple[int, int]]:
    gaps = []
    x = 0
    while x < width_pt:
        if x not in tops:
            start = x
            while x < width_pt and x not in tops:
                x += 48
            gaps.append((start, x))
        else:
            x += 48
    return gaps


def _lint_ground(name: str, mf: tmx.MapFile, rules: dict, report: Report) -> None:
    tops = _ground_tops(mf, report)
    width_pt = int(mf.width * mf.tile_width)
    last = width_pt - 48
    edge = {o.x: o.special for o in mf.objects if 1 <= o.special <= 3}
    for x in (0, last):
        if edge.get(x) != 2:
            report.error(f"seam tile at x {x} must be a middle tile (code 2), is {edge.get(x)}")
    flat_cols = 8
    if name == "fever_front":
        flat_cols = 16
    for x in list(range(0, flat_cols * 24, 48)) + list(range(width_pt - 192, width_pt, 48)):
        if tops.get(x) != 144:
            report.error(f"seam ground at x {x} must be flat base ground (surface 144), is {tops.get(x)}")
    if name == "fever_back":
        for x in range(width_pt - 32 * 24, width_pt, 48):
            if tops.get(x) != 144:
                report.error(f"fever_back: the last 32 columns must be flat base ground (x {x})")
    if name in FEVER_LEAD_INS or name == "startmap":
        for x in range(0, width_pt, 48):
            if tops.get(x) != 144:
                report.error(f"{name}: flat base ground over the whole width (x {x})")
    springs = [o for o in mf.objects if o.special == 10]
    platforms = [o for o in mf.objects if 4 <= o.special <= 6]
    for a, b in gaps_of(tops, width_pt):
        if name == "fever_back":
            report.error(f"fever_back: gap at x {a}-{b}")
        helped = any(a - 48 <= s.x + 30 <= b + 48 for s in springs) or any(a - 96 < p.x < b for p in platforms)
        if not helped and b - a > rules["gap"]:
            report.error(f"gap x {a}-{b} is {b - a} wide (at most {rules['gap']} in this set)")


def _platform_runs(mf: tmx.MapFile, codes) -> list[list[Obj]]:
    tiles = sorted((o for o in mf.objects if o.special in codes), key=lambda o: (o.y, o.x))
    runs: list[list[Obj]] = []
    for t in tiles:
        if runs and runs[-1][-1].y == t.y and runs[-1][-1].x + 48 == t.x:
            runs[-1].append(t)
        else:
            runs.append([t])
    return runs


def _lint_contents(name: str, mf: tmx.MapFile, rules: dict, counts: dict, report: Report) -> None:
    width_pt = int(mf.width * mf.tile_width)
    seam = (192, width_pt - 192)
    tops = {o.x: 480 - o.y for o in mf.objects if 1 <= o.special <= 3}
    for o in mf.objects:
        if o.special in (7, 8, 9, 10) or o.special >= 21:
            if o.x < seam[0] or o.x + o.width > seam[1]:
                report.error(f"{o.name} at x {o.x}: nothing but ground, coins and items in the first and last 8 columns")
    for kind, codes, left, mid, right in (("platform", (4, 5, 6), 4, 5, 6), ("bridge", (7, 8, 9), 7, 8, 9)):
        for run in _platform_runs(mf, codes):
            if len(run) < rules["platform"] and kind == "platform":
                report.error(f"platform at x {run[0].x}: {len(run)} tiles (at least {rules['platform']})")
            want = [left] + [mid] * (len(run) - 2) + [right] if len(run) > 1 else [mid]
            if [t.special for t in run] != want:
                report.error(f"{kind} at x {run[0].x}: tile codes {[t.special for t in run]}, expected {want}")
    if not rules["bridges"] and any(counts[c] for c in (7, 8, 9)):
        report.error("hidden bridges are not used in this set")
    if counts[10] > rules["springs"]:
        report.error(f"{counts[10]} springs (at most {rules['springs']})")
    powers = sum(counts[c] for c in range(16, 21))
    if powers > rules["powers"]:
        report.error(f"{powers} power-ups (at most {rules['powers']})")
    if counts[24] > (1 if chunk_set(name) == "02" else 2):
        report.error(f"{counts[24]} ghost warnings")
    # A giant picked up just before a one-way platform can drop through it.
    for o in mf.objects:
        if o.special in (16, 19):
            for p in mf.objects:
                if 4 <= p.special <= 9 and o.x - 48 <= p.x <= o.x + 300:
                    report.error(f"power-up at x {o.x}: one-way tiles at x {p.x} follow too closely")
                    break
    # A ghost needs flat, open ground where it meets the player.
    for o in mf.objects:
        if o.special == 24:
            col = o.x // 24
            surface = tops.get((o.x // 48) * 48)
            for c in range(col + 11, col + 24):
                x = (c * 24 // 48) * 48
                if x < width_pt and tops.get(x) != surface:
                    report.error(f"ghost at column {col}: ground must stay flat 11-23 columns after it (column {c})")
                    break
    ground_rects = [(o.x, o.y, o.x + o.width, o.y + o.height) for o in mf.objects if 1 <= o.special <= 3]
    for o in mf.objects:
        if 11 <= o.special <= 20:
            if o.y < 0 or o.y + o.height > 480:
                report.error(f"{o.name} at x {o.x}: off the screen (y {o.y})")
            for gx0, gy0, gx1, gy1 in ground_rects:
                if o.x < gx1 - 4 and gx0 + 4 < o.x + o.width and o.y < gy1 - 4 and gy0 + 4 < o.y + o.height:
                    report.error(f"{o.name} at x {o.x}: inside the ground")
                    break
    # A coin inside an enemy is a trap, not a reward.
    enemies = []
    for o in mf.objects:
        if o.special in physics.ENEMY_KINDS:
            _kind, ew, eh, dy = physics.ENEMY_KINDS[o.special]
            cx, cy = o.x + o.width / 2, 480 - o.y - o.height / 2 + dy
            enemies.append((o, centred(cx, cy, ew, eh)))
    for o in mf.objects:
        if not 11 <= o.special <= 15:
            continue
        cr = centred(o.x + o.width / 2, 480 - o.y - o.height / 2, 20, 20)
        for e, er in enemies:
            if physics.overlaps(cr, er):
                report.error(f"{o.name} at x {o.x} lies on the {e.name} at x {e.x}")
                break
    coins = sum(counts[c] for c in range(11, 16))
    if name != "startmap" and coins < width_pt / 48 * 0.6:
        report.error(f"only {coins} coins over {width_pt} points")
    if name.startswith("fever") and coins < mf.width:
        report.error(f"only {coins} coins in a fever chunk of {mf.width} columns (one a column at least)")


def check_file(path: str, name: str, replay: bool = True) -> Report:
    report = Report(name)
    try:
        mf = tmx.read(path)
    except Exception as exc:  # a broken file is a finding, not a crash
        report.error(f"does not parse: {exc}")
        return report
    lint(name, mf, report)
    if replay and not report.errors:
        replay_checks(name, mf, report)
    return report
