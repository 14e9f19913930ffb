"""Reads the compact chunk descriptions (chunks/*.txt) into placed objects.

A description file holds chunks, each a header line and directive lines:

    chunk 00_001 width 56            # file name (without .tmx) and width in columns
    ground 0-17                      # ground tiles over columns 0..17 at surface 144
    ground 22-55 @96                 # ... at surface 96 (tops above 168 are stacked)
    platform 24-29 @240              # floating platform tiles (codes 4-6)
    bridge 24-29 @240                # hidden bridge tiles (codes 7-9)
    coins 2-16 bronze                # coins every 2 columns at running height
    coins 2-16 silver @200 step 1    # ... with their bottom at 200 points
    arc 18 bronze silver gold silver bronze   # coins along a jump from column 18
    arc2 18 bronze ... gold ...      # along a full double jump (tap on the way down)
    springarc 16 bronze ...          # along the throw of the spring at column 16
    oak 30 / thorn 30 / tower 30     # standing on the surface below column 30
    fly 30 @220 / cloud 30 @200      # hanging enemies, bottom at the given height
    ghost 30 low|high                # ghost warning; the band is above the surface
    spring 40 / pitspring 20         # spring on the surface, or at the screen bottom
    item 40 power|magnet|fly|giant|cloud|snow [@bottom]

Columns are 24 points.  Ground, platform and bridge ranges name whole columns
("0-17" is x 0 to 432) and come in pairs because a tile is two columns wide.
A point object's position is its horizontal centre in columns (30 is x 720;
fractions are allowed).  Heights are points above the bottom of the screen.
"""

from __future__ import annotations

import math
import re
from dataclasses import dataclass, field

import physics

SCREEN_H = 480
BASE = 144
COLUMN = 24

CODES = {
    "ground": (1, 2, 3), "platform": (4, 5, 6), "bridge": (7, 8, 9), "spring": 10,
    "bronze": 11, "silver": 12, "gold": 13, "gem": 14, "snow": 15,
    "power": 16, "magnet": 17, "fly_item": 18, "giant": 19, "cloud_item": 20,
    "oak": 21, "thorn": 22, "tower": 23, "ghost": 24, "cloud": 25, "fly": 26,
}
ITEM_CODES = {"power": 16, "magnet": 17, "fly": 18, "giant": 19, "cloud": 20, "snow": 15}
COIN_CODES = {"bronze": 11, "silver": 12, "gold": 13, "gem": 14, "snow": 15}


def coin_size(kind: str) -> int:
    """Coins sit in a 24-point cell; the snow coin is a 48-point node."""
    return 48 if kind == "snow" else 24
ENEMY_SIZES = {"oak": (60, 50, 24), "thorn": (30, 30, 24), "tower": (70, 110, 18)}


@dataclass
class Obj:
    """One TMX rectangle object in file pixels (y down from the map's top)."""
    group: str
    name: str
    x: int
    y: int
    width: int
    height: int
    special: int


@dataclass
class Chunk:
    name: str
    width: int  # columns
    source: str  # description file and line, for messages
    objects: list = field(default_factory=list)
    surfaces: dict = field(default_factory=dict)  # ground tile x -> surface top
    platform_tops: list = field(default_factory=list)  # (x0, x1, top)

    def surface_at(self, x: float) -> int | None:
        """The ground surface under chunk x (points), or None over a gap."""
        tile_x = int(math.floor(x / 48.0)) * 48
        return self.surfaces.get(tile_x)


class DescriptionError(ValueError):
    pass


def _range(text: str, where: str) -> tuple[int, int]:
    m = re.fullmatch(r"(\d+)-(\d+)", text)
    if not m:
        raise DescriptionError(f"{where}: expected a column range like 4-11, got {text!r}")
    a, b = int(m.group(1)), int(m.group(2))
    if a % 2 or b % 2 != 1 or b < a:
        raise DescriptionError(f"{where}: tile ranges start on an even column and end on an odd one ({text})")
    return a, b


def _height(args: list[str], default: int | None, where: str) -> int | None:
    for a in args:
        if a.startswith("@"):
            return int(a[1:])
    return default


def _option(args: list[str], name: str, default):
    if name in args:
        i = args.index(name)
        if i + 1 >= len(args):
            raise DescriptionError(f"option {name} needs a value")
        return type(default)(args[i + 1]) if default is not None else args[i + 1]
    return default


def file_y(bottom: float, height: int) -> int:
    """TMX y (top edge, measured down from the map's top) of an object whose
    bottom is at the given height above the screen's bottom."""
    return int(round(SCREEN_H - bottom - height))


