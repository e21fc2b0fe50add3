#!/usr/bin/env python3
"""Draws the dialog controls' pictures and writes them with a resource script.

control_pictures.py OUTDIR          the program's pictures: the drag marker's
                                    frame (2016) and marker (2017), mask
                                    strips of 156 x 78, and its cursors 2006
                                    (over the marker) and 2007 (dragging)
control_pictures.py --test OUTDIR   the pictures the button tests load

Bitmaps are 8-bit with a colour table, so that the button greys can be
mapped to the system colours when they load.
"""
import os
import struct
import sys

BLACK, WHITE = (0, 0, 0), (255, 255, 255)
FACE, SHADOW, LIGHT = (192, 192, 192), (128, 128, 128), (223, 223, 223)
BLUE, RED, GREEN, NAVY = (0, 0, 255), (255, 0, 0), (0, 160, 0), (0, 0, 128)


def bmp(pixels):
    """pixels: rows top to bottom of (r, g, b); an 8-bit bottom-up BMP file."""
    height, width = len(pixels), len(pixels[0])
    colours = sorted({c for row in pixels for c in row})
    assert len(colours) <= 256
    index = {c: i for i, c in enumerate(colours)}
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    stride = (width + 3) & ~3
    bits = b"".join(bytes(index[c] for c in row) + b"\0" * (stride - width) for row in reversed(pixels))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits), 2835, 2835, len(colours), 0)
    offset = 14 + len(info) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + table + bits


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def fill(pixels, left, top, right, bottom, colour):
    for y in range(max(top, 0), min(bottom, len(pixels))):
        for x in range(max(left, 0), min(right, len(pixels[0]))):
            pixels[y][x] = colour


def mask_strip(image, shape):
    """The AND mask (black where shape is set) beside the image (black elsewhere)."""
    height, width = len(image), len(image[0])
    out = canvas(width * 2, height, WHITE)
    for y in range(height):
        for x in range(width):
            if shape(x, y):
                out[y][x] = BLACK
                out[y][width + x] = image[y][x]
            else:
                out[y][width + x] = BLACK
    return out


def cursor(shape, hotspot):
    """A 32 x 32 monochrome .cur file; shape(x, y) is 'b' black, 'w' white or None."""
    xor_rows, and_rows = [], []
    for y in range(31, -1, -1):
        xor_bits = and_bits = 0
        for x in range(32):
            kind = shape(x, y)
            bit = 1 << (31 - x)
            if kind is None:
                and_bits |= bit
            elif kind == "w":
                xor_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    info = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + palette + b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return header + entry + image


def hand(grabbing):
    """An outlined hand: open over the marker, closed while dragging."""
    def inside(x, y):
        palm = 8 <= x <= 22 and 14 <= y <= 26
        fingers = any(fx <= x <= fx + 2 and (18 if grabbing else 5) <= y <= 14 for fx in (8, 12, 16, 20))
        thumb = 4 <= x <= 8 and 16 <= y <= 20
        return palm or fingers or thumb

    def shape(x, y):
        if not inside(x, y):
            return None
        edge = not all(0 <= x + dx < 32 and 0 <= y + dy < 32 and inside(x + dx, y + dy)
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return "b" if edge else "w"

    return shape


def marker_frame():
    """2016: a cross-hair frame in the middle of the 78 x 78 square."""
    size = 78
    image = canvas(size, size, NAVY)
    shape = lambda x, y: (x in (38, 39) or y in (38, 39) or
                          (abs(x - 38.5) <= 30 and abs(y - 38.5) <= 30 and
                           (abs(x - 38.5) >= 29 or abs(y - 38.5) >= 29)))
    return mask_strip(image, shape)


def marker():
    """2017: the red dot that the user drags."""
    size = 78
    image = canvas(size, size, RED)
    fill(image, 35, 35, 43, 43, WHITE)
    return mask_strip(image, lambda x, y: (x - 38.5) ** 2 + (y - 38.5) ** 2 <= 12 ** 2)


def state_face(colour):
    """32 x 32 button face in the greys with a coloured square."""
    image = canvas(32, 32, FACE)
    fill(image, 6, 6, 26, 26, SHADOW)
    fill(image, 8, 8, 24, 24, colour)
    return image


def program_pictures():
    return [("BITMAP", 2016, "marker_frame.bmp", bmp(marker_frame())),
            ("BITMAP", 2017, "marker.bmp", bmp(marker())),
            ("CURSOR", 2006, "marker_over.cur", cursor(hand(False), (15, 15))),
            ("CURSOR", 2007, "marker_drag.cur", cursor(hand(True), (15, 15)))]


def test_pictures():
    pictures = [("BITMAP", 101, "normal.bmp", bmp(state_face(BLUE))),
                ("BITMAP", 102, "pressed.bmp", bmp(state_face(RED))),
                ("BITMAP", 103, "focused.bmp", bmp(state_face(GREEN))),
                ("BITMAP", 104, "disabled.bmp", bmp(state_face(SHADOW)))]
    strip = canvas(32, 32, BLUE)
    pictures.append(("BITMAP", 110, "strip64x32.bmp",
                     bmp(mask_strip(strip, lambda x, y: 4 <= x < 28 and 4 <= y < 28))))
    small = canvas(24, 24, GREEN)
    pictures.append(("BITMAP", 111, "strip48x24.bmp",
                     bmp(mask_strip(small, lambda x, y: 2 <= x < 22 and 2 <= y < 22))))
    glyph = canvas(24, 24, FACE)
    fill(glyph, 4, 4, 20, 20, SHADOW)
    fill(glyph, 8, 8, 16, 16, BLACK)
    pictures.append(("BITMAP", 130, "syscolor.bmp", bmp(glyph)))
    for n, colour in ((201, RED), (202, GREEN), (204, BLUE), (205, NAVY)):  # 203 left out on purpose
        pictures.append(("BITMAP", n, "frame%d.bmp" % n, bmp(canvas(16, 16, colour))))
    return pictures


def main():
    args = sys.argv[1:]
    test = args and args[0] == "--test"
    if test:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    out = args[0]
    os.makedirs(out, exist_ok=True)
    pictures = test_pictures() if test else program_pictures()
    lines = ["// Generated by tools/gen/control_pictures.py; do not edit."]
    for kind, number, name, data in pictures:
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        path = os.path.abspath(os.path.join(out, name)).replace("\\", "/")
        lines.append('%d %s "%s"' % (number, kind, path))
    script = "TestPictures.rc" if test else "ControlPictures.rc"
    with open(os.path.join(out, script), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
