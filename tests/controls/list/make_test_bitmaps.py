#!/usr/bin/env python3
"""Writes the bitmap resources of the list-control tests: six 28 x 28
pictures (ids 401-406), each a coloured square with a white diagonal, and
the resource script that names them."""
import struct
import sys
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
colours = [(200, 60, 60), (60, 160, 60), (60, 90, 200), (220, 180, 40), (150, 70, 170), (40, 170, 170)]
size = 28
lines = ['#pragma code_page(65001)']
for n, (r, g, b) in enumerate(colours):
    row_bytes = (size * 3 + 3) & ~3
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            white = abs(x - (size - 1 - y)) <= 1
            row += bytes((255, 255, 255)) if white else bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        rows.append(bytes(row))
    pixels = b''.join(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    data = b'BM' + struct.pack('<IHHI', 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels
    name = f'test{401 + n}.bmp'
    (out / name).write_bytes(data)
    lines.append(f'{401 + n} BITMAP "{(out / name).as_posix()}"')
(out / 'ListTestBitmaps.rc').write_text('\n'.join(lines) + '\n', encoding='utf-8')
