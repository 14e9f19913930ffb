"""Frame-by-frame replay of the run's player rules, used to check map chunks.

Coordinates are chunk points: x to the right from the chunk's left edge, y up
from the bottom of the screen (a chunk's y is the screen's y).  The player is
pinned at screen x 144 while the world scrolls under it at the ground speed u,
so in chunk points it moves u points per second.  A wall bump counts as a
failure (a fair chunk never needs one), so the player stays pinned.

One frame, in the order the run does it:
  1. a tap (between frames) jumps: 1100 from the ground, 900 in the air, and a
     player that walked off an edge has used its ground jump already;
  2. gravity and motion: vy -= dt * 4000, position += dt * velocity;
     the player dies when its centre leaves the screen (x < 0 or y < 0);
  3. enemies: oak and tower are stomped from above (bounce 900), thorn, cloud
     and ghost kill, the fly is judged by the side it is hit from;
  4. ground tiles: the side test decides between landing and a wall bump;
  5. platforms: landing only when a bottom corner crosses the top edge falling;
  6. springs: any overlap throws the player with 1500, once per spring.

Rectangles are tuples (x0, y0, x1, y1); a state is a tuple (see State) so
that the search can hash millions of them cheaply.
"""

from __future__ import annotations

import math
from typing import NamedTuple

DT = 1.0 / 60.0
GRAVITY = 4000.0
JUMP = 1100.0
DOUBLE_JUMP = 900.0
SPRING_JUMP = 1500.0
STOMP_JUMP = 900.0
MAX_JUMPS = 2
PLAYER_W = 54.0
PLAYER_H = 74.0
HALF_W = PLAYER_W / 2
HALF_H = PLAYER_H / 2
PLAYER_SCREEN_X = 144.0
GHOST_SPEED = 600.0
EPS = 1e-7

# Ground speed u (scroll speed) per speed level; the fever runs at 700.
LEVEL_SPEED = {0: 500.0, 1: 540.0, 2: 580.0, 3: 620.0, 4: 660.0}
FEVER_SPEED = 700.0

# Node sizes and spawn offsets by placement code: the object's centre plus
# the offset is the node's centre, and the node's size is its kind's.
ENEMY_KINDS = {
    21: ("oak", 60.0, 50.0, -24.0),
    22: ("thorn", 30.0, 30.0, -24.0),
    23: ("tower", 70.0, 110.0, -18.0),
    25: ("cloud", 100.0, 48.0, 0.0),
    26: ("fly", 60.0, 40.0, 0.0),
}
GROUND_ENEMIES = ("oak", "thorn", "tower")
SPRING_W, SPRING_H, SPRING_NODE_DY, SPRING_RECT_DY = 60.0, 34.0, -30.0, -20.0

LEFT, ABOVE, RIGHT, BELOW = 1, 2, 3, 4


def centred(cx, cy, w, h):
    return (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)


def overlaps(a, b) -> bool:
    """Touching edges collide."""
    return not (a[2] < b[0] or b[2] < a[0] or a[3] < b[1] or b[3] < a[1])


def _area(ax0, ay0, ax1, ay1, b) -> float:
    w = min(ax1, b[2]) - max(ax0, b[0])
    if w <= 0:
        return 0.0
    h = min(ay1, b[3]) - max(ay0, b[1])
    return w * h if h > 0 else 0.0


def side_test(r, o) -> int:
    """Which neighbouring strip of r overlaps o the most (0 when r misses o).

    Each strip is r's own size, just outside one side; equal areas go to the
    earlier of left, below, right, above."""
    if not overlaps(r, o):
        return 0
    x0, y0, x1, y1 = r
    w = x1 - x0
    h = y1 - y0
    best, best_area = LEFT, _area(x0 - w, y0, x0, y1, o)
    a = _area(x0, y0 - h, x1, y0, o)
    if a > best_area:
        best, best_area = BELOW, a
    a = _area(x1, y0, x1 + w, y1, o)
    if a > best_area:
        best, best_area = RIGHT, a
    a = _area(x0, y1, x1, y1 + h, o)
    if a > best_area:
        best = ABOVE
    return best


