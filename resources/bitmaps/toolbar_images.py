#!/usr/bin/env python3
"""Draws the toolbar button images and writes them as 8-bit bitmaps with a
resource script naming them.

Every picture is drawn once on a 48-unit grid from a few shapes (sheets,
cards, arrows, a printer, a book ...) and rendered at 16x16 and 24x24, so the
two sizes keep one look, and at 32, 40, 48 and 64 for the command bar's
buttons at each screen resolution. Silver (0xC0C0C0) is the background: the toolbar
turns it into the button face, as it does with grey and white.

usage: toolbar_images.py <output folder>
writes <folder>/ToolbarImages.rc and <folder>/*.bmp
"""
import math
import struct
import sys
from pathlib import Path

PALETTE = [
    (192, 192, 192),  # 0 background (button face)
    (0, 0, 0),        # 1 outline
    (255, 255, 255),  # 2 paper (button highlight)
    (128, 128, 128),  # 3 shadow
    (200, 40, 40),    # 4 red
    (40, 90, 200),    # 5 blue
    (30, 140, 60),    # 6 green
    (235, 180, 40),   # 7 yellow
    (240, 150, 170),  # 8 pink
    (120, 70, 30),    # 9 brown
    (250, 240, 200),  # 10 cream
    (100, 190, 230),  # 11 sky
]
K, W, GREY, RED, BLUE, GREEN, YELLOW, PINK, BROWN, CREAM, SKY = range(1, 12)