def _place(chunk: Chunk, group: str, name: str, cx: float, bottom: float, w: int, h: int, code: int) -> None:
    x = int(round(cx - w / 2))
    chunk.objects.append(Obj(group, name, x, file_y(bottom, h), w, h, code))


def _tiles(chunk: Chunk, kind: str, a: int, b: int, top: int, where: str) -> None:
    left, middle, right = CODES[kind]
    xs = list(range(a * COLUMN, (b + 1) * COLUMN, 48))
    for i, x in enumerate(xs):
        code = middle
        if i == 0:
            code = left
        if i == len(xs) - 1:
            code = right
        if kind == "ground":
            if x in chunk.surfaces:
                raise DescriptionError(f"{where}: ground at x {x} given twice")
            chunk.surfaces[x] = top
            # Ground under lower tiles continues the same way: the edge pictures
            # are chosen once all ground is known (see _ground_edges).
            continue
        chunk.objects.append(Obj("ground", kind, x, SCREEN_H - top, 48, 48, code))
    if kind == "platform":
        chunk.platform_tops.append((a * COLUMN, (b + 1) * COLUMN, top))


def _ground_edges(chunk: Chunk) -> None:
    """Ground tile objects with edge codes: a left edge where the ground
    starts or rises, a right edge where it ends or drops; the tiles at the
    chunk's two seams are middles because the next chunk's ground goes on."""
    last_x = chunk.width * COLUMN - 48
    for x in sorted(chunk.surfaces):
        top = chunk.surfaces[x]
        left_top = chunk.surfaces.get(x - 48)
        right_top = chunk.surfaces.get(x + 48)
        opens = x != 0 and (left_top is None or left_top < top)
        closes = x != last_x and (right_top is None or right_top < top)
        code = 2  # also a one-tile pillar: no picture has both edges
        if opens and not closes:
            code = 1
        elif closes and not opens:
            code = 3
        below = top - 168
        if below > 0:
            # Stacked column: the lower tile first, so it is placed first.
            chunk.objects.append(Obj("ground", "ground", x, SCREEN_H - below, 48, 168, code))
        chunk.objects.append(Obj("ground", "ground", x, SCREEN_H - top, 48, 168, code))


def _surface_for(chunk: Chunk, cx: float, args: list[str], where: str) -> int:
    h = _height(args, None, where)
    if h is not None:
        return h
    s = chunk.surface_at(cx)
    if s is None:
        raise DescriptionError(f"{where}: no ground under column {cx / COLUMN:g}; give a height with @")
    return s


def jump_path(u: float, dx: float, double_at: float | None = None, power: float = physics.JUMP) -> float:
    """Height of the player's centre above its take-off centre after running
    dx points into a jump at ground speed u (continuous motion); with
    double_at, the second tap comes when the first jump is that many seconds
    old."""
    g = physics.GRAVITY
    t = dx / u
    if double_at is None or t <= double_at:
        return power * t - g * t * t / 2
    y1 = power * double_at - g * double_at * double_at / 2
    t2 = t - double_at
    return y1 + physics.DOUBLE_JUMP * t2 - g * t2 * t2 / 2


def best_double_tap_time() -> float:
    """Second tap on the way down when the bottom is 25 points up: the longest
    double jump over level ground."""
    g, j1 = physics.GRAVITY, physics.JUMP
    # j1 t - g t^2 / 2 = 25, the later root
    return (j1 + math.sqrt(j1 * j1 - 2 * g * 25)) / g


# A running player touches a spring when its right edge reaches the spring's
# collision rectangle, about 57 points before the spring's centre.
SPRING_REACH = 57.0


def _arc(chunk: Chunk, args: list[str], u: float, where: str, kind_of_jump: str) -> None:
    """Coins along the player's centre path: arc (single jump from column c),
    arc2 (double jump, second tap on the way down) or springarc (thrown by
    the spring centred at column c)."""
    c = float(args[0])
    kinds = [a for a in args[1:] if a in COIN_CODES]
    step = _option(args, "step", 48.0)
    u = _option(args, "speed", u)
    start = _option(args, "from", 1.0)
    take_off_x = c * COLUMN
    power = physics.JUMP
    if kind_of_jump == "spring":
        take_off_x -= SPRING_REACH
        power = physics.SPRING_JUMP
    surface = _surface_for(chunk, c * COLUMN, [a for a in args if a.startswith("@")], where)
    centre0 = surface + physics.HALF_H
    tap2 = best_double_tap_time() if kind_of_jump == "double" else None
    for i, kind in enumerate(kinds):
        dx = (i + start) * step
        cy = centre0 + jump_path(u, dx, tap2, power)
        size = coin_size(kind)
        _place(chunk, "items", kind, take_off_x + dx, cy - size / 2, size, size, COIN_CODES[kind])


