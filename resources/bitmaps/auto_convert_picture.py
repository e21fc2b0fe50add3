#!/usr/bin/env python3
"""Draws the automatic conversion's picture (bitmap 2544): two address-book
files of other programs, each with its own coloured heading, handed along an
arrow into a card of our address book (the person and the address lines of
the address card's title picture). The ground is the button face grey
0xC0C0C0, which the picture label replaces by the user's face colour.

usage: auto_convert_picture.py <output folder>
writes <folder>/AutoConvertPicture.rc and <folder>/auto_convert_picture.bmp
"""
import sys
from pathlib import Path

from bmp24 import CARD, EDGE, FACE, INK, PERSON, SHADOW, Canvas, write_picture_resource

SIZE = 32
PAPER = (255, 255, 255)
PAPER_EDGE = (90, 90, 90)
BLUE = (60, 110, 190)
GREEN = (50, 150, 80)
LINES = (150, 150, 150)
ARROW = (220, 120, 20)


def sheet(canvas, x0, y0, heading):
    """A file of another program: a sheet with a folded corner, its
    heading in the program's colour and a few lines of entries."""
    x1, y1 = x0 + 11, y0 + 14
    canvas.rect(x0 + 1, y0 + 1, x1 + 1, y1 + 1, SHADOW)
    canvas.rect(x0, y0, x1, y1, PAPER)
    canvas.frame(x0, y0, x1, y1, PAPER_EDGE)
    # The folded corner at the top right.
    for d in range(3):
        canvas.rect(x1 - 3 + d, y0, x1, y0 + d + 1, FACE if d < 2 else PAPER)
    canvas.px[y0 + 1][x1 - 3] = PAPER_EDGE
    canvas.px[y0 + 2][x1 - 2] = PAPER_EDGE
    canvas.px[y0 + 3][x1 - 1] = PAPER_EDGE
    canvas.rect(x0 + 2, y0 + 2, x1 - 4, y0 + 4, heading)
    for y in (y0 + 6, y0 + 8, y0 + 10):
        canvas.rect(x0 + 2, y, x1 - 2, y + 1, LINES)


def draw():
    canvas = Canvas(SIZE, SIZE, FACE)
    rect, px = canvas.rect, canvas.px

    # Two other programs' files, one behind the other, at the top left.
    sheet(canvas, 1, 1, BLUE)
    sheet(canvas, 4, 5, GREEN)
    # The arrow from the files, along and down into our book.
    rect(17, 10, 25, 12, ARROW)
    rect(23, 10, 25, 15, ARROW)
    for d in range(3):
        rect(21 + d, 15 + d, 27 - d, 16 + d, ARROW)
    # Our book at the bottom right: the address card with a person and
    # the address's lines.
    rect(17, 20, 32, 32, SHADOW)
    rect(16, 19, 31, 31, CARD)
    canvas.frame(16, 19, 31, 31, EDGE)
    rect(19, 22, 21, 24, PERSON)
    rect(18, 25, 22, 29, PERSON)
    for y in (22, 25, 28):
        rect(24, y, 29, y + 1, INK)
    return px


def main():
    write_picture_resource(Path(sys.argv[1]), "auto_convert_picture.py", 2544,
                           "auto_convert_picture.bmp", "AutoConvertPicture.rc", draw())


if __name__ == "__main__":
    main()
