"""Writes chunk TMX files and reads them back the way the game does.

The files open in the Tiled editor: an orthogonal 24 x 24 map 20 tiles high
(480 pixels, so file y lines up with the screen), an embedded empty tile set,
one all-zero guide layer stored as Base64 of zlib data with no whitespace,
and three object groups (ground, items, enemies) of plain rectangles whose
placement code is the object property "special".
"""

from __future__ import annotations

import base64
import xml.etree.ElementTree as ET
import zlib
from dataclasses import dataclass

from chunkdsl import Chunk, Obj

TILE = 24
MAP_HEIGHT = 20
GROUPS = ("ground", "items", "enemies")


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
        ' <tileset firstgid="1" name="guide" tilewidth="24" tileheight="24" tilecount="0" columns="0">',
        '  <grid orientation="orthogonal" width="1" height="1"/>',
        ' </tileset>',
        f' <layer id="1" name="guide" width="{chunk.width}" height="{MAP_HEIGHT}">',
        f'  <data encoding="base64" compression="zlib">{guide_layer_data(chunk.width)}</data>',
        ' </layer>',
    ]
    ident = 1
    for layer_id, g in enumerate(GROUPS, 2):
        out.append(f' <objectgroup id="{layer_id}" name="{g}">')
        for o in groups[g]:
            out.append(f'  <object id="{ident}" name="{_attr(o.name)}" x="{o.x}" y="{o.y}" '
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
    layers: list   # (name, width, height, encoding, compression, data bytes or None)
    problems: list  # texts of anything the game would not read as intended


def _as_int(text) -> int:
    """A placement code the way the game reads it: a missing or unreadable
    value places nothing."""
    try:
        return int(text)
    except (TypeError, ValueError):
        return 0


def read(path: str) -> MapFile:
    root = ET.parse(path).getroot()
    problems = []
    if root.tag != "map":
        raise ValueError(f"{path}: root element is {root.tag}, not map")
    width = int(float(root.get("width", "0")))
    height = int(float(root.get("height", "0")))
    tw = float(root.get("tilewidth", "0"))
    th = float(root.get("tileheight", "0"))
    layers = []
    for layer in root.iter("layer"):
        data = layer.find("data")
        enc = data.get("encoding", "") if data is not None else ""
        comp = data.get("compression", "") if data is not None else ""
        payload = None
        if data is not None and enc == "base64":
            text = data.text or ""
            if text != text.strip() or any(c.isspace() for c in text):
                problems.append(f"layer {layer.get('name')}: whitespace inside Base64 data")
            raw = base64.b64decode("".join(text.split()))
            payload = zlib.decompress(raw) if comp == "zlib" else raw
        layers.append((layer.get("name"), int(layer.get("width", 0)), int(layer.get("height", 0)), enc, comp, payload))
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
