"""The pack tool: crops line layers up with the design canvas, rebuilds only what changed, stands
in placeholders for missing files and refuses a name produced twice or not in the manifest."""

import os
import shutil
import struct
import sys
import tempfile
import textwrap
import unittest
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "assets"))
sys.path.insert(0, os.path.join(ROOT, "assets", "src"))

import build  # noqa: E402
from art import svg  # noqa: E402


def read_png(path):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA or RGB PNG, non-interlaced."""
    with open(path, "rb") as fh:
        data = fh.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6)
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:(x + 1) * bpp]) + ((255,) if bpp == 3 else ()) for x in range(w)])
        prev = line
    return w, h, rows


class CropTest(unittest.TestCase):
    def test_box_follows_point_anchor_and_scale(self):
        cases = [
            # x, y, w, h, scale, anchor -> pixel size, view box (left, top, w, h) in SVG units
            ((384, 512, 200, 100, 1.0, (0.5, 0.5)), (200, 100, (284, 462, 200, 100))),
            ((100, 900, 100, 50, 1.0, (0.0, 1.0)), (100, 50, (100, 124, 100, 50))),
            ((0, 0, 300, 200, 0.5, (0.0, 0.0)), (600, 400, (0, 824, 300, 200))),
            ((400, 400, 320, 680, 0.8, (0.5, 0.5)), (400, 850, (240, 284, 320, 680))),
            ((50, 100, 90, 60, (0.5, 2.0), (1.0, 0.0)), (180, 30, (-40, 864, 90, 60))),
        ]
        for (x, y, w, h, sc, anchor), (pw, ph, vb) in cases:
            with self.subTest(x=x, y=y, anchor=anchor, scale=sc):
                got = svg.crop_box(x, y, w, h, sc, anchor)
                self.assertEqual(got[:2], (pw, ph))
                for a, b in zip(got[2], vb):
                    self.assertAlmostEqual(a, b, places=6)

    def test_rounding_keeps_the_anchor_on_the_design_point(self):
        pw, ph, (left, top, vw, vh) = svg.crop_box(100.3, 200.7, 33.3, 47.1, 0.7, (0.245, 0.8))
        self.assertAlmostEqual(vw, pw * 0.7)
        self.assertAlmostEqual(left + 0.245 * vw, 100.3)
        self.assertAlmostEqual(top + (1 - 0.8) * vh, 1024 - 200.7)

    def test_rejects_a_non_positive_scale(self):
        with self.assertRaises(ValueError):
            svg.crop_box(0, 0, 10, 10, 0)

    def test_a_cropped_layer_lands_where_the_scene_places_it(self):
        # A red dot drawn at design point (300, 600) (SVG y 424); the picture is placed at (280, 640)
        # with anchor (0.25, 0.75) at scale 0.5. Where the engine draws the picture's pixel, the
        # dot must be: pixel = ((300 - left) / 0.5, (424 - top) / 0.5).
        body = svg.circle(300, 424, 4, "#FF0000")
        doc = svg.crop(body, 280, 640, 120, 80, scale=0.5, anchor=(0.25, 0.75))
        pw, ph, (left, top, _, _) = svg.crop_box(280, 640, 120, 80, 0.5, (0.25, 0.75))
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "p.png")
            build.rsvg(doc, out)
            w, h, rows = read_png(out)
        self.assertEqual((w, h), (pw, ph))
        px, py = int((300 - left) / 0.5), int((424 - top) / 0.5)
        r, g, b, a = rows[py][px]
        self.assertGreater(r, 200)
        self.assertLess(g, 60)
        self.assertGreater(a, 200)
        self.assertEqual(rows[0][0][3], 0, "outside the drawing stays transparent")


SCENE = """
def pictures():
    return [("a.png", '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6">'
                      '<rect width="8" height="6" fill="{colour}"/></svg>')]

def particles():
    return [("p.plist", '<plist version="1.0"><dict><key>texture_file</key><string>t.png</string>'
                        '<key>duration</key><real>0.5</real></dict></plist>')]

def extras():
    return [("t.png", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><circle cx="2" cy="2" r="2"/></svg>')]

def sheets():
    return {{"s": [("a.png", 384, 512, 10, 10, 0.5, 0.5, 0), ("b.png", 100, 100, 1, 1, 0.5, 0.5, 1, 0.5, "#FF0000")]}}
"""


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="gp-build-test-")
        self.src = os.path.join(self.dir, "src")
        os.makedirs(os.path.join(self.src, "scenes"))
        self.manifest = os.path.join(self.dir, "manifest.txt")
        with open(self.manifest, "w") as fh:
            fh.write("# test pack\na.png\nb.png\np.plist\nq.mp3\n")
        self.out = os.path.join(self.dir, "pack")
        self.write_scene("#FF0000")

    def tearDown(self):
        shutil.rmtree(self.dir)
        for name in [m for m in sys.modules if m.startswith("scenes.")]:
            del sys.modules[name]

    def write_scene(self, colour, extra=""):
        with open(os.path.join(self.src, "scenes", "one.py"), "w") as fh:
            fh.write(textwrap.dedent(SCENE.format(colour=colour)) + extra)

    def run_build(self):
        return build.main(["--out", self.out, "--jobs", "2", "--src", self.src, "--manifest", self.manifest])

    def stamps(self):
        d = os.path.join(self.out, ".stamps")
        return {f: os.path.getmtime(os.path.join(d, f)) for f in os.listdir(d)}

    def test_builds_every_name_with_placeholders_for_the_missing_ones(self):
        self.assertEqual(self.run_build(), 0)
        for name in ("a.png", "b.png", "p.plist", "q.mp3", "t.png"):
            self.assertTrue(os.path.getsize(os.path.join(self.out, name)) > 0, name)
        with open(os.path.join(self.out, ".placeholders")) as fh:
            self.assertEqual(fh.read().split(), ["b.png", "q.mp3"])
        self.assertTrue(os.path.exists(os.path.join(self.dir, "contact_sheets", "s.png")))
        self.assertEqual(read_png(os.path.join(self.out, "a.png"))[:2], (8, 6))

    def test_rebuilds_only_what_changed(self):
        self.assertEqual(self.run_build(), 0)
        before = self.stamps()
        self.assertEqual(self.run_build(), 0)
        self.assertEqual(self.stamps(), before, "nothing changed, nothing rebuilt")
        self.write_scene("#00FF00")
        self.assertEqual(self.run_build(), 0)
        after = self.stamps()
        changed = sorted(f for f in after if after[f] != before.get(f))
        self.assertEqual(changed, ["a.png.hash"])
        self.assertEqual(read_png(os.path.join(self.out, "a.png"))[2][0][0][:3], (0, 255, 0))

    def test_a_deleted_output_is_built_again(self):
        self.assertEqual(self.run_build(), 0)
        os.remove(os.path.join(self.out, "a.png"))
        self.assertEqual(self.run_build(), 0)
        self.assertTrue(os.path.exists(os.path.join(self.out, "a.png")))

    def test_refuses_a_name_made_twice_or_missing_from_the_manifest(self):
        for extra in ('\n_old = pictures\ndef pictures():\n    return _old() + _old()\n',
                      '\n_old = pictures\ndef pictures():\n    return _old() + [("zz.png", _old()[0][1])]\n',
                      '\ndef pictures():\n    raise RuntimeError("half drawn")\n'):
            with self.subTest(extra=extra.strip().splitlines()[-1]):
                self.write_scene("#FF0000", extra)
                self.assertEqual(self.run_build(), 1)


if __name__ == "__main__":
    unittest.main()
