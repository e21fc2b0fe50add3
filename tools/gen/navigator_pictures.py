#!/usr/bin/env python3
"""Draws the import navigator's two format pictures and writes them with a
resource script.

navigator_pictures.py OUTDIR   writes OUTDIR/NavigatorPictures.rc and its
                               bitmaps, 128 x 64 each, magenta where the
                               list's background shows through:
                               3117 an address-book page (a card with a
                               postal-code row and address lines),
                               3118 a plain document (a page with a
                               folded corner and lines of text)
"""
import os
import sys

from control_pictures import BLACK, WHITE, bmp, canvas, fill

KEY = (255, 0, 255)
GREY, RED, BLUE, PAPER = (128, 128, 128), (200, 40, 40), (40, 70, 160), (255, 252, 236)
WIDTH, HEIGHT = 128, 64


def frame(pixels, left, top, right, bottom, colour):
    fill(pixels, left, top, right, top + 1, colour)
    fill(pixels, left, bottom - 1, right, bottom, colour)
    fill(pixels, left, top, left + 1, bottom, colour)
    fill(pixels, right - 1, top, right, bottom, colour)


def address_book_page():
    pixels = canvas(WIDTH, HEIGHT, KEY)
    # Two cards, the back one offset: a book of records.
    fill(pixels, 46, 4, 94, 62, PAPER)
    frame(pixels, 46, 4, 94, 62, GREY)
    fill(pixels, 38, 2, 86, 60, WHITE)
    frame(pixels, 38, 2, 86, 60, BLACK)
    # Seven postal-code boxes along the top.
    for i in range(7):
        left = 44 + i * 6
        frame(pixels, left, 6, left + 5, 13, RED)
    # The address and the name, written down the card.
    for column, length in ((78, 40), (72, 30), (60, 44)):
        fill(pixels, column, 18, column + 3, 18 + length, BLUE if column == 60 else BLACK)
    return pixels


def plain_document():
    pixels = canvas(WIDTH, HEIGHT, KEY)
    fill(pixels, 44, 2, 84, 62, WHITE)
    frame(pixels, 44, 2, 84, 62, BLACK)
    # The folded corner.
    for y in range(10):
        fill(pixels, 84 - 10 + y, 2 + y, 84, 3 + y, KEY)
        pixels[2 + y][84 - 10 + y] = BLACK
    fill(pixels, 74, 11, 84, 12, BLACK)
    fill(pixels, 74, 2, 75, 12, BLACK)
    # Lines of text, separated by commas where the columns break.
    for row in range(8):
        top = 16 + row * 5
        fill(pixels, 49, top, 79, top + 2, GREY)
        for x in (57, 66):
            fill(pixels, x, top, x + 1, top + 3, BLACK)
    return pixels


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = ["// The import navigator's format pictures (tools/gen/navigator_pictures.py)."]
    for number, pixels in ((3117, address_book_page()), (3118, plain_document())):
        name = f"navigator_{number}.bmp"
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp(pixels))
        path = os.path.abspath(os.path.join(out, name)).replace("\\", "/")
        lines.append(f'{number} BITMAP "{path}"')
    with open(os.path.join(out, "NavigatorPictures.rc"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