def _orient(ax, ay, bx, by, cx, cy) -> float:
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)


def _within(ax, ay, bx, by, cx, cy) -> bool:
    return min(ax, bx) - EPS <= cx <= max(ax, bx) + EPS and min(ay, by) - EPS <= cy <= max(ay, by) + EPS


def segments_cross(p1, p2, q1, q2) -> bool:
    """True when segment p1-p2 meets segment q1-q2 (touching counts)."""
    d1 = _orient(*q1, *q2, *p1)
    d2 = _orient(*q1, *q2, *p2)
    d3 = _orient(*p1, *p2, *q1)
    d4 = _orient(*p1, *p2, *q2)
    if ((d1 > EPS and d2 < -EPS) or (d1 < -EPS and d2 > EPS)) and (
            (d3 > EPS and d4 < -EPS) or (d3 < -EPS and d4 > EPS)):
        return True
    return ((abs(d1) <= EPS and _within(*q1, *q2, *p1)) or (abs(d2) <= EPS and _within(*q1, *q2, *p2))
            or (abs(d3) <= EPS and _within(*p1, *p2, *q1)) or (abs(d4) <= EPS and _within(*p1, *p2, *q2)))


def top_edge_crossed(prev_x, prev_bottom, x, bottom, rect) -> bool:
    """The bottom-left corner, or else the bottom-right one, of the player
    went from its previous to its current place through the top edge of rect
    (x values are the player's centre)."""
    if prev_bottom < rect[3] - EPS and bottom < rect[3] - EPS:
        return False  # quick reject: both below the edge
    if prev_bottom > rect[3] + EPS and bottom > rect[3] + EPS:
        return False  # both above
    a = (rect[0], rect[3])
    b = (rect[2], rect[3])
    if segments_cross((prev_x - HALF_W, prev_bottom), (x - HALF_W, bottom), a, b):
        return True
    return segments_cross((prev_x + HALF_W, prev_bottom), (x + HALF_W, bottom), a, b)


class World:
    """What the replay needs of one chunk, in chunk points.

    ground, platforms: lists of (rect, run) with run the index of the group of
    same-height neighbours; springs: (ident, collision rect); enemies:
    (ident, kind, rect); ghosts: (ident, column, band top).  splits maps a
    ground run to the x positions of the ground enemies standing on it, which
    cut the run into segments: a jump over a thorn leaves the stretch before
    the thorn even though it lands on the same run."""

    BUCKET = 48.0
    REACH = 110.0  # widest object (cloud enemy, 100) plus a margin

    def __init__(self, width_pt: float):
        self.width_pt = width_pt
        self.ground: list = []
        self.platforms: list = []
        self.springs: list = []
        self.enemies: list = []
        self.ghosts: list = []
        self.coins: list = []  # (ident, rect): only to see which ones a player can reach
        self.splits: dict = {}
        self.runs: dict = {}  # (kind, run) -> (x0, x1, top)
        self._buckets: dict = {}
        self._near: dict = {}
        self.right_edge: dict = {}

    def index(self) -> None:
        self._buckets = {}
        self._near = {}
        for kind, items, rect_of in (("g", self.ground, lambda t: t[0]), ("p", self.platforms, lambda t: t[0]),
                                     ("s", self.springs, lambda s: s[1]), ("e", self.enemies, lambda e: e[2]),
                                     ("c", self.coins, lambda c: c[1])):
            for item in items:
                b = int(math.floor(rect_of(item)[0] / self.BUCKET))
                self._buckets.setdefault((kind, b), []).append(item)
        for key in list(self._buckets):
            self._buckets[key] = tuple(self._buckets[key])
        # Right edges, to forget enemies and springs the player has passed.
        self.right_edge = {e[0]: e[2][2] for e in self.enemies}
        self.right_edge.update({("s", s[0]): s[1][2] for s in self.springs})
        for kind, items in (("g", self.ground), ("p", self.platforms)):
            for rect, run in items:
                x0, x1, top = self.runs.get((kind, run), (rect[0], rect[2], rect[3]))
                self.runs[(kind, run)] = (min(x0, rect[0]), max(x1, rect[2]), max(top, rect[3]))

    def near(self, kind: str, x0: float, x1: float):
        """Objects of a kind whose left edge lies within REACH before x0 up
        to x1 (so every object that can touch [x0, x1])."""
        key = (kind, int(math.floor((x0 - self.REACH) / self.BUCKET)), int(math.floor(x1 / self.BUCKET)))
        found = self._near.get(key)
        if found is None:
            out = []
            for b in range(key[1], key[2] + 1):
                out.extend(self._buckets.get((kind, b), ()))
            found = self._near[key] = tuple(out)
        return found

    def segment_of(self, run: int, x: float) -> int:
        return sum(1 for s in self.splits.get(run, ()) if x > s)


