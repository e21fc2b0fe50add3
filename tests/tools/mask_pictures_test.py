#!/usr/bin/env python3
"""tools/gen/mask_pictures.py: the masks are written under the names the
cutout page looks for, as metafiles a player accepts, and each keeps the
picture where its shape is and nowhere else."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, 'tools', 'gen', 'mask_pictures.py')

# The cutout page's table, in its order.
TABLE_FILES = """yabure nami flag slant giza igaiga bakuha sankak gyakus hana heart tuki kumo hisiga hosi hosi2
maru ovalt ovaly circlel fan dolphin sakana batu roundp kadoma sikaku gokaku rokaku nakaku photocut1 photocut2
hana2 hana3 kumo2 uni frame leaf clover spade""".split()


def read_metafile(data):
    """The placeable header's box and units, and the black outlines with their fill mode."""
    key, handle, left, top, right, bottom, inch, reserved, check = struct.unpack_from('<IHhhhhHIH', data, 0)
    assert key == 0x9AC6CDD7, 'placeable key'
    words = struct.unpack_from('<10H', data, 0)
    expected = 0
    for w in words:
        expected ^= w
    assert check == expected, 'header checksum'
    kind, header_words, version, size, objects, largest, params = struct.unpack_from('<HHHIHIH', data, 22)
    assert (kind, header_words, version) == (1, 9, 0x0300)
    assert size * 2 == len(data) - 22, 'size in words'
    at, brush_colours, outlines, mode, seen_largest = 40, [], [], None, 0
    while True:
        words, function = struct.unpack_from('<IH', data, at)
        seen_largest = max(seen_largest, words)
        params = struct.unpack_from(f'<{words - 3}H', data, at + 6)
        if function == 0:
            break
        if function == 0x02FC:
            brush_colours.append(params[1] | params[2] << 16)
        elif function == 0x0106:
            mode = params[0]
        elif function in (0x0324, 0x0538) and brush_colours[-1] == 0:
            counts = [params[0]] if function == 0x0324 else list(params[1:1 + params[0]])
            coords = params[1:] if function == 0x0324 else params[1 + params[0]:]
            i = 0
            for n in counts:
                outlines.append([(coords[i + 2 * k], coords[i + 2 * k + 1]) for k in range(n)])
                i += 2 * n
        at += words * 2
    assert at + 6 == len(data), 'EOF is the last record'
    assert seen_largest == largest, 'largest record'
    return (left, top, right, bottom, inch), outlines, mode


def crossings(outline, x, y):
    n = 0
    for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            n += 1 if y1 > y0 else -1
    return n


def kept(outlines, mode, x, y):
    """Whether the black shape covers (x, y) under the file's fill mode."""
    if mode == 1:  # ALTERNATE
        return sum(abs(crossings(o, x, y)) for o in outlines) % 2 == 1
    return sum(crossings(o, x, y) for o in outlines) != 0


class MaskPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        subprocess.run([sys.executable, TOOL, cls.folder], check=True)

    def read(self, name):
        with open(os.path.join(self.folder, name + '.wmf'), 'rb') as f:
            return read_metafile(f.read())

    def test_every_table_file_is_written_and_nothing_else(self):
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(n + '.wmf' for n in TABLE_FILES))

    def test_each_is_a_square_metafile_with_one_black_shape_inside_it(self):
        for name in TABLE_FILES:
            with self.subTest(name):
                box, outlines, mode = self.read(name)
                self.assertEqual(box[:4], (0, 0, 1000, 1000))
                self.assertGreater(box[4], 0)
                self.assertTrue(outlines)
                self.assertIn(mode, (1, 2))
                for outline in outlines:
                    self.assertGreaterEqual(len(outline), 3)
                    self.assertTrue(all(0 <= x <= 1000 and 0 <= y <= 1000 for x, y in outline))
                # A mask that kept everything or nothing would cut nothing out.
                corners = [kept(outlines, mode, x, y) for x, y in ((10, 10), (990, 10), (10, 990), (990, 990))]
                self.assertFalse(all(corners))

    def test_shapes_keep_their_own_places(self):
        # (file, point kept, point cut away), points in the square's units.
        cases = [
            ('heart', (500, 500), (500, 150)),    # the dip between the lobes is cut away
            ('tuki', (200, 500), (650, 420)),     # the bite of the crescent
            ('frame', (100, 500), (500, 500)),    # the window of the frame is cut away
            ('maru', (500, 500), (60, 60)),
            ('ovalt', (500, 120), (120, 500)),    # tall, not wide
            ('ovaly', (120, 500), (500, 120)),
            ('sankak', (500, 800), (100, 150)),
            ('gyakus', (500, 200), (100, 850)),
            ('hosi', (500, 500), (150, 150)),
            ('batu', (500, 500), (500, 120)),     # the crossing, not the top edge's middle
            ('spade', (500, 880), (150, 880)),    # the stem
            ('kadoma', (500, 500), (65, 65)),     # rounded corners
            ('sikaku', (65, 65), (30, 30)),
        ]
        for name, inside, outside in cases:
            with self.subTest(name):
                _, outlines, mode = self.read(name)
                self.assertTrue(kept(outlines, mode, *inside), f'{name} keeps {inside}')
                self.assertFalse(kept(outlines, mode, *outside), f'{name} cuts away {outside}')

    def test_a_second_run_leaves_unchanged_files_alone(self):
        path = os.path.join(self.folder, 'heart.wmf')
        os.utime(path, (1000000000, 1000000000))
        subprocess.run([sys.executable, TOOL, self.folder], check=True)
        self.assertEqual(os.path.getmtime(path), 1000000000)


if __name__ == '__main__':
    unittest.main()
