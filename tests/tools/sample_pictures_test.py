#!/usr/bin/env python3
"""tools/gen/sample_pictures.py, the drawn photo frames and letter-paper
lines: a frame's photo shows through its middle and its border covers the
edge; a line is its mark on see-through ground, running across for
horizontal writing and down for vertical; the libraries' index marks lines
as repeated and frames as one picture, and every picture and thumbnail it
names is there."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'gen'))
import sample_pictures  # noqa: E402


def read_png(path):
    """(width, height, channels, rows of bytes) of a PNG the script wrote."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, idat, header = 8, b'', None
    while at < len(data):
        length, tag = struct.unpack_from('>I4s', data, at)
        body = data[at + 8:at + 8 + length]
        if tag == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif tag == b'IDAT':
            idat += body
        at += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels + 1
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    assert all(raw[y * stride] == 0 for y in range(height)), 'unfiltered rows'
    return width, height, channels, rows


def alpha(png, x, y):
    width, height, channels, rows = png
    return rows[y][x * channels + 3] if channels == 4 else 255


class DrawnSamples(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        libraries = [
            {'folder': 'Frame', 'file': 'FRAME.DIC',
             'folders': [{'name': '写真フレーム', 'categories': [{'kind': 'photoframe', 'key': 'frame', 'name': 'フレーム'}]}]},
            {'folder': 'Line', 'file': 'LINE.DIC',
             'folders': [{'name': '便せん', 'categories': [
                 {'kind': 'letterline', 'key': 'line', 'name': '横書き用'},
                 {'kind': 'letterline-vertical', 'key': 'linev', 'name': '縦書き用'}]}]},
        ]
        cls.target = os.path.join(cls.temp.name, 'out')
        sample_pictures.build(libraries, None, cls.target)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def index(self, library, file):
        with open(os.path.join(self.target, library, file), encoding='utf-8') as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], '#PORTACD-PARTS 1')
        return [line.split('\t') for line in lines[1:]]

    def items(self, library, file):
        return [[f for f in fields if f] for fields in self.index(library, file) if 'I' in fields]

    def test_frames_show_the_photo_through_their_middle(self):
        items = self.items('Frame', 'FRAME.DIC')
        self.assertEqual(len(items), 24)
        for item in items:
            name, picture, thumb = item[1], item[2], item[3]
            png = read_png(os.path.join(self.target, 'Frame', picture))
            width, height = png[0], png[1]
            self.assertEqual(png[2], 4, name)
            for x, y in ((1, 1), (width - 2, height - 2), (width // 2, 2), (2, height // 2)):
                self.assertEqual(alpha(png, x, y), 255, f'{name}: the border at {x},{y}')
            for x, y in ((width // 2, height // 2), (width // 3, height // 3), (2 * width // 3, 2 * height // 3)):
                self.assertEqual(alpha(png, x, y), 0, f'{name}: the middle at {x},{y}')
            self.assertEqual(read_png(os.path.join(self.target, 'Frame', thumb))[2], 3, f'{name}: its thumbnail')
        self.assertEqual(len({i[1] for i in items}), 24, 'names told apart')

    def test_lines_are_a_mark_on_see_through_ground(self):
        items = self.items('Line', 'LINE.DIC')
        self.assertEqual(len(items), 48)
        for number, item in enumerate(items):
            png = read_png(os.path.join(self.target, 'Line', item[2]))
            width, height = png[0], png[1]
            down = number >= 24
            self.assertEqual(item[2].startswith('linev-'), down)
            self.assertEqual(height > width, down, f'{item[2]}: runs {"down" if down else "across"}')
            opaque = sum(1 for y in range(height) for x in range(width) if alpha(png, x, y) == 255)
            self.assertGreater(opaque, max(width, height) // 4, f'{item[2]}: the mark')
            self.assertLess(opaque, width * height // 2, f'{item[2]}: the ground shows')
            edge = [(0, y) for y in range(height)] if down else [(x, 0) for x in range(width)]
            self.assertTrue(all(alpha(png, x, y) == 0 for x, y in edge), f'{item[2]}: the edge beside the mark is clear')

    def test_lines_repeat_and_frames_do_not(self):
        for library, file, flags in (('Line', 'LINE.DIC', '00000001'), ('Frame', 'FRAME.DIC', '00000000')):
            categories = [[f for f in fields if f] for fields in self.index(library, file)
                          if fields[:2] == ['', 'C']]
            self.assertEqual(len(categories), 2 if library == 'Line' else 1)
            for category in categories:
                self.assertEqual(category[2], flags, library)


if __name__ == '__main__':
    unittest.main()