class State(NamedTuple):
    frame: int
    sx: float       # player's screen x (144 while pinned)
    y: float        # player's centre y
    vy: float
    jumps: int      # jumpCount
    falling: bool   # the falling motion shows (walking off uses the ground jump)
    fired: frozenset = frozenset()   # springs already thrown
    killed: frozenset = frozenset()  # enemies already destroyed
    surface: tuple | None = None     # ("g"|"p", run, segment) stood on after this frame


DEAD = "dead"
END = "end"


class Replay:
    """Steps the player through one chunk at a fixed ground speed u."""

    def __init__(self, world: World, u: float, start_x: float = -160.0):
        self.world = world
        self.u = u
        self.v = u + 30.0
        self.start_x = start_x
        self.scroll0 = start_x - PLAYER_SCREEN_X
        self.end_x = world.width_pt + 24.0
        self.ghost_times = [self._ghost_spawn_time(g[1]) for g in world.ghosts]

    def scroll(self, frame: int) -> float:
        return self.scroll0 + frame * self.u * DT

    def x_of(self, st: State) -> float:
        return self.scroll(st.frame) + st.sx

    def initial(self) -> State:
        return State(0, PLAYER_SCREEN_X, 144.0 + HALF_H, 0.0, 0, False, surface=("pre", 0, 0))

    def _ghost_spawn_time(self, column: int) -> float:
        # The warning starts when its column is placed, about 30 columns ahead
        # of the player (when the player's centre passes 24 * column - 720),
        # and the ghost comes one screen of scrolling (768 points) later.
        placed = (24.0 * column - 720.0 - self.start_x) / self.u
        return placed + 768.0 / self.u

    def ghost_rect(self, i: int, frame: int):
        t = frame * DT
        ts = self.ghost_times[i]
        if t < ts:
            return None
        # Spawned at screen x 928, moving 600 points/s left of the world; the
        # collision rectangle sits 30 points left of the picture.
        gx = self.scroll0 + ts * self.u + 928.0 - GHOST_SPEED * (t - ts) - 30.0
        top = self.world.ghosts[i][2]
        return (gx - 30.0, top - 48.0, gx + 30.0, top)

    def step(self, st: State, tap: bool):
        """One frame; returns the next State, DEAD or END."""
        w = self.world
        vy, jumps, falling = st.vy, st.jumps, st.falling
        if tap and jumps < MAX_JUMPS:
            if falling and jumps == 0:
                jumps = 1
            jumps += 1
            vy = DOUBLE_JUMP if jumps > 1 else JUMP
            falling = False
        frame = st.frame + 1
        vy -= DT * GRAVITY
        sx = st.sx + self.v * DT
        y = st.y + vy * DT
        if sx < 0 or y < 0:
            return DEAD
        sx = min(sx - self.u * DT, PLAYER_SCREEN_X)
        scroll = self.scroll0 + frame * self.u * DT
        x = scroll + sx
        px = st.sx + scroll  # the previous position, seen against the moved world
        py = st.y
        fired, killed = st.fired, st.killed
        surface = None

        r = (x - HALF_W, y - HALF_H, x + HALF_W, y + HALF_H)
        for ident, kind, er in w.near("e", r[0], r[2]):
            if ident in killed or not overlaps(r, er):
                continue
            action = "die"
            if kind == "oak" or kind == "tower":
                if er[3] <= r[1] + 5 or top_edge_crossed(px, py - HALF_H, x, r[1], er):
                    action = "stomp"
            elif kind == "fly":
                side = side_test(r, er)
                prev_bottom, prev_top = py - HALF_H, py + HALF_H
                if side == BELOW:
                    action = "stomp"
                elif side == RIGHT:
                    if prev_bottom > r[1]:
                        action = "stomp" if prev_bottom > er[3] else "die"
                    else:
                        action = "bump" if prev_top < er[1] else "die"
                elif side == ABOVE:
                    action = "bump"
                else:
                    action = None
            if action is None:
                continue
            if action == "die":
                return DEAD
            if action == "stomp":
                y = er[3] + HALF_H
                px, py = x, y
                jumps, vy, falling = 1, STOMP_JUMP, False
            else:  # bump from below
                y = er[1] - HALF_H
                jumps, vy, falling = 1, 0.0, True
            killed = killed | {ident}
            r = (x - HALF_W, y - HALF_H, x + HALF_W, y + HALF_H)
        for i, g in enumerate(w.ghosts):
            if g[0] in killed:
                continue
            gr = self.ghost_rect(i, frame)
            if gr is not None and overlaps(r, gr):
                return DEAD

        # Ground tiles: land from above, pushed back by a wall on the right.
        for tr, run in w.near("g", x - HALF_W, x + HALF_W):
            r = (x - HALF_W, y - HALF_H, x + HALF_W, y + HALF_H)
            side = side_test(r, tr)
            if side == RIGHT:
                # The game pushes the player back against the wall; from there
                # it is carried off the screen unless it climbs in time.  No
                # chunk may rely on that, so a wall bump ends the replay.
                return DEAD
            elif side == BELOW and vy <= 0:
                vy, y, jumps, falling = 0.0, tr[3] + HALF_H, 0, False
                surface = ("g", run, w.segment_of(run, x))
        # Platforms: one-way, only a top-edge crossing while falling lands.
        if vy <= 0:
            for tr, run in w.near("p", x - HALF_W, x + HALF_W):
                if top_edge_crossed(px, py - HALF_H, x, y - HALF_H, tr):
                    vy, y, jumps, falling = 0.0, tr[3] + HALF_H, 0, False
                    surface = ("p", run, 0)
        # Springs fire once, on any overlap.
        r = (x - HALF_W, y - HALF_H, x + HALF_W, y + HALF_H)
        for ident, sr in w.near("s", r[0], r[2]):
            if ident not in fired and overlaps(r, sr):
                fired = fired | {ident}
                jumps, vy, falling = 1, SPRING_JUMP, False
                surface = None
        if vy < 0:
            falling = True
            surface = None
        if x >= self.end_x:
            return END
        if killed or fired:
            # The player never goes back: whether it stomped an enemy or used
            # a spring it has left behind no longer matters, and forgetting it
            # lets the paths that did and did not meet again.
            behind = x - HALF_W
            edge = w.right_edge
            if killed:
                killed = frozenset(i for i in killed if edge[i] >= behind)
            if fired:
                fired = frozenset(i for i in fired if edge[("s", i)] >= behind)
        return State(frame, sx, y, vy, jumps, falling, fired, killed, surface)
