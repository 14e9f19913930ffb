"""Writes chunk TMX files and reads them back the way the game does.

The files open in the Tiled editor: an orthogonal 24 x 24 map 20 tiles high
(480 pixels, so file y lines up with the screen), an embedded guide tile set
(guide.png beside the chunks: one coloured tile per placement code, a legend
for the designer), one all-zero guide layer stored as Base64 of zlib data,
and three object groups (ground, items, enemies) of plain rectangles whose
placement code is the object property "special". Each object carries the
Tiled object type of what it places (coin, enemy kinds, ...), which Tiled
draws in that type's colour (objecttypes.xml); the game reads neither the
type nor the colours.

Reading follows the game's reader: layer data in any encoding Tiled writes
(Base64 plain, zlib or gzip, with or without line breaks; CSV; XML tiles)
decodes to the same tiles, and whatever the game would drop or misread is
listed in the file's problems.
"""

from __future__ import annotations

import base64
import binascii
import re
import struct
import xml.etree.ElementTree as ET
import zlib
from dataclasses import dataclass

from chunkdsl import Chunk, Obj

TILE = 24
MAP_HEIGHT = 20
GROUPS = ("ground", "items", "enemies")

# Tiled object types: what a placement code places, with the colour Tiled
# draws it in. The first code of each type is its guide tile.
OBJECT_TYPES = (
    ("ground", "#6b8e23", (1, 2, 3)),
    ("platform", "#4682b4", (4, 5, 6)),
    ("bridge", "#7fd4ff", (7, 8, 9)),
    ("spring", "#ff8c00", (10,)),
    ("coin", "#ffd700", (11, 12, 13, 15)),
    ("gem", "#ff4fd8", (14,)),
    ("power-up", "#32cd32", (16, 17, 18, 19, 20)),
    ("oak", "#8b4513", (21,)),
    ("thorn", "#dc143c", (22,)),
    ("tower", "#7a0000", (23,)),
    ("ghost", "#9370db", (24,)),
    ("cloud", "#607080", (25,)),
    ("fly", "#ff1493", (26,)),
)
TYPE_OF_CODE = {code: name for name, _, codes in OBJECT_TYPES for code in codes}
COLOUR_OF_CODE = {code: colour for _, colour, codes in OBJECT_TYPES for code in codes}
# Group colours, for viewers that do not load the object types (tmxrasterizer).
GROUP_COLOURS = {"ground": "#6b8e23", "items": "#ffd700", "enemies": "#dc143c"}

GUIDE_IMAGE = "guide.png"
GUIDE_CODES = 26  # one guide tile per placement code, in code order
GUIDE_COLUMNS = 13


def guide_layer_data(width: int, height: int = MAP_HEIGHT) -> str:
    raw = bytes(width * height * 4)
    return base64.b64encode(zlib.compress(raw, 9)).decode("ascii")


def _attr(v) -> str:
    return str(v).replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def write(chunk: Chunk) -> str:
    """The TMX text of a chunk; deterministic, so unchanged chunks give
    unchanged files."""
    groups = {g: [] for g in GROUPS}
    for o in chunk.objects:
        groups[o.group].append(o)
    for g in GROUPS:
        groups[g].sort(key=lambda o: o.x)  # stable: a stacked column keeps its lower tile first
    object_count = sum(len(v) for v in groups.values())
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.10" orientation="orthogonal" renderorder="right-down" width="{chunk.width}" '
        f'height="{MAP_HEIGHT}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
        f'nextlayerid="5" nextobjectid="{object_count + 1}">',
        f' <tileset firstgid="1" name="guide" tilewidth="{TILE}" tileheight="{TILE}" tilecount="{GUIDE_CODES}" '
        f'columns="{GUIDE_COLUMNS}">',
        f'  <image source="{GUIDE_IMAGE}" width="{GUIDE_COLUMNS * TILE}" '
        f'height="{-(-GUIDE_CODES // GUIDE_COLUMNS) * TILE}"/>',
        ' </tileset>',
        f' <layer id="1" name="guide" width="{chunk.width}" height="{MAP_HEIGHT}">',
        f'  <data encoding="base64" compression="zlib">{guide_layer_data(chunk.width)}</data>',
        ' </layer>',
    ]
    ident = 1
    for layer_id, g in enumerate(GROUPS, 2):
        out.append(f' <objectgroup id="{layer_id}" name="{g}" color="{GROUP_COLOURS[g]}">')
        for o in groups[g]:
            kind = TYPE_OF_CODE.get(o.special, "")
            out.append(f'  <object id="{ident}" name="{_attr(o.name)}" type="{kind}" x="{o.x}" y="{o.y}" '
                       f'width="{o.width}" height="{o.height}">')
            out.append(f'   <properties><property name="special" type="int" value="{o.special}"/></properties>')
            out.append('  </object>')
            ident += 1
        out.append(' </objectgroup>')
    out.append('</map>')
    return "\n".join(out) + "\n"


@dataclass
class MapFile:
    """What the game takes from a TMX file, plus what the lint looks at."""
    width: int
    height: int
    tile_width: float
    tile_height: float
    orientation: str
    objects: list  # Obj, in document order
    layers: list   # (name, width, height, encoding, compression, tile ids or None)
    problems: list  # texts of anything the game would not read as intended


def _as_int(text) -> int:
    """A placement code the way the game reads it: a missing or unreadable
    value places nothing."""
    try:
        return int(text)
    except (TypeError, ValueError):
        return 0