class Canvas:
    """Shapes in 48-unit coordinates, sampled at the target size."""

    def __init__(self, size):
        self.size = size
        self.px = [[0] * size for _ in range(size)]
        self.scale = size / 48.0

    def _cells(self, x0, y0, x1, y1):
        s = self.scale
        c0, r0 = int(math.floor(x0 * s + 0.5)), int(math.floor(y0 * s + 0.5))
        c1, r1 = int(math.floor(x1 * s + 0.5)), int(math.floor(y1 * s + 0.5))
        return max(0, c0), max(0, r0), min(self.size, max(c1, c0 + 1)), min(self.size, max(r1, r0 + 1))

    def rect(self, x0, y0, x1, y1, fill, outline=K):
        c0, r0, c1, r1 = self._cells(x0, y0, x1, y1)
        for r in range(r0, r1):
            for c in range(c0, c1):
                edge = r in (r0, r1 - 1) or c in (c0, c1 - 1)
                self.px[r][c] = outline if (edge and outline) else fill

    def line(self, x0, y0, x1, y1, colour=K, width=1):
        s = self.scale
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * s * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = (x0 + (x1 - x0) * t) * s, (y0 + (y1 - y0) * t) * s
            for dx in range(width):
                for dy in range(width):
                    c, r = int(x) + dx - width // 2, int(y) + dy - width // 2
                    if 0 <= c < self.size and 0 <= r < self.size:
                        self.px[r][c] = colour

    def poly(self, points, fill, outline=K):
        s = self.scale
        pts = [(x * s, y * s) for x, y in points]
        for r in range(self.size):
            for c in range(self.size):
                x, y = c + 0.5, r + 0.5
                inside = False
                for i in range(len(pts)):
                    (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                    if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                        inside = not inside
                if inside:
                    self.px[r][c] = fill
        if outline:
            for i in range(len(points)):
                self.line(*points[i], *points[(i + 1) % len(points)], colour=outline)

    def disc(self, cx, cy, radius, fill, outline=K):
        s = self.scale
        for r in range(self.size):
            for c in range(self.size):
                d = math.hypot((c + 0.5) / s - cx, (r + 0.5) / s - cy)
                if d <= radius:
                    self.px[r][c] = outline if (outline and d > radius - 1.0 / s) else fill


# Shapes shared by the pictures.

def card(c, x=10, y=4, fill=W):
    c.rect(x, y, x + 28, y + 40, fill)


def text_lines(c, x0, y0, x1, rows, colour=GREY, step=6):
    for i in range(rows):
        c.line(x0, y0 + i * step, x1, y0 + i * step, colour, 1)


def arrow(c, direction, x, y, length, colour):
    """A thick arrow from (x, y) of the given length pointing left/right/up/down."""
    h = 7
    if direction == "right":
        c.rect(x, y - 3, x + length - h, y + 4, colour)
        c.poly([(x + length - h - 2, y - 9), (x + length, y), (x + length - h - 2, y + 9)], colour)
    elif direction == "left":
        c.rect(x - length + h, y - 3, x, y + 4, colour)
        c.poly([(x - length + h + 2, y - 9), (x - length, y), (x - length + h + 2, y + 9)], colour)
    elif direction == "up":
        c.rect(x - 3, y - length + h, x + 4, y, colour)
        c.poly([(x - 9, y - length + h + 2), (x, y - length), (x + 9, y - length + h + 2)], colour)
    else:
        c.rect(x - 3, y, x + 4, y + length - h, colour)
        c.poly([(x - 9, y + length - h - 2), (x, y + length), (x + 9, y + length - h - 2)], colour)


def book(c, colour=BLUE):
    c.rect(8, 6, 40, 42, colour)
    c.rect(12, 10, 36, 38, W)
    text_lines(c, 16, 16, 32, 4)


def printer(c):
    c.rect(14, 4, 34, 18, W)
    c.rect(6, 16, 42, 34, GREY)
    c.rect(14, 28, 34, 44, W)
    text_lines(c, 18, 34, 30, 2, K)
    c.rect(36, 20, 40, 24, GREEN, 0)


def disk(c):
    c.rect(6, 6, 42, 42, BLUE)
    c.rect(14, 6, 34, 18, W)
    c.rect(12, 26, 36, 42, CREAM)
    c.rect(28, 8, 32, 16, K, 0)


def magnifier(c):
    c.disc(20, 20, 12, SKY)
    c.line(29, 29, 42, 42, BROWN, 3)


def funnel(c, colour=YELLOW):
    c.poly([(6, 8), (42, 8), (28, 26), (28, 40), (20, 44), (20, 26)], colour)


def person(c, x=24, y=20, colour=BLUE):
    c.disc(x, y - 6, 6, PINK)
    c.poly([(x - 11, y + 20), (x - 9, y + 5), (x + 9, y + 5), (x + 11, y + 20)], colour)


# The pictures by resource name.

def p_address_book(c):
    book(c, BLUE)


def new_badge(c):
    """The yellow plus of things made new."""
    c.disc(36, 12, 9, YELLOW)
    c.line(36, 6, 36, 18, K)
    c.line(30, 12, 42, 12, K)


def p_new_card(c):
    card(c)
    new_badge(c)


def p_front_layout(c):
    card(c)
    c.rect(30, 8, 35, 13, RED)
    text_lines(c, 16, 16, 20, 3, K, 7)
    c.line(26, 18, 26, 38, K)


def p_back_layout(c):
    card(c)
    c.rect(14, 8, 34, 24, SKY)
    c.poly([(14, 24), (22, 14), (30, 24)], GREEN, 0)
    text_lines(c, 14, 30, 34, 2, K)


def p_sender(c):
    card(c)
    person(c, 24, 22, GREEN)
    text_lines(c, 14, 40, 34, 1, K)


def p_addressee(c):
    card(c)
    person(c, 24, 22, RED)
    text_lines(c, 14, 40, 34, 1, K)


def p_print_check(c):
    printer(c)
    c.line(26, 38, 30, 42, GREEN, 2)
    c.line(30, 42, 38, 32, GREEN, 2)


def p_save_card(c):
    disk(c)
    c.rect(16, 30, 24, 38, PINK, 0)


def p_save_book(c):
    disk(c)
    c.rect(16, 29, 32, 39, BLUE)


def p_background(c):
    c.rect(6, 6, 42, 42, SKY)
    c.poly([(6, 42), (18, 24), (28, 34), (34, 28), (42, 42)], GREEN)
    c.disc(34, 14, 5, YELLOW, 0)


def p_illustration(c):
    c.rect(6, 6, 42, 42, W)
    c.disc(22, 24, 12, PINK)
    c.line(30, 40, 42, 10, BROWN, 3)


def p_text(c):
    c.rect(6, 6, 42, 42, W)
    c.rect(14, 10, 34, 16, K, 0)
    c.rect(21, 10, 27, 38, K, 0)


def p_message(c):
    c.poly([(6, 8), (42, 8), (42, 32), (22, 32), (12, 42), (14, 32), (6, 32)], W)
    text_lines(c, 12, 16, 36, 2, K, 8)


def p_help(c):
    c.disc(24, 24, 19, YELLOW)
    c.line(17, 17, 20, 12, K, 2)
    c.line(20, 12, 29, 12, K, 2)
    c.line(29, 12, 31, 18, K, 2)
    c.line(31, 18, 24, 25, K, 2)
    c.line(24, 25, 24, 30, K, 2)
    c.rect(22, 34, 27, 39, K, 0)


def p_exit(c):
    c.rect(10, 4, 32, 44, BROWN)
    c.rect(26, 22, 29, 26, YELLOW, 0)
    arrow(c, "right", 22, 24, 24, RED)


def p_front_mode(c):
    card(c)
    c.rect(30, 8, 35, 13, RED)
    c.line(24, 16, 24, 38, K, 2)


def p_back_mode(c):
    card(c)
    c.disc(24, 22, 8, PINK)
    text_lines(c, 14, 34, 34, 2, K)


def p_mail_picture(c):
    c.rect(4, 12, 44, 40, W)
    c.poly([(4, 12), (24, 28), (44, 12)], CREAM)
    c.disc(36, 12, 7, SKY)


def p_import(c):
    book(c, GREEN)
    arrow(c, "down", 24, 2, 22, RED)


def p_switch_book(c):
    c.rect(4, 4, 26, 32, BLUE)
    c.rect(22, 16, 44, 44, GREEN)
    arrow(c, "right", 8, 40, 14, RED)


def p_backup(c):
    disk(c)
    arrow(c, "up", 38, 26, 22, GREEN)


def p_list_print(c):
    printer(c)
    text_lines(c, 18, 8, 30, 2, K, 5)


def p_undo(c):
    c.line(36, 36, 36, 22, BLUE, 3)
    c.line(36, 22, 28, 14, BLUE, 3)
    arrow(c, "left", 28, 14, 22, BLUE)


def p_sort(c):
    text_lines(c, 6, 10, 24, 4, K, 9)
    arrow(c, "down", 34, 6, 36, BLUE)


def p_filter(c):
    funnel(c)


def p_filter_off(c):
    funnel(c, GREY)
    c.line(8, 8, 40, 42, RED, 3)


def p_card_view(c):
    c.rect(4, 8, 44, 40, CREAM)
    person(c, 16, 22, BLUE)
    text_lines(c, 26, 16, 40, 3, K)


def p_list_mode_end(c):
    printer(c)
    c.line(8, 4, 40, 44, RED, 3)


def p_list_home(c):
    c.poly([(6, 24), (24, 6), (42, 24)], RED)
    c.rect(10, 24, 38, 44, CREAM)
    c.rect(20, 32, 28, 44, BROWN)


def p_list_office(c):
    c.rect(10, 4, 38, 44, GREY)
    for y in (10, 20, 30):
        c.rect(15, y, 21, y + 6, SKY, 0)
        c.rect(27, y, 33, y + 6, SKY, 0)


def p_list_contact(c):
    c.rect(12, 4, 36, 44, K)
    c.rect(15, 8, 33, 32, SKY, 0)
    c.disc(24, 38, 3, GREY, 0)


def p_list_user(c):
    person(c, 24, 20, GREEN)
    c.rect(30, 30, 44, 44, YELLOW)


def p_list_settings(c):
    c.disc(24, 24, 16, GREY)
    c.disc(24, 24, 6, W)
    for a in range(0, 360, 45):
        x, y = 24 + 18 * math.cos(math.radians(a)), 24 + 18 * math.sin(math.radians(a))
        c.rect(x - 3, y - 3, x + 3, y + 3, GREY, 0)


PICTURES = {
    "ADDRESS_BOOK": p_address_book,
    "NEW_CARD": p_new_card,
    "FRONT_LAYOUT": p_front_layout,
    "BACK_LAYOUT": p_back_layout,
    "SENDER": p_sender,
    "ADDRESSEE": p_addressee,
    "PRINT_CHECK": p_print_check,
    "SAVE_CARD": p_save_card,
    "SAVE_BOOK": p_save_book,
    "BACKGROUND": p_background,
    "ILLUSTRATION": p_illustration,
    "TEXT": p_text,
    "MESSAGE": p_message,
    "HELP": p_help,
    "EXIT": p_exit,
    "FRONT_MODE": p_front_mode,
    "BACK_MODE": p_back_mode,
    "MAIL_PICTURE": p_mail_picture,
    "IMPORT": p_import,
    "SWITCH_BOOK": p_switch_book,
    "BACKUP": p_backup,
    "LIST_PRINT": p_list_print,
    "UNDO": p_undo,
    "SORT": p_sort,
    "FILTER": p_filter,
    "FILTER_OFF": p_filter_off,
    "CARD_VIEW": p_card_view,
    "LIST_MODE_END": p_list_mode_end,
    "LIST_HOME": p_list_home,
    "LIST_OFFICE": p_list_office,
    "LIST_CONTACT": p_list_contact,
    "LIST_USER": p_list_user,
    "LIST_SETTINGS": p_list_settings,
}


def write_bmp(path, pixels, palette=PALETTE):
    height, width = len(pixels), len(pixels[0])
    row = (width + 3) & ~3
    image = bytearray()
    for r in reversed(range(height)):
        image += bytes(pixels[r]) + bytes(row - width)
    colours = bytearray()
    for red, green, blue in palette:
        colours += bytes((blue, green, red, 0))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(image), 2835, 2835, len(palette), len(palette))
    offset = 14 + len(header) + len(colours)
    path.write_bytes(b"BM" + struct.pack("<IHHI", offset + len(image), 0, 0, offset) + header + colours + image)


