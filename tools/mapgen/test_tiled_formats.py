"""The chunk tool reads what the Tiled editor writes, as the game does.

A chunk's guide layer is written again in every layer format Tiled offers
(Base64 plain, zlib and gzip, with Tiled's line breaks or without; CSV; XML
tiles) and must give the same tiles and objects and pass the lint; a format
the game does not read fails the lint with a line naming it. When the Tiled
editor is installed, its own re-save of a chunk in each format is checked
too.

    python3 tools/mapgen/test_tiled_formats.py
"""

from __future__ import annotations

import base64
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import checker  # noqa: E402
import mapgen  # noqa: E402
import tmx  # noqa: E402

CHUNK = "01_003"
SOURCE = os.path.join(mapgen.OUT_DIR, CHUNK + ".tmx")
DATA = re.compile(r"<data[^>]*>.*?</data>|<data[^>]*/>", re.S)


def guide_tiles(width: int, height: int) -> list:
    """Tiles a designer might paint on the guide layer: every guide tile,
    one with Tiled's flip flags, and empty cells."""
    ids = [0] * (width * height)
    for i in range(tmx.GUIDE_CODES):
        ids[i * 7 % len(ids)] = i + 1
    ids[-1] = 0x80000000 | 3  # flipped horizontally
    return ids


def tiled_lines(text: str, indent: str = "   ") -> str:
    """How Tiled lays out layer data: on its own line between the tags."""
    return f"\n{indent}{text}\n  "


def encoded(ids: list, width: int, form: str) -> str:
    raw = b"".join(i.to_bytes(4, "little") for i in ids)
    if form == "csv":
        rows = [",".join(str(i) for i in ids[r:r + width]) for r in range(0, len(ids), width)]
        return '<data encoding="csv">\n' + ",\n".join(rows) + "\n</data>"
    if form == "xml":
        return "<data>\n" + "".join(f'   <tile gid="{i}"/>\n' if i else "   <tile/>\n" for i in ids) + "  </data>"
    kind, _, layout = form.partition("/")
    packed = {"base64": raw, "zlib": zlib.compress(raw), "gzip": gzip.compress(raw, mtime=0)}[kind]
    text = base64.b64encode(packed).decode("ascii")
    if layout == "tiled":
        text = tiled_lines(text)
    compression = "" if kind == "base64" else f' compression="{kind}"'
    return f'<data encoding="base64"{compression}>{text}</data>'


def with_layer(original: str, data: str) -> str:
    return DATA.sub(lambda _: data, original, count=1)


def lint(path: str) -> list:
    report = checker.Report(CHUNK)
    checker.lint(CHUNK, tmx.read(path), report)
    return report.errors


class ReEncodedLayers(unittest.TestCase):
    FORMATS = ["base64", "zlib", "gzip", "base64/tiled", "zlib/tiled", "gzip/tiled", "csv", "xml"]

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        with open(SOURCE, encoding="utf-8") as f:
            self.original = f.read()
        self.reference = tmx.read(SOURCE)
        self.tiles = guide_tiles(self.reference.width, self.reference.height)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, text: str) -> str:
        path = os.path.join(self.dir, CHUNK + ".tmx")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_every_format_tiled_writes_reads_the_same_and_passes_the_lint(self):
        for form in self.FORMATS:
            with self.subTest(form=form):
                path = self.write(with_layer(self.original, encoded(self.tiles, self.reference.width, form)))
                mf = tmx.read(path)
                self.assertEqual(mf.layers[0][5], self.tiles)
                self.assertEqual(mf.objects, self.reference.objects)
                self.assertEqual(lint(path), [])

    def test_what_the_game_cannot_read_is_named(self):
        raw = zlib.compress(bytes(self.reference.width * self.reference.height * 4))
        cases = {
            "zstd": ('<data encoding="base64" compression="zstd">KLUv/QBY</data>', "compression 'zstd'"),
            "short": (f'<data encoding="base64" compression="zlib">{base64.b64encode(raw[:-9]).decode()}</data>',
                      "cannot be decoded"),
            "short csv": ('<data encoding="csv">0,0,0</data>', "CSV data holds 3 tiles"),
            "csv word": ('<data encoding="csv">0,zero,0</data>', "not a list of tile ids"),
            "truncated": ('<data encoding="base64">AAAA</data>', "data holds 3 bytes"),
        }
        for label, (data, message) in cases.items():
            with self.subTest(label):
                errors = lint(self.write(with_layer(self.original, data)))
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(message, errors[0])

    def test_a_tile_set_image_outside_the_chunk_folder_is_named(self):
        text = self.original.replace('source="guide.png"', 'source="../../elsewhere/guide.png"')
        errors = lint(self.write(text))
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("outside the chunk folder", errors[0])


class CommandLine(unittest.TestCase):
    def test_options_may_come_before_between_or_after_names(self):
        for args in (["--no-replay", CHUNK], [CHUNK, "--no-replay"], ["--no-replay", SOURCE, "--jobs", "1"]):
            with self.subTest(args=args):
                run = subprocess.run([sys.executable, os.path.join(HERE, "mapgen.py"), "check", "--no-cache", *args],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                self.assertIn("1 of 1 chunks pass", run.stdout)


@unittest.skipUnless(shutil.which("tiled"), "the Tiled editor is not installed")
class TiledItself(unittest.TestCase):
    """Tiled keeps the layer format a file was read in; each variant is
    handed to Tiled, re-saved by it and read back."""

    def test_tileds_own_save_in_each_format_passes(self):
        work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, work)
        with open(SOURCE, encoding="utf-8") as f:
            original = f.read()
        reference = tmx.read(SOURCE)
        tiles = guide_tiles(reference.width, reference.height)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        for form in ("base64", "zlib", "gzip", "csv", "xml"):
            with self.subTest(form=form):
                path = os.path.join(work, form, CHUNK + ".tmx")
                os.makedirs(os.path.dirname(path))
                with open(path, "w", encoding="utf-8") as f:
                    f.write(with_layer(original, encoded(tiles, reference.width, form)))
                subprocess.run(["tiled", "--export-map", path, path], env=env, capture_output=True, check=True)
                mf = tmx.read(path)
                self.assertEqual(mf.layers[0][5], tiles)
                self.assertEqual(mf.objects, reference.objects)
                self.assertEqual(lint(path), [])


if __name__ == "__main__":
    unittest.main()