def parse(text: str, filename: str, speed_of) -> list[Chunk]:
    """All chunks of one description file.  speed_of(name) gives the ground
    speed coin arcs are drawn for."""
    chunks: list[Chunk] = []
    pending: list[tuple[str, list[str], str]] = []
    current: Chunk | None = None

    def finish():
        if current is None:
            return
        # Ground first (other objects stand on it), then everything else.
        for verb, args, where in pending:
            if verb in ("ground", "platform", "bridge"):
                a, b = _range(args[0], where)
                top = _height(args[1:], BASE, where)
                _tiles(current, verb, a, b, top, where)
        _ground_edges(current)
        for verb, args, where in pending:
            if verb not in ("ground", "platform", "bridge"):
                _directive(current, verb, args, where, speed_of(current.name))
        chunks.append(current)

    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{filename}:{lineno}"
        words = line.split()
        if words[0] == "chunk":
            finish()
            if len(words) < 4 or words[2] != "width":
                raise DescriptionError(f"{where}: expected 'chunk NAME width N'")
            current = Chunk(words[1], int(words[3]), where)
            pending = []
            continue
        if current is None:
            raise DescriptionError(f"{where}: directive before the first chunk line")
        pending.append((words[0], words[1:], where))
    finish()
    return chunks


def _directive(chunk: Chunk, verb: str, args: list[str], where: str, u: float) -> None:
    if verb in ENEMY_SIZES:
        cx = float(args[0]) * COLUMN
        w, h, lift = ENEMY_SIZES[verb]
        s = _surface_for(chunk, cx, args[1:], where)
        _place(chunk, "enemies", verb, cx, s + lift, w, h, CODES[verb])
    elif verb in ("fly", "cloud"):
        cx = float(args[0]) * COLUMN
        bottom = _height(args[1:], None, where)
        if bottom is None:
            raise DescriptionError(f"{where}: {verb} needs its bottom height (@N)")
        w, h = (60, 40) if verb == "fly" else (100, 48)
        _place(chunk, "enemies", verb, cx, bottom, w, h, CODES[verb])
    elif verb == "ghost":
        cx = float(args[0]) * COLUMN
        band = args[1] if len(args) > 1 else "low"
        s = _surface_for(chunk, cx, [a for a in args[1:] if a.startswith("@")], where)
        if band == "low":
            top = s + 48
        elif band == "high":
            top = s + 168
        else:
            raise DescriptionError(f"{where}: ghost band is low or high")
        _place(chunk, "enemies", "ghost", cx, top - 24, 48, 48, CODES["ghost"])
    elif verb == "spring":
        cx = float(args[0]) * COLUMN
        s = _surface_for(chunk, cx, args[1:], where)
        _place(chunk, "ground", "spring", cx, s + 30, 60, 34, CODES["spring"])
    elif verb == "pitspring":
        cx = float(args[0]) * COLUMN
        _place(chunk, "ground", "spring", cx, 30, 60, 34, CODES["spring"])
    elif verb == "coins":
        a, b = (float(v) for v in args[0].split("-"))
        kind = args[1]
        if kind not in COIN_CODES:
            raise DescriptionError(f"{where}: unknown coin {kind}")
        step = _option(args, "step", 2.0)
        c = a
        while c <= b + 1e-9:
            cx = c * COLUMN
            size = coin_size(kind)
            bottom = _height(args[2:], None, where)
            if bottom is None:
                # Running height: the coin's cell centre at the player's centre.
                bottom = _surface_for(chunk, cx, [], where) + 48 - size
            _place(chunk, "items", kind, cx, bottom, size, size, COIN_CODES[kind])
            c += step
    elif verb in ("arc", "arc2", "springarc"):
        _arc(chunk, args, u, where, {"arc": "single", "arc2": "double", "springarc": "spring"}[verb])
    elif verb == "item":
        cx = float(args[0]) * COLUMN
        kind = args[1]
        if kind not in ITEM_CODES:
            raise DescriptionError(f"{where}: unknown item {kind}")
        s = _surface_for(chunk, cx, args[2:], where)
        _place(chunk, "items", kind, cx, s, 48, 48, ITEM_CODES[kind])
    else:
        raise DescriptionError(f"{where}: unknown directive {verb!r}")