def p_blank(c):
    pass


def p_redo(c):
    c.line(12, 36, 12, 22, BLUE, 3)
    c.line(12, 22, 20, 14, BLUE, 3)
    arrow(c, "right", 20, 14, 22, BLUE)


def p_delete(c):
    c.line(10, 10, 38, 38, RED, 4)
    c.line(38, 10, 10, 38, RED, 4)


def p_fit_frame(c):
    c.rect(12, 12, 36, 36, W)
    arrow(c, "right", 2, 24, 12, BLUE)
    arrow(c, "left", 46, 24, 12, BLUE)


def p_standard_layout(c):
    card(c)
    c.rect(14, 10, 34, 18, SKY)
    c.rect(14, 24, 34, 32, SKY)
    arrow(c, "left", 44, 40, 14, GREEN)


def p_first_record(c):
    c.rect(8, 10, 12, 38, BLUE, 0)
    c.poly([(38, 10), (14, 24), (38, 38)], BLUE)


def p_previous_record(c):
    c.poly([(34, 10), (12, 24), (34, 38)], BLUE)


def p_next_record(c):
    c.poly([(14, 10), (36, 24), (14, 38)], BLUE)


def p_last_record(c):
    c.poly([(10, 10), (34, 24), (10, 38)], BLUE)
    c.rect(36, 10, 40, 38, BLUE, 0)


