"""Writes a picture drawn as rows of (r, g, b) as a 24-bit Windows bitmap
(bottom-up rows, each padded to four bytes), for the drawing scripts, with the
colours their pictures share."""
import struct

# The button greys that a picture label maps to the user's system colours.
FACE = (192, 192, 192)
SHADOW = (128, 128, 128)
# The address card as the pictures show it: its paper, edge, person and lines.
CARD = (255, 250, 235)
EDGE = (70, 90, 140)
PERSON = (200, 60, 60)
INK = (60, 60, 60)


def write_bmp24(path, px):
    height, width = len(px), len(px[0])
    stride = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(px):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    path.write_bytes(header + info + data)


def write_picture_resource(folder, script, resource_id, bmp_name, rc_name, px):
    """Writes one drawn picture into folder as bmp_name, with the resource
    script rc_name that names it as bitmap resource_id."""
    folder.mkdir(parents=True, exist_ok=True)
    write_bmp24(folder / bmp_name, px)
    (folder / rc_name).write_text(
        f"// Drawn by resources/bitmaps/{script}.\n"
        f'{resource_id} BITMAP "{bmp_name}"\n', encoding="utf-8")


class Canvas:
    """A picture of rows of (r, g, b) to draw filled and outlined boxes on."""

    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.px = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)
