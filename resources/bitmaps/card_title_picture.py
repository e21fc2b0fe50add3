#!/usr/bin/env python3
"""Draws the address card's title picture (bitmap 1000): a card of the
address book with a person and the lines of an address, standing on a
raised tile. The tile is drawn in the button greys (0xC0C0C0 face,
0x808080 shadow, 0xDFDFDF light, white highlight), which the title label
replaces by the user's system colours when it loads the picture.

usage: card_title_picture.py <output folder>
writes <folder>/CardTitlePicture.rc and <folder>/card_title_picture.bmp
"""
import sys
from pathlib import Path

from bmp24 import CARD, EDGE, FACE, INK, PERSON, SHADOW, Canvas, write_picture_resource

SIZE = 16
LIGHT = (223, 223, 223)
HIGHLIGHT = (255, 255, 255)


def draw():
    canvas = Canvas(SIZE, SIZE, FACE)
    rect = canvas.rect

    # The raised tile: light and highlight at the top left, shadow below.
    rect(0, 0, SIZE, 1, HIGHLIGHT)
    rect(0, 0, 1, SIZE, HIGHLIGHT)
    rect(1, 1, SIZE - 1, 2, LIGHT)
    rect(1, 1, 2, SIZE - 1, LIGHT)
    rect(0, SIZE - 1, SIZE, SIZE, SHADOW)
    rect(SIZE - 1, 0, SIZE, SIZE, SHADOW)
    # The card, landscape, with its edge.
    rect(2, 3, 14, 13, CARD)
    rect(2, 3, 14, 4, EDGE)
    rect(2, 12, 14, 13, EDGE)
    rect(2, 3, 3, 13, EDGE)
    rect(13, 3, 14, 13, EDGE)
    # A person at the left: head and shoulders.
    rect(5, 5, 7, 7, PERSON)
    rect(4, 8, 8, 11, PERSON)
    # The address's lines at the right.
    for y in (6, 8, 10):
        rect(9, y, 12, y + 1, INK)
    return canvas.px


def main():
    write_picture_resource(Path(sys.argv[1]), "card_title_picture.py", 1000,
                           "card_title_picture.bmp", "CardTitlePicture.rc", draw())


if __name__ == "__main__":
    main()