def p_new_record(c):
    c.rect(6, 14, 36, 40, W)
    text_lines(c, 10, 22, 30, 3, K)
    new_badge(c)


def p_insert_record(c):
    c.rect(14, 6, 42, 18, W)
    c.rect(14, 30, 42, 42, W)
    arrow(c, "right", 2, 24, 26, GREEN)


def p_search(c):
    magnifier(c)


def p_trimming(c):
    c.rect(8, 8, 40, 40, SKY)
    c.line(2, 14, 46, 14, K, 2)
    c.line(14, 2, 14, 46, K, 2)


def p_clear_colour(c):
    c.rect(4, 4, 44, 44, W)
    c.rect(4, 4, 24, 24, GREY, 0)
    c.rect(24, 24, 44, 44, GREY, 0)


def p_cut_out(c):
    c.rect(4, 10, 44, 38, SKY)
    c.disc(24, 24, 11, W)


def p_no_frame(c):
    c.rect(10, 4, 38, 44, W, GREY)


def p_select_all(c):
    c.rect(6, 6, 42, 42, W)
    c.rect(10, 10, 24, 22, SKY)
    c.rect(26, 26, 38, 38, SKY)
    c.line(6, 6, 42, 6, K, 2)


def p_number(c):
    c.rect(6, 10, 42, 38, W)
    c.line(14, 16, 14, 32, K, 3)
    c.line(22, 16, 30, 16, K, 2)
    c.line(30, 16, 22, 32, K, 2)
    c.line(22, 32, 34, 32, K, 2)


def p_postal_box(c):
    for x in (4, 14, 24, 34):
        c.rect(x, 14, x + 9, 30, W, RED)


def p_barcode(c):
    for i, x in enumerate(range(6, 42, 4)):
        c.rect(x, 12 if i % 2 else 18, x + 2, 36, K, 0)


def p_font_effect(c):
    c.rect(6, 6, 42, 42, W)
    c.poly([(10, 40), (24, 8), (38, 40)], RED)


def p_add_field(c):
    c.rect(6, 10, 36, 38, W)
    text_lines(c, 10, 18, 30, 3, K)
    c.rect(34, 4, 38, 20, GREEN, 0)
    c.rect(28, 10, 44, 14, GREEN, 0)


def p_map(c):
    c.rect(6, 8, 42, 40, CREAM)
    c.line(6, 28, 42, 18, BLUE, 2)
    c.line(20, 8, 26, 40, GREY, 2)
    c.disc(32, 18, 4, RED, 0)


def p_text_direction(c):
    c.rect(6, 6, 42, 42, W)
    text_lines(c, 12, 12, 24, 3, K, 6)
    arrow(c, "down", 34, 8, 30, BLUE)


def p_layer(c):
    c.rect(6, 6, 30, 30, SKY)
    c.rect(18, 18, 42, 42, PINK)


def p_photo(c):
    c.rect(4, 10, 44, 38, K)
    c.disc(24, 24, 9, SKY, 0)


def p_stamp(c):
    c.disc(24, 24, 17, W, RED)
    c.rect(20, 12, 28, 36, RED, 0)


def p_effect(c):
    c.disc(24, 24, 14, PINK)
    for a in range(0, 360, 60):
        x, y = 24 + 20 * math.cos(math.radians(a)), 24 + 20 * math.sin(math.radians(a))
        c.rect(x - 2, y - 2, x + 2, y + 2, YELLOW, 0)


def p_retouch(c):
    c.rect(4, 10, 34, 38, SKY)
    c.line(26, 40, 44, 8, BROWN, 3)


def p_frame_decor(c):
    c.rect(6, 6, 42, 42, YELLOW)
    c.rect(12, 12, 36, 36, W)


