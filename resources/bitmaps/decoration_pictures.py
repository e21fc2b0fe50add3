#!/usr/bin/env python3
"""Draws the pictures the decoration dialog shows for a variant with nothing
to set (no decoration, no background, no letter paper, no photo frame, no
cutout): a card with the frame's text or photo, and what the variant leaves
away drawn as a faint dotted ghost. Silver (0xC0C0C0) is the background and
black, grey and white stand for the button colours, which the dialog maps
them to. Written as 8-bit bitmaps with a resource script naming them.

usage: decoration_pictures.py <output folder>
writes <folder>/DecorationPictures.rc and <folder>/decoration_*.bmp
"""
import math
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 160, 120
FACE = (192, 192, 192)
PAPER = (255, 255, 255)
SHADOW = (128, 128, 128)
INK = (0, 0, 0)
SKY = (150, 200, 235)
SUN = (235, 120, 40)
HILL = (90, 160, 80)

# The card on the face: left, top, right, bottom; the frame inside it.
CARD = (40, 8, 120, 112)
FRAME = (52, 24, 108, 96)


class Picture:
    def __init__(self):
        self.px = [[FACE] * WIDTH for _ in range(HEIGHT)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(HEIGHT, y1)):
            for x in range(max(0, x0), min(WIDTH, x1)):
                self.px[y][x] = colour

    def dotted(self, x0, y0, x1, y1):
        """A dotted outline: what the variant leaves away."""
        for x in range(x0, x1, 3):
            self.px[y0][x] = self.px[y1 - 1][x] = SHADOW
        for y in range(y0, y1, 3):
            self.px[y][x0] = self.px[y][x1 - 1] = SHADOW

    def card(self):
        x0, y0, x1, y1 = CARD
        self.rect(x0 + 3, y0 + 3, x1 + 3, y1 + 3, SHADOW)
        self.rect(x0, y0, x1, y1, PAPER)
        for x in range(x0, x1):
            self.px[y0][x] = self.px[y1 - 1][x] = INK
        for y in range(y0, y1):
            self.px[y][x0] = self.px[y][x1 - 1] = INK

    def text(self, rows=6):
        x0, y0, x1, _ = FRAME
        for i in range(rows):
            y = y0 + 6 + i * 11
            self.rect(x0 + 4, y, x1 - 4 - (i % 3) * 8, y + 2, INK)

    def photo(self):
        x0, y0, x1, y1 = FRAME
        self.rect(x0, y0, x1, y1, SKY)
        cx, cy, r = x0 + 36, y0 + 22, 8
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = SUN
        for x in range(x0, x1):
            top = y0 + 48 - int(10 * (1 - ((x - x0 - 20) / 30.0) ** 2)) if abs(x - x0 - 20) < 30 else y0 + 48
            for y in range(max(top, y0), y1):
                self.px[y][x] = HILL


def no_decoration(p):
    p.card()
    p.text()
    x0, y0, x1, y1 = FRAME
    p.dotted(x0 - 6, y0 - 6, x1 + 6, y1 + 6)


def no_background(p):
    p.card()
    x0, y0, x1, y1 = FRAME
    for y in range(y0, y1, 6):  # the ghost of a fill: sparse diagonal dots
        for x in range(x0 + (y // 6) % 2 * 3, x1, 6):
            p.px[y][x] = SHADOW
    p.text()
    p.dotted(x0, y0, x1, y1)


def no_letter_paper(p):
    p.card()
    p.text()
    x0, y0, x1, _ = FRAME
    for i in range(6):
        y = y0 + 10 + i * 11
        for x in range(x0, x1, 3):
            p.px[y][x] = SHADOW


def no_photo_frame(p):
    p.card()
    p.photo()
    x0, y0, x1, y1 = FRAME
    p.dotted(x0 - 5, y0 - 5, x1 + 5, y1 + 5)


def no_cutout(p):
    p.card()
    p.photo()
    x0, y0, x1, y1 = FRAME
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - 4, (y1 - y0) / 2 - 4
    for i in range(0, 360, 6):  # the ghost of a cut: a dotted oval
        a = math.radians(i)
        p.px[int(cy + ry * math.sin(a))][int(cx + rx * math.cos(a))] = INK


PICTURES = [
    (2224, "decoration_none.bmp", no_decoration),
    (2229, "decoration_no_background.bmp", no_background),
    (2233, "decoration_no_letter_paper.bmp", no_letter_paper),
    (2236, "decoration_no_photo_frame.bmp", no_photo_frame),
    (2240, "decoration_no_cutout.bmp", no_cutout),
]


def write_bmp(path, px):
    """An 8-bit bitmap: the dialog maps the colours of its colour table."""
    palette = [FACE, PAPER, SHADOW, INK]
    for row in px:
        for colour in row:
            if colour not in palette:
                palette.append(colour)
    assert len(palette) <= 256
    index = {colour: i for i, colour in enumerate(palette)}
    stride = (WIDTH + 3) // 4 * 4
    rows = bytearray()
    for y in reversed(range(HEIGHT)):
        row = bytes(index[colour] for colour in px[y])
        rows += row + bytes(stride - len(row))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(rows), 2835, 2835, len(palette), 0)
    path.write_bytes(header + info + table + rows)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    lines = ["// Generated by resources/bitmaps/decoration_pictures.py.\n"]
    for number, name, draw in PICTURES:
        picture = Picture()
        draw(picture)
        write_bmp(folder / name, picture.px)
        lines.append(f'{number} BITMAP "{name}"\n')
    (folder / "DecorationPictures.rc").write_text("".join(lines), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
