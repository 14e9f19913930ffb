"""The files that make the chunks readable in the Tiled editor.

    objecttypes.xml   one object type per kind of placed thing, in its colour
                      (Tiled draws each object in the colour of its type)
    guide.png         the guide tile set: one tile per placement code, in
                      the colour of its type with the code written on it, so
                      the tile set panel is a legend of codes and colours

Both are written from tmx.OBJECT_TYPES, so the colours in Tiled, the legend
and the types the chunk files carry never disagree. The PNG is written with
the standard library only (zlib and a 3 x 5 pixel digit font).
"""

from __future__ import annotations

import struct
import zlib

import tmx

# 3 x 5 digits, one string of 15 pixels per digit, row by row.
_DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111",
}
_PIXEL = 2  # each font pixel is drawn 2 x 2


def object_types_xml() -> str:
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<objecttypes>"]
    for name, colour, codes in tmx.OBJECT_TYPES:
        lines.append(f' <objecttype name="{name}" color="{colour}"/>')
    lines.append("</objecttypes>")
    return "\n".join(lines) + "\n"


def _rgb(colour: str) -> tuple:
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def _ink_for(rgb: tuple) -> tuple:
    """Black digits on light tiles, white on dark ones."""
    light = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]
    return (0, 0, 0) if light > 140 else (255, 255, 255)


def _guide_tile(code: int) -> list:
    """24 x 24 RGBA pixels: the type's colour inside a dark frame, the code
    centred on it."""
    size = tmx.TILE
    fill = _rgb(tmx.COLOUR_OF_CODE[code])
    ink = _ink_for(fill)
    frame = (40, 40, 40)
    rows = [[frame if x in (0, size - 1) or y in (0, size - 1) else fill for x in range(size)] for y in range(size)]
    text = str(code)
    width = len(text) * 4 * _PIXEL - _PIXEL
    left, top = (size - width) // 2, (size - 5 * _PIXEL) // 2
    for i, digit in enumerate(text):
        for p, on in enumerate(_DIGITS[digit]):
            if on != "1":
                continue
            px, py = left + (i * 4 + p % 3) * _PIXEL, top + p // 3 * _PIXEL
            for dy in range(_PIXEL):
                for dx in range(_PIXEL):
                    rows[py + dy][px + dx] = ink
    return rows


def guide_png() -> bytes:
    """The guide tile set image: codes 1..26 left to right, row by row."""
    size = tmx.TILE
    rows_of_tiles = -(-tmx.GUIDE_CODES // tmx.GUIDE_COLUMNS)
    width, height = tmx.GUIDE_COLUMNS * size, rows_of_tiles * size
    image = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for index in range(tmx.GUIDE_CODES):
        tile = _guide_tile(index + 1)
        ox, oy = index % tmx.GUIDE_COLUMNS * size, index // tmx.GUIDE_COLUMNS * size
        for y in range(size):
            for x in range(size):
                image[oy + y][ox + x] = tile[y][x] + (255,)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in image)

    def chunk(kind: bytes, body: bytes) -> bytes:
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