def p_change_field(c):
    c.rect(6, 10, 36, 38, W)
    text_lines(c, 10, 18, 30, 3, K)
    arrow(c, "right", 26, 38, 20, GREEN)


def p_format(c):
    c.rect(6, 6, 42, 42, W)
    c.rect(14, 10, 20, 38, K, 0)
    c.rect(14, 10, 32, 16, K, 0)
    c.rect(14, 22, 28, 27, K, 0)


# The setting screen's corner buttons, 7 wide and 15 high, drawn by pixel:
# only the middle seven columns of the square canvas show.
def pixel_art(rows):
    colours = {".": 0, "K": K, "W": W, "B": BLUE}

    def draw(c):
        top = (c.size - len(rows)) // 2
        left = (c.size - len(rows[0])) // 2
        for r, row in enumerate(rows):
            for x, ch in enumerate(row):
                c.px[top + r][left + x] = colours[ch]
    return draw


p_screen_wide = pixel_art(["KKKKKKK", "KBBBBBK", "KWWWWWK", "KWWWWWK", "KWWWWWK", "KWWWWWK", "KWWWWWK",
                           "KKKKKKK"])
p_screen_previous = pixel_art(["....K..", "...KK..", "..KBK..", ".KBBK..", "..KBK..", "...KK..", "....K.."])
p_screen_close = pixel_art(["K.....K", ".K...K.", "..K.K..", "...K...", "..K.K..", ".K...K.", "K.....K"])


# The common file dialogs' toolbar: folders, the views of the file list, search and stop.
def folder(c, colour=YELLOW):
    c.poly([(4, 14), (4, 40), (44, 40), (44, 16), (22, 16), (18, 10), (8, 10)], colour)


def p_folder_up(c):
    folder(c)
    arrow(c, "up", 24, 36, 20, GREEN)


# The sample trees' items: a category of categories closed and open, a
# category of pictures, and the recently used samples; the second of each
# pair is the selected item's.
def p_folder_closed(c):
    folder(c)


def p_folder_open(c):
    c.poly([(4, 10), (4, 40), (40, 40), (40, 16), (22, 16), (18, 10)], BROWN)
    c.poly([(4, 40), (12, 22), (46, 22), (40, 40)], YELLOW)


def picture_category(c, mat):
    c.rect(4, 8, 44, 40, mat)
    c.rect(9, 13, 39, 35, SKY, 0)
    c.poly([(9, 35), (19, 21), (26, 29), (31, 24), (39, 35)], GREEN, 0)
    c.disc(32, 18, 3, YELLOW, 0)


def p_pictures(c):
    picture_category(c, W)


def p_pictures_open(c):
    picture_category(c, PINK)


def recent_clock(c, face):
    c.disc(24, 24, 19, face)
    c.line(24, 24, 24, 12, K, 2)
    c.line(24, 24, 33, 29, RED, 2)


def p_recent(c):
    recent_clock(c, W)


def p_recent_open(c):
    recent_clock(c, SKY)


def p_home(c):
    c.poly([(6, 24), (24, 6), (42, 24)], RED)
    c.rect(12, 24, 36, 42, CREAM)
    c.rect(21, 30, 28, 42, BROWN)


def p_clip_folder(c):
    folder(c, SKY)
    c.line(30, 4, 30, 26, GREY, 2)
    c.line(36, 8, 36, 26, GREY, 2)
    c.line(30, 4, 36, 8, GREY, 2)


def p_new_folder(c):
    folder(c)
    new_badge(c)


def list_rows(c, x0, columns):
    for row in range(4):
        y = 10 + row * 8
        c.rect(x0, y, x0 + 5, y + 5, BLUE, 0)
        for start, end in columns:
            c.line(start, y + 2, end, y + 2, K, 1)


def p_view_list(c):
    c.rect(4, 4, 44, 44, W)
    list_rows(c, 8, [(16, 40)])


def p_view_details(c):
    c.rect(4, 4, 44, 44, W)
    list_rows(c, 8, [(16, 26), (30, 40)])


def p_view_docinfo(c):
    c.rect(4, 4, 44, 44, W)
    list_rows(c, 8, [(16, 24)])
    c.rect(28, 8, 40, 40, CREAM)
    text_lines(c, 30, 14, 38, 3, K, 6)


def p_view_viewer(c):
    c.rect(4, 4, 44, 44, W)
    list_rows(c, 8, [(16, 24)])
    c.rect(28, 8, 40, 40, SKY)
    c.disc(34, 30, 4, GREEN)


def p_tree(c):
    c.line(10, 8, 10, 38, K, 1)
    for y in (14, 26, 38):
        c.line(10, y, 18, y, K, 1)
        c.rect(18, y - 5, 32, y + 5, YELLOW)


