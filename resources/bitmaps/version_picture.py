#!/usr/bin/env python3
"""Draws the version box's picture (bitmap 137): a New Year postcard with a
stamp box, a rising sun and a few lines of writing, on the dialog's face
colour, and writes it as a 24-bit bitmap with a resource script naming it.

usage: version_picture.py <output folder>
writes <folder>/VersionPicture.rc and <folder>/version_picture.bmp
"""
import sys
from pathlib import Path

from bmp24 import Canvas, write_picture_resource

SIZE = 48
FACE = (240, 240, 240)
CARD = (255, 252, 240)
SHADOW = (160, 160, 160)
EDGE = (90, 90, 90)
RED = (205, 40, 40)
INK = (50, 50, 50)


def draw():
    canvas = Canvas(SIZE, SIZE, FACE)
    px, rect, frame = canvas.px, canvas.rect, canvas.frame

    # The card, upright as a postcard (100 x 148), with its shadow.
    rect(13, 4, 45, 47, SHADOW)
    rect(10, 1, 42, 44, CARD)
    frame(10, 1, 42, 44, EDGE)
    # The stamp box at the top right.
    frame(32, 4, 39, 12, RED)
    # The rising sun, its lower edge on the horizon.
    cx, cy, r = 26, 26, 8
    for y in range(cy - r, cy + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                px[y][x] = RED
    rect(14, 27, 38, 28, INK)
    # Vertical lines of writing below.
    for x in (18, 23, 28, 33):
        rect(x, 31, x + 1, 41, INK)
    return px


def main():
    write_picture_resource(Path(sys.argv[1]), "version_picture.py", 137,
                           "version_picture.bmp", "VersionPicture.rc", draw())


if __name__ == "__main__":
    main()
