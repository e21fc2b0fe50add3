#!/usr/bin/env python3
"""Draws the small animations of the setting screens' title rows.

    panel_animations.py <output folder>

Each file is a 24-bit Windows bitmap holding the frames side by side, each
as high as it is wide; the program's animated picture plays them in turn,
the first pixel's colour left see-through.
- "hgkcn05.tbl", the background screen: a small postcard whose background
  colours run across it.
- "hgkcn02.tbl", the address card's title strip: an address card on which
  a pen writes the lines of an address, one after another.
"""
import math
import os
import struct
import sys

SIDE = 27     # pixels of one frame
FRAMES = 12   # one round of the colours


def colour_at(t):
    """A soft colour of the round at t (0..1): pink, lavender, sky, mint."""
    stops = [(255, 170, 204), (204, 170, 255), (170, 210, 255), (170, 235, 200), (255, 170, 204)]
    t = (t % 1.0) * (len(stops) - 1)
    i = int(t)
    f = t - i
    a, b = stops[i], stops[i + 1]
    return tuple(round(a[c] + (b[c] - a[c]) * f) for c in range(3))


def frame_pixel(frame, x, y):
    """The colour of a pixel of a frame, rows from the top."""
    face = (240, 240, 240)
    # The card: 19 x 23 pixels, upright, with a dark edge.
    left, top, right, bottom = 4, 2, 22, 24
    if x < left or x > right or y < top or y > bottom:
        return face
    if x in (left, right) or y in (top, bottom):
        return (90, 90, 110)
    # Its background: a gradation running down the card, moving each frame.
    t = (y - top) / (bottom - top) * 0.5 + frame / FRAMES
    r, g, b = colour_at(t)
    # A little sun that rises and sets once a round.
    sx = left + 5 + (right - left - 10) * frame / (FRAMES - 1)
    sy = top + 10 + 5 * math.cos(2 * math.pi * frame / FRAMES)
    if (x - sx) ** 2 + (y - sy) ** 2 <= 6:
        return (250, 140, 40)
    return (r, g, b)


GUIDE_SIDE = 16    # pixels of one frame of the address card's animation
GUIDE_FRAMES = 10


def guide_pixel(frame, x, y):
    """The address card being written: lines grow as the pen moves on."""
    face = (240, 240, 240)
    left, top, right, bottom = 1, 2, 14, 13
    if x < left or x > right or y < top or y > bottom:
        return face
    if x in (left, right) or y in (top, bottom):
        return (70, 90, 140)
    # Three lines of writing; the pen has written `done` pixels of them.
    lines = [(5, 3, 12), (8, 3, 12), (11, 3, 9)]
    done = frame * 3
    for row, start, end in lines:
        length = end - start + 1
        if y == row and start <= x <= end and x - start < done:
            return (40, 40, 40)
        if y == row and start <= x <= end and x - start == done:
            return (200, 40, 40)  # the pen's tip
        done -= length
    return (255, 255, 250)


def bitmap(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + data


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    strip = bitmap(SIDE * FRAMES, SIDE, lambda x, y: frame_pixel(x // SIDE, x % SIDE, y))
    with open(os.path.join(folder, "hgkcn05.tbl"), "wb") as out:
        out.write(strip)
    guide = bitmap(GUIDE_SIDE * GUIDE_FRAMES, GUIDE_SIDE,
                   lambda x, y: guide_pixel(x // GUIDE_SIDE, x % GUIDE_SIDE, y))
    with open(os.path.join(folder, "hgkcn02.tbl"), "wb") as out:
        out.write(guide)


if __name__ == "__main__":
    main()