def p_find(c):
    c.rect(4, 6, 30, 42, W)
    text_lines(c, 8, 12, 26, 4, GREY, 6)
    magnifier(c)


def p_menu(c):
    c.rect(6, 6, 42, 42, W)
    text_lines(c, 10, 12, 30, 4, K, 7)
    c.poly([(32, 30), (40, 30), (36, 36)], K, 0)


def p_stop(c):
    c.disc(24, 24, 18, RED)
    c.line(16, 16, 32, 32, W, 3)
    c.line(32, 16, 16, 32, W, 3)


# The picture browsers' view and sort buttons: the sort pictures pair an
# order's sign with the arrow of p_sort.
def p_sort_name(c):
    c.rect(4, 8, 22, 40, W)
    text_lines(c, 8, 14, 18, 3, K, 8)
    arrow(c, "down", 34, 6, 36, BLUE)


def p_sort_date(c):
    c.rect(4, 10, 26, 38, W)
    c.rect(4, 10, 26, 16, RED)
    for y in (20, 26, 32):
        for x in (8, 14, 20):
            c.rect(x, y, x + 3, y + 3, K, 0)
    arrow(c, "down", 36, 6, 36, BLUE)


def p_sort_kind(c):
    c.disc(11, 12, 5, RED)
    c.rect(6, 20, 16, 29, GREEN)
    c.poly([(11, 32), (5, 42), (17, 42)], YELLOW)
    arrow(c, "down", 34, 6, 36, BLUE)


def p_sort_size(c):
    c.rect(4, 32, 10, 40, SKY)
    c.rect(12, 24, 18, 40, SKY)
    c.rect(20, 14, 26, 40, SKY)
    arrow(c, "down", 36, 6, 36, BLUE)



# The frame arrangement window's buttons: frames lined up on a red line, sized
# alike, or stacked with the moved one in front or behind.

def p_align_left(c):
    c.line(6, 4, 6, 44, RED, 2)
    c.rect(7, 8, 30, 20, SKY)
    c.rect(7, 26, 40, 38, SKY)


def p_align_right(c):
    c.line(42, 4, 42, 44, RED, 2)
    c.rect(18, 8, 41, 20, SKY)
    c.rect(8, 26, 41, 38, SKY)


def p_align_centre(c):
    c.line(24, 4, 24, 44, RED, 2)
    c.rect(13, 8, 35, 20, SKY)
    c.rect(6, 26, 42, 38, SKY)


def p_align_top(c):
    c.line(4, 6, 44, 6, RED, 2)
    c.rect(8, 7, 20, 30, SKY)
    c.rect(26, 7, 38, 40, SKY)


def p_align_bottom(c):
    c.line(4, 42, 44, 42, RED, 2)
    c.rect(8, 18, 20, 41, SKY)
    c.rect(26, 8, 38, 41, SKY)


def p_align_middle(c):
    c.line(4, 24, 44, 24, RED, 2)
    c.rect(8, 13, 20, 35, SKY)
    c.rect(26, 6, 38, 42, SKY)


def p_same_width(c):
    c.rect(8, 6, 40, 18, SKY)
    c.rect(8, 24, 40, 42, SKY)
    c.line(8, 21, 40, 21, RED, 2)


def p_same_height(c):
    c.rect(6, 8, 18, 40, SKY)
    c.rect(24, 8, 42, 40, SKY)
    c.line(21, 8, 21, 40, RED, 2)


def p_same_size(c):
    c.rect(6, 6, 22, 22, SKY)
    c.rect(26, 26, 42, 42, SKY)
    c.line(22, 22, 26, 26, RED, 2)


def stacked(c, front):
    """Three frames one over another; the one moved (yellow) drawn last, in
    front, or first, behind the others."""
    boxes = [(4, 4, 28, 28), (12, 12, 36, 36), (20, 20, 44, 44)]
    for i, box in enumerate(boxes):
        moved = i == (2 if front else 0)
        c.rect(*box, YELLOW if moved else W)


def p_to_top(c):
    stacked(c, True)
    arrow(c, "up", 10, 44, 14, RED)


def p_to_bottom(c):
    stacked(c, False)
    arrow(c, "down", 10, 30, 14, RED)


def p_up_one(c):
    c.rect(4, 14, 28, 38, W)
    c.rect(18, 8, 42, 32, YELLOW)
    arrow(c, "up", 40, 46, 12, RED)


def p_down_one(c):
    c.rect(18, 8, 42, 32, YELLOW)
    c.rect(4, 14, 28, 38, W)
    arrow(c, "down", 40, 34, 12, RED)


def p_above_background(c):
    c.rect(2, 16, 46, 46, GREEN)
    c.rect(14, 4, 38, 28, YELLOW)


def p_below_background(c):
    c.rect(14, 4, 38, 28, YELLOW)
    c.rect(2, 16, 46, 46, GREEN)