_BASE64_ALPHABET = frozenset(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")


def _base64_bytes(text: str) -> bytes:
    """Base64 as the game decodes it: characters outside the alphabet (line
    breaks, spaces) are skipped, decoding stops at the first '=', and a lone
    trailing character is dropped."""
    raw = text.encode("ascii", "ignore").split(b"=", 1)[0]
    kept = bytes(c for c in raw if c in _BASE64_ALPHABET)
    kept = kept[:len(kept) - len(kept) % 4 if len(kept) % 4 == 1 else len(kept)]
    return base64.b64decode(kept + b"=" * (-len(kept) % 4))


def _little_endian_ids(raw: bytes, count: int) -> list:
    return list(struct.unpack(f"<{count}I", raw[:count * 4]))


def _csv_ids(text: str) -> list | None:
    """Comma-separated unsigned ids with any whitespace around them, as
    Tiled writes CSV layers (one row a line); None when a value is not a
    32-bit number."""
    ids = []
    for value in text.split(","):
        value = value.strip(" \t\n\r\v\f")
        if not re.fullmatch(r"[0-9]+", value) or int(value) > 0xFFFFFFFF:
            return None
        ids.append(int(value))
    return ids


def decode_layer(data: ET.Element, count: int) -> tuple:
    """(tile ids, problem) for a layer's data element of `count` tiles, the
    way the game reads it: tile ids when the game keeps the layer, else None
    and the reason the game drops it. Extra tiles are ignored, as the game
    does."""
    if count <= 0:
        return None, "the layer has no usable size"
    enc = data.get("encoding", "")
    comp = data.get("compression", "")
    text = data.text or ""
    if enc == "":
        ids = [0] * count
        for i, tile in enumerate(data.iter("tile")):
            if i >= count:
                break
            ids[i] = _as_int(tile.get("gid")) & 0xFFFFFFFF
        return ids, None
    if enc == "csv":
        ids = _csv_ids(text)
        if ids is None:
            return None, "CSV data is not a list of tile ids"
        if len(ids) < count:
            return None, f"CSV data holds {len(ids)} tiles, not {count}"
        return ids[:count], None
    if enc != "base64":
        return None, f"encoding {enc!r} is not read by the game"
    if comp not in ("", "zlib", "gzip"):
        return None, f"compression {comp!r} is not read by the game (save the layer as Base64 zlib, gzip or CSV)"
    try:
        raw = _base64_bytes(text)
        if comp:
            raw = zlib.decompress(raw, 47)  # zlib or gzip, told apart by the header as the game does
    except (binascii.Error, zlib.error) as exc:
        return None, f"data cannot be decoded ({exc})"
    if len(raw) < count * 4:
        return None, f"data holds {len(raw)} bytes, not the {count * 4} of {count} tiles"
    return _little_endian_ids(raw, count), None


def _climbs_or_is_absolute(source: str) -> bool:
    return source.startswith("/") or ".." in source.replace("\\", "/").split("/")


def _tileset_problems(root: ET.Element) -> list:
    """What the game would log about the tile sets: it refuses sources that
    leave the asset folders, and only the .tmx files are packed, so a
    separate tile set file is never found."""
    problems = []
    for tileset in root.iter("tileset"):
        source = tileset.get("source")
        if source:
            problems.append(f"tile set {source}: a separate tile set file is not packed with the chunks; embed it")
        for image in tileset.iter("image"):
            source = image.get("source", "")
            if source and _climbs_or_is_absolute(source):
                problems.append(f"tile set image {source}: the game refuses paths outside the chunk folder")
    return problems


def read(path: str) -> MapFile:
    root = ET.parse(path).getroot()
    problems = []
    if root.tag != "map":
        raise ValueError(f"{path}: root element is {root.tag}, not map")
    width = int(float(root.get("width", "0")))
    height = int(float(root.get("height", "0")))
    tw = float(root.get("tilewidth", "0"))
    th = float(root.get("tileheight", "0"))
    problems += _tileset_problems(root)
    layers = []
    for layer in root.iter("layer"):
        name, lw, lh = layer.get("name"), _as_int(layer.get("width")), _as_int(layer.get("height"))
        data = layer.find("data")
        enc = data.get("encoding", "") if data is not None else ""
        comp = data.get("compression", "") if data is not None else ""
        tiles, problem = decode_layer(data, lw * lh) if data is not None else (None, None)
        if problem:
            problems.append(f"layer {name}: {problem}")
        layers.append((name, lw, lh, enc, comp, tiles))
    objects = []
    for group in root.iter("objectgroup"):
        if float(group.get("x", 0)) or float(group.get("y", 0)) or group.get("offsetx") or group.get("offsety"):
            problems.append(f"group {group.get('name')}: has an offset")
        for ob in group.iter("object"):
            special = ob.get("special")
            for prop in ob.iter("property"):
                if prop.get("name") == "special":
                    special = prop.get("value")
                if prop.get("name") in ("x", "y", "width", "height"):
                    problems.append(f"object {ob.get('id')}: property {prop.get('name')} overrides its geometry")
            if ob.get("gid") is not None:
                problems.append(f"object {ob.get('id')}: tile object (gid)")
            vals = {}
            for k in ("x", "y", "width", "height"):
                v = ob.get(k, "0")
                if float(v) != int(float(v)):
                    problems.append(f"object {ob.get('id')}: {k}={v} is not a whole number")
                vals[k] = int(float(v))
            objects.append(Obj(group.get("name", ""), ob.get("name", ""), vals["x"], vals["y"], vals["width"],
                               vals["height"], _as_int(special)))
    return MapFile(width, height, tw, th, root.get("orientation", ""), objects, layers, problems)