# Image strips of the edit bar's tool boxes: resource id, cell size and the
# picture of each image index (the tool boxes name their buttons by index).
STRIPS = {
    345: (20, 19, [p_undo, p_redo, p_delete, p_fit_frame, p_standard_layout, p_switch_book, p_first_record,
                   p_previous_record, p_next_record, p_blank, p_blank, p_select_all]),
    351: (99, 19, [p_format, p_addressee, p_sender, p_blank]),
    363: (20, 19, [p_number, p_postal_box, p_barcode, p_illustration, p_font_effect, p_add_field, p_map,
                   p_text_direction, p_layer, p_photo, p_blank, p_stamp]),
    395: (20, 19, [p_blank, p_number, p_postal_box]),
    547: (80, 19, [p_frame_decor, p_illustration, p_map, p_frame_decor, p_change_field, p_blank, p_format,
                   p_blank]),
    396: (46, 19, [p_effect, p_retouch, p_blank]),
    # The edit bar's picture tools: one whole picture each.
    397: (67, 19, [p_effect]),
    399: (70, 19, [p_retouch]),
    205: (53, 19, [p_frame_decor]),
    204: (68, 19, [p_trimming]),
    227: (61, 19, [p_clear_colour]),
    203: (61, 19, [p_cut_out]),
    # The kind of the frame being edited: none, picture, text, sender,
    # addressee, personal message, other, stamp, barcode, inserted items.
    347: (66, 19, [p_no_frame]),
    348: (66, 19, [p_illustration]),
    349: (66, 19, [p_text]),
    354: (66, 19, [p_sender]),
    355: (66, 19, [p_addressee]),
    356: (66, 19, [p_message]),
    357: (66, 19, [p_layer]),
    367: (66, 19, [p_stamp]),
    368: (66, 19, [p_barcode]),
    369: (66, 19, [p_add_field]),
    370: (66, 19, [p_change_field]),
    # The address-book tool box (toolbar 135), in its buttons' order.
    672: (7, 15, [p_screen_wide, p_screen_previous, p_screen_close]),
    # The file dialogs' toolbar and its view palette, one picture each.
    32522: (24, 24, [p_folder_up]),
    32523: (24, 24, [p_home]),
    32590: (24, 24, [disk]),
    32533: (24, 24, [p_clip_folder]),
    32524: (24, 24, [p_new_folder]),
    32525: (24, 24, [p_view_list]),
    32526: (24, 24, [p_view_details]),
    32527: (24, 24, [p_view_docinfo]),
    32528: (24, 24, [p_view_viewer]),
    32529: (24, 24, [p_tree]),
    32530: (24, 24, [p_find]),
    32531: (24, 24, [p_menu]),
    32532: (24, 24, [p_stop]),
    194: (20, 19, [p_first_record, p_previous_record, p_next_record, p_last_record, p_new_record, p_insert_record,
                   p_delete, p_search, p_sort, p_filter, p_filter_off]),
    # The sample trees' item images (closed and open category, pictures,
    # recently used: each unselected and selected).
    623: (16, 16, [p_folder_closed, p_folder_open, p_pictures, p_pictures_open, p_recent, p_recent_open]),
    # The picture browsers' toolbar: list, details, and one picture per sort order.
    589: (19, 19, [p_view_list]),
    590: (19, 19, [p_view_details]),
    591: (19, 19, [p_sort_date]),
    592: (19, 19, [p_sort_name]),
    593: (19, 19, [p_sort_kind]),
    594: (19, 19, [p_sort_size]),
    # The frame arrangement window's buttons, by the bitmap ids its table names.
    3048: (20, 20, [p_same_width]),
    3049: (20, 20, [p_same_height]),
    3050: (20, 20, [p_same_size]),
    3051: (20, 20, [p_align_middle]),
    3052: (20, 20, [p_align_top]),
    3053: (20, 20, [p_align_right]),
    3054: (20, 20, [p_align_left]),
    3055: (20, 20, [p_align_centre]),
    3056: (20, 20, [p_align_bottom]),
    3057: (20, 20, [p_to_top]),
    3058: (20, 20, [p_to_bottom]),
    3059: (20, 20, [p_above_background]),
    3060: (20, 20, [p_up_one]),
    3061: (20, 20, [p_below_background]),
    3062: (20, 20, [p_down_one]),
}


def strip_pixels(cell_width, cell_height, pictures):
    """One row of cells; each picture is drawn square at the cell height and
    centred in its cell (a cell narrower than high keeps the middle)."""
    rows = [[0] * (cell_width * len(pictures)) for _ in range(cell_height)]
    for i, draw in enumerate(pictures):
        canvas = Canvas(cell_height)
        draw(canvas)
        offset = (cell_width - cell_height) // 2
        for r in range(cell_height):
            for c in range(cell_height):
                if 0 <= offset + c < cell_width:
                    rows[r][i * cell_width + offset + c] = canvas.px[r][c]
    return rows


# One colour each, tiled as a brush under the command bar's pictures.
BAR_BACKGROUNDS = {
    "TBBACKFACE": (236, 233, 226),
    "TBBACKHOT": (204, 226, 250),
    "TBBACKDOWN": (160, 196, 236),
    "TBBACKMODE": (240, 228, 196),
    "TBBACKMODEHOT": (252, 236, 180),
    "TBBACKMODEDOWN": (226, 202, 146),
}


# The filler: the bar's face with a rail along its middle and a stud on it.
FILLER_PALETTE = [(236, 233, 226), (150, 146, 138), (255, 255, 255)]


def filler_tile(height):
    rows = [[0] * 16 for _ in range(height)]
    middle = height // 2
    for x in range(16):
        rows[middle - 1][x] = 1
        rows[middle][x] = 2
    for y in range(middle - 3, middle + 2):
        for x in range(7, 9):
            rows[y][x] = 1
    return rows


# The pictures standing between the command bar's groups, as wide as the gap
# the toolbar leaves (two fifths of a button) and as high as a button: a
# groove with a stud; the one that closes the mode buttons in the modes' warm
# tone; the one before the card screens with the band's colours on top.
DIVIDER_PALETTE = [(192, 192, 192), (150, 146, 138), (255, 255, 255), (200, 150, 40), (236, 200, 110),
                   (170, 120, 30), (226, 202, 146)]
BAND_ROWS = [3, 4, 4, 5]


def divider(button, look):
    width = 2 * button // 5
    rows = [[0] * width for _ in range(button)]
    middle = width // 2
    groove, light, stud = (6, 2, 3) if look == "mode" else (1, 2, 1)
    for y in range(3, button - 3):
        rows[y][middle - 1] = groove
        rows[y][middle] = light
    centre = button // 2
    for y in range(centre - 3, centre + 3):
        for x in range(middle - 3, middle + 3):
            if abs(x - middle + 0.5) + abs(y - centre + 0.5) <= 3.5:
                rows[y][x] = stud
    if look == "band":
        for y, colour in enumerate(BAND_ROWS):
            rows[y] = [colour] * width
    return rows


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    lines = ["// Generated by resources/bitmaps/toolbar_images.py: the toolbar button images.",
             "// TB<size><name>: the same picture at each size."]
    for name, draw in PICTURES.items():
        for size in (16, 24, 32, 40, 48, 64):
            canvas = Canvas(size)
            draw(canvas)
            file = f"tb{size}_{name.lower()}.bmp"
            write_bmp(out / file, canvas.px)
            # Letters and digits only: the linker and the loader order names with
            # '_' differently once several scripts add bitmaps, and lookups miss.
            lines.append(f'TB{size}{name.replace("_", "")} BITMAP "{(out / file).resolve().as_posix()}"')
    lines.append("// The tool boxes' image strips, by the ids their tables use.")
    for ident, (width, height, pictures) in STRIPS.items():
        file = f"strip{ident}.bmp"
        write_bmp(out / file, strip_pixels(width, height, pictures))
        lines.append(f'{ident} BITMAP "{(out / file).resolve().as_posix()}"')
    lines.append("// The command bar's backgrounds under a button in each state: plain")
    lines.append("// buttons, and the mode buttons in a warmer tone of their own.")
    for name, colour in BAR_BACKGROUNDS.items():
        file = f"{name.lower()}.bmp"
        write_bmp(out / file, [[0] * 8 for _ in range(8)], [colour])
        lines.append(f'{name} BITMAP "{(out / file).resolve().as_posix()}"')
    lines.append("// The command bar's filler across its empty end, one tile per button height.")
    for side in (32, 40, 48, 64):
        file = f"tbfiller{side}.bmp"
        write_bmp(out / file, filler_tile(side + 8), FILLER_PALETTE)
        lines.append(f'TBFILLER{side} BITMAP "{(out / file).resolve().as_posix()}"')
    lines.append("// The command bar's dividers, one set per button height, and the band over")
    lines.append("// the card screens' buttons.")
    for side in (32, 40, 48, 64):
        for look, name in (("plain", "DIVIDER"), ("mode", "DIVMODE"), ("band", "DIVBAND")):
            file = f"tb{side}_{name.lower()}.bmp"
            write_bmp(out / file, divider(side + 8, look), DIVIDER_PALETTE)
            lines.append(f'TB{side}{name} BITMAP "{(out / file).resolve().as_posix()}"')
    file = "tbband.bmp"
    write_bmp(out / file, [[colour] * 8 for colour in BAND_ROWS], DIVIDER_PALETTE)
    lines.append(f'TBBAND BITMAP "{(out / file).resolve().as_posix()}"')
    (out / "ToolbarImages.rc").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
