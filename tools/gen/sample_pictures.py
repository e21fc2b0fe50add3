#!/usr/bin/env python3
"""Builds the illustration, background, photo-frame and letter-paper libraries.

    sample_pictures.py <pictures.txt> <openclipart svg folder> <cache folder> <output folder>

The chosen Openclipart drawings are rendered with rsvg-convert; gradations and
patterns are drawn here. The result is kept in the cache under a name made
from the inputs, so a build only copies it unless the list or this script
changed. Each library gets its folder with the pictures, their thumbnails and
its index (a parts library file, engines/parts/README.md) whose seventh field
names each picture's source. Thumbnails are plain 24-bit bitmaps: the sample
grids show them without decoding.
"""
import concurrent.futures
import fcntl
import hashlib
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

CLIPART_PACKAGE = "openclipart-svg 0.18+dfsg-19"
PICTURE_SIDE = 360          # an illustration's longer side, pixels
THUMB_SIDE = 96
BACK_SIZE = (236, 348)      # a postcard's proportions, portrait
BACK_THUMB = (64, 94)
LARGEST_SVG = 400 * 1024    # larger drawings take too long to render
ORIENT_ANY = 4
TILE_FLAG = 0x1             # a category whose pictures repeat as a pattern
FRAME_SIZE = (360, 270)     # a photo frame, laid over a landscape photo
FRAME_THUMB = (96, 72)
LINE_TILE = (96, 12)        # a letter-paper line, repeated along the line
LINE_THUMB = (96, 96)
DRAWN_KINDS = ("gradation", "pattern", "photoframe", "letterline", "letterline-vertical")


class SourceError(Exception):
    pass


def read_source(path):
    libraries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            kind = fields[0]
            if kind == "library" and len(fields) == 3:
                libraries.append({"folder": fields[1], "file": fields[2], "folders": []})
            elif kind == "folder" and len(fields) == 2 and libraries:
                libraries[-1]["folders"].append({"name": fields[1], "categories": []})
            elif kind in DRAWN_KINDS and len(fields) == 3 and libraries and libraries[-1]["folders"]:
                libraries[-1]["folders"][-1]["categories"].append({"kind": kind, "key": fields[1], "name": fields[2]})
            elif kind == "clipart" and len(fields) == 5 and libraries and libraries[-1]["folders"]:
                if not fields[3].isdigit() or int(fields[3]) <= 0:
                    raise SourceError(f"{path}:{number}: the count is a positive number")
                libraries[-1]["folders"][-1]["categories"].append(
                    {"kind": kind, "key": fields[1], "name": fields[2], "count": int(fields[3]), "svg": fields[4]})
            else:
                raise SourceError(f"{path}:{number}: not a line of the picture list")
    keys = [c["key"] for lib in libraries for fo in lib["folders"] for c in fo["categories"]]
    if len(keys) != len(set(keys)):
        raise SourceError(f"{path}: a category key is used twice")
    return libraries


# --- PNG writing and drawing -------------------------------------------------

def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b) for an RGB PNG, or (r, g, b, a) for one
    whose pixels may be see-through (photo frames and picture lines lie over
    what the frame shows)."""
    channels = len(pixel(0, 0))
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def write_bmp(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b); a 24-bit bitmap, rows from the bottom."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):
        start = len(rows)
        for x in range(width):
            r, g, b = pixel(x, y)
            rows.extend((b, g, r))
        rows.extend(bytes(stride - (len(rows) - start)))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows)


def read_png(path):
    """(width, height, pixel) of an 8-bit, non-interlaced grey, RGB or RGBA PNG
    (what rsvg-convert writes), laid over white."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SourceError(f"{path}: not a PNG")
    at, idat, width = 8, bytearray(), None
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
            if depth != 8 or channels is None or interlace:
                raise SourceError(f"{path}: a PNG of a kind not read here")
        elif tag == b"IDAT":
            idat += body
        at += 12 + length
    if width is None:
        raise SourceError(f"{path}: no PNG header")
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line_ = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line_[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line_[i] = (line_[i] + left) & 0xFF
            elif kind == 2:
                line_[i] = (line_[i] + up) & 0xFF
            elif kind == 3:
                line_[i] = (line_[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line_[i] = (line_[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line_)
        previous = line_

    def pixel(x, y):
        v = rows[y][x * channels:(x + 1) * channels]
        colour = (v[0],) * 3 if channels < 3 else tuple(v[:3])
        alpha = v[-1] if channels in (2, 4) else 255
        return tuple((c * alpha + 255 * (255 - alpha) + 127) // 255 for c in colour)
    return width, height, pixel


def png_to_bmp(png, bmp):
    width, height, pixel = read_png(png)
    write_bmp(bmp, width, height, pixel)
    os.remove(png)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


# Traditional colour pairs: (name, from, to).
GRADATION_COLOURS = [
    ("桜", "fde8ee", "f4a7b9"), ("若竹", "eaf6ec", "68be8d"), ("空", "eef6fc", "7fb2e5"),
    ("山吹", "fff7dc", "f8b500"), ("藤", "f3eefa", "a59aca"), ("紅", "fff0ee", "d7003a"),
    ("若草", "f4f9e6", "aacf53"), ("藍", "e9eef6", "165e83"), ("柿", "fff1e6", "ed6d3d"),
    ("銀鼠", "f7f7f7", "afafb0"),
]
GRADATION_SHAPES = [("縦", "v"), ("斜め", "d"), ("円", "r")]
PATTERN_COLOURS = [("紅", "d7003a", "fff4f4"), ("藍", "165e83", "f2f7fb"), ("緑", "3e8a4f", "f3faf4"),
                   ("金", "c89932", "fffaf0")]
PATTERN_SHAPES = [("水玉", "dots"), ("縞", "stripes"), ("市松", "checks"), ("格子", "grid"), ("波", "waves"),
                  ("紙吹雪", "confetti")]


def gradation_pixel(shape, a, b, width, height):
    def pixel(x, y):
        if shape == "v":
            t = y / (height - 1)
        elif shape == "d":
            t = (x / (width - 1) + y / (height - 1)) / 2
        else:
            dx, dy = x / width - 0.5, y / height - 0.5
            t = math.sqrt(dx * dx + dy * dy) / 0.7071
        return mix(a, b, t)
    return pixel


def pattern_pixel(shape, ink, paper, width, height):
    # Sizes are in the picture's own pixels, scaled with its width so that the
    # thumbnail shows the same pattern.
    unit = width / 12.0

    def pixel(x, y):
        u, v = x / unit, y / unit
        if shape == "dots":
            fx, fy = u % 1.0 - 0.5, v % 1.0 - 0.5
            on = fx * fx + fy * fy < 0.09
        elif shape == "stripes":
            on = (u + v) % 1.0 < 0.35
        elif shape == "checks":
            on = (int(u) + int(v)) % 2 == 0
        elif shape == "grid":
            on = u % 1.0 < 0.1 or v % 1.0 < 0.1
        elif shape == "waves":
            on = abs((v + 0.25 * math.sin(u * 2 * math.pi)) % 1.0 - 0.5) < 0.08
        else:  # confetti: a fixed scatter of squares
            cx, cy = int(u * 2), int(v * 2)
            h = (cx * 73856093 ^ cy * 19349663) & 0xFFFF
            on = h % 5 == 0 and (u * 2) % 1.0 < 0.5 and (v * 2) % 1.0 < 0.5
        return ink if on else paper
    return pixel


CLEAR = (255, 255, 255, 0)
FRAME_COLOURS = [("茶", "8b5a2b", "d9b38c"), ("紺", "1f3a68", "9fb4d8"), ("桃", "d0587e", "f6c6d4"),
                 ("緑", "3e8a4f", "b9dfc0")]
FRAME_SHAPES = [("額縁", "wood"), ("角丸", "round"), ("二重線", "double"), ("水玉", "dots"), ("波", "scallop"),
                ("フィルム", "film")]
LINE_COLOURS = [("紺", "1f3a68"), ("紅", "c9171e"), ("緑", "3e8a4f"), ("茶", "8b5a2b")]
LINE_SHAPES = [("点線", "dots"), ("波線", "wave"), ("二重線", "double"), ("破線", "dashes"), ("花", "flowers"),
               ("ハート", "hearts")]


def frame_pixel(shape, ink, light, width, height):
    """A photo frame: a border in ink and its light shade around a
    see-through middle, where the frame's photo shows."""
    band = height * 0.13

    def pixel(x, y):
        d = min(x, y, width - 1 - x, height - 1 - y)  # distance in from the edge
        if shape == "round":
            # The opening's corners rounded with the band's radius.
            r = band * 1.4
            cx = min(max(x, band + r), width - 1 - band - r)
            cy = min(max(y, band + r), height - 1 - band - r)
            outside = math.hypot(x - cx, y - cy) > r
            if not outside:
                return CLEAR
            return ink + (255,) if d < band * 0.35 else light + (255,)
        if shape == "double":
            if d < band * 0.25 or band * 0.55 <= d < band * 0.75:
                return ink + (255,)
            return light + (255,) if d < band * 0.55 else CLEAR
        if shape == "scallop":
            # Half circles along the opening's edge.
            wave = band * (0.75 + 0.25 * math.cos(2 * math.pi * (x + y) / (band * 1.2)))
            if d >= wave:
                return CLEAR
            return ink + (255,) if d < band * 0.3 else light + (255,)
        if d >= band:
            return CLEAR
        if shape == "wood":
            # Light from the top left: a mitred bevel, its grain in stripes.
            across = y == d or height - 1 - y == d  # on the top or bottom side
            lit = y == d or x == d
            grain = 0.12 * math.sin(((x if across else y) * 0.15 + d) * 1.7)
            base = mix(ink, light, 0.55 + grain) if lit else mix(ink, light, 0.2 + grain)
            return (ink if d < 2 or d > band - 3 else base) + (255,)
        if shape == "dots":
            step = band * 0.9
            along = x if (y == d or height - 1 - y == d) else y
            u = (along % step) / step - 0.5
            v = d / band - 0.5
            return (light if u * u + v * v < 0.08 else ink) + (255,)
        # film: a dark band with light sprocket holes
        step = band * 0.8
        along = x if (y == d or height - 1 - y == d) else y
        hole = 0.3 < d / band < 0.7 and (along % step) < step * 0.45
        return ((250, 250, 250) if hole else (30, 30, 30)) + (255,)
    return pixel


def line_pixel(shape, ink, width, height):
    """One tile of a picture line: the line's mark on see-through ground."""
    mid = (height - 1) / 2

    def pixel(x, y):
        u = x / width
        if shape == "dots":
            fx = (u * 8) % 1.0 - 0.5
            on = math.hypot(fx * width / 8, y - mid) < height * 0.22
        elif shape == "wave":
            on = abs(y - mid - height * 0.3 * math.sin(u * 4 * math.pi)) < 1.2
        elif shape == "double":
            on = abs(y - mid + height * 0.22) < 0.8 or abs(y - mid - height * 0.22) < 0.8
        elif shape == "dashes":
            on = abs(y - mid) < 1.0 and (u * 6) % 1.0 < 0.6
        elif shape == "flowers":
            cx = ((u * 4) % 1.0 - 0.5) * width / 4
            angle = math.atan2(y - mid, cx)
            r = math.hypot(cx, y - mid)
            on = r < height * (0.28 + 0.16 * math.cos(5 * angle)) or (abs(y - mid) < 0.6 and abs(cx) > height * 0.6)
        else:  # hearts
            cx = (((u * 4) % 1.0) - 0.5) * width / 4 / (height * 0.4)
            cy = -(y - mid) / (height * 0.4) + 0.2
            on = (cx * cx + cy * cy - 1) ** 3 - cx * cx * cy ** 3 <= 0
        return ink + (255,) if on else CLEAR
    return pixel


def turned(pixel):
    """The picture turned a quarter: a line that runs down a column of
    vertical writing (the frame lays a line picture as it is)."""
    return lambda x, y: pixel(y, x)


def on_ground(pixel, ground):
    """A see-through picture as it shows on a plain ground (its thumbnail)."""
    def flat(x, y):
        r, g, b, a = pixel(x, y)
        return mix(ground, (r, g, b), a / 255)
    return flat


def line_thumb_pixel(shape, ink, width, height):
    """Rows of the line across a sheet: how the letter paper looks."""
    tile = line_pixel(shape, ink, LINE_TILE[0] // 2, LINE_TILE[1] // 2)
    pitch = 16

    def pixel(x, y):
        row = (y - 6) % pitch
        if y < 6 or row >= LINE_TILE[1] // 2:
            return (255, 255, 255)
        r, g, b, a = tile(x % (LINE_TILE[0] // 2), row)
        return mix((255, 255, 255), (r, g, b), a / 255)
    return pixel


# --- Building ----------------------------------------------------------------

def render(svg, png, width, height, clear):
    # An illustration keeps the drawing's clear ground (PNG alpha), so that
    # a card's background shows around it; the card's printing lays it over
    # what lies below. A background tile covers the card and goes on white.
    ground = [] if clear else ["-b", "white"]
    result = subprocess.run(["rsvg-convert", "-a", *ground, "-w", str(width), "-h", str(height), "-o", png, svg],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    return result.returncode == 0 and os.path.getsize(png) > 0


def render_pair(job):
    svg, picture, thumb, size, thumb_size, clear = job
    try:
        # The thumbnail becomes a plain bitmap on white either way.
        return render(svg, picture, *size, clear) and render(svg, thumb, *thumb_size, False)
    except (OSError, subprocess.SubprocessError):
        return False


def line(depth, kind, name, data="", thumb="", orient=ORIENT_ANY, source=None, flags=0):
    fields = [kind, name, data, thumb, f"{flags:08x}", str(orient)]
    if source is not None:
        fields.append(source)
    for f in fields:
        if "\t" in f or "\n" in f or "\\" in f:
            raise SourceError(f"a field cannot hold a tab, line break or backslash: {f!r}")
    return "\t" * depth + "\t".join(fields) + "\n"


def build_clipart(category, svg_root, folder, pool):
    source_dir = os.path.join(svg_root, category["svg"])
    if not os.path.isdir(source_dir):
        raise SourceError(f"no Openclipart folder {category['svg']}")
    candidates = sorted(n for n in os.listdir(source_dir)
                        if n.endswith(".svg") and os.path.getsize(os.path.join(source_dir, n)) <= LARGEST_SVG)
    is_back = category["key"] == "tile"
    size, thumb_size = (BACK_SIZE, BACK_THUMB) if is_back else ((PICTURE_SIDE,) * 2, (THUMB_SIDE,) * 2)
    # Render in batches until the count is reached; drawings that fail are
    # skipped, and the kept ones are then numbered densely.
    kept = []
    start = 0
    while len(kept) < category["count"] and start < len(candidates):
        batch = candidates[start:start + category["count"] - len(kept) + 4]
        jobs = [(os.path.join(source_dir, name), os.path.join(folder, f"{category['key']}-t{start + i}.png"),
                 os.path.join(folder, f"{category['key']}-t{start + i}-s.png"), size, thumb_size, not is_back)
                for i, name in enumerate(batch)]
        start += len(batch)
        for name, job, ok in zip(batch, jobs, pool.map(render_pair, jobs)):
            if ok and len(kept) < category["count"]:
                kept.append((name, job))
            else:
                for f in job[1:3]:
                    if os.path.exists(f):
                        os.remove(f)
    items = []
    for index, (name, job) in enumerate(kept, 1):
        stem = f"{category['key']}-{index:03d}"
        os.replace(job[1], os.path.join(folder, stem + ".png"))
        png_to_bmp(job[2], os.path.join(folder, stem + "-s.bmp"))
        items.append((name, stem))
    if len(items) < category["count"]:
        raise SourceError(f"{category['svg']}: only {len(items)} drawings rendered, {category['count']} asked")
    return [(f"{category['name']} {index}", stem + ".png", stem + "-s.bmp",
             f"{CLIPART_PACKAGE}: {category['svg']}/{name} (public domain)") for index, (name, stem) in enumerate(items, 1)]


def build_drawn(category, folder):
    out = []
    source = "drawn by tools/gen/sample_pictures.py"
    if category["kind"] == "photoframe":
        for index, (name, shape, ink, light) in enumerate(
                ((f"{s[0]}（{c[0]}）", s[1], rgb(c[1]), rgb(c[2])) for s in FRAME_SHAPES for c in FRAME_COLOURS), 1):
            stem = f"{category['key']}-{index:03d}"
            write_png(os.path.join(folder, stem + ".png"), *FRAME_SIZE, frame_pixel(shape, ink, light, *FRAME_SIZE))
            write_png(os.path.join(folder, stem + "-s.png"), *FRAME_THUMB,
                      on_ground(frame_pixel(shape, ink, light, *FRAME_THUMB), (236, 242, 248)))
            out.append((name, stem + ".png", stem + "-s.png", source))
        return out
    if category["kind"] in ("letterline", "letterline-vertical"):
        down = category["kind"] == "letterline-vertical"
        tile = LINE_TILE[::-1] if down else LINE_TILE
        for index, (name, shape, ink) in enumerate(
                ((f"{s[0]}（{c[0]}）", s[1], rgb(c[1])) for s in LINE_SHAPES for c in LINE_COLOURS), 1):
            stem = f"{category['key']}-{index:03d}"
            picture = line_pixel(shape, ink, *LINE_TILE)
            thumb = line_thumb_pixel(shape, ink, *LINE_THUMB)
            write_png(os.path.join(folder, stem + ".png"), *tile, turned(picture) if down else picture)
            write_png(os.path.join(folder, stem + "-s.png"), *LINE_THUMB, turned(thumb) if down else thumb)
            out.append((name, stem + ".png", stem + "-s.png", source))
        return out
    if category["kind"] == "gradation":
        variants = [(f"{c[0]}（{s[0]}）", s[1], rgb(c[1]), rgb(c[2])) for c in GRADATION_COLOURS
                    for s in GRADATION_SHAPES]
        draw = gradation_pixel
    else:
        variants = [(f"{s[0]}（{c[0]}）", s[1], rgb(c[1]), rgb(c[2])) for s in PATTERN_SHAPES
                    for c in PATTERN_COLOURS]
        draw = pattern_pixel
    for index, (name, shape, a, b) in enumerate(variants, 1):
        stem = f"{category['key']}-{index:03d}"
        write_png(os.path.join(folder, stem + ".png"), *BACK_SIZE, draw(shape, a, b, *BACK_SIZE))
        write_bmp(os.path.join(folder, stem + "-s.bmp"), *BACK_THUMB, draw(shape, a, b, *BACK_THUMB))
        out.append((name, stem + ".png", stem + "-s.bmp", source))
    return out


def build(libraries, svg_root, target):
    os.makedirs(target)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for library in libraries:
            folder = os.path.join(target, library["folder"])
            os.makedirs(folder)
            text = ["#PORTACD-PARTS 1\n"]
            for fo in library["folders"]:
                text.append(line(0, "C", fo["name"]))
                for category in fo["categories"]:
                    # A background category of patterns and tiles repeats its
                    # pictures across the card (flag 1), a picture line along
                    # its line; gradations and photo frames (flag 0) are one
                    # picture over the card or frame.
                    repeated = category["kind"] in ("pattern", "letterline", "letterline-vertical") or (
                        category["kind"] == "clipart" and category["key"] == "tile")
                    text.append(line(1, "C", category["name"], flags=TILE_FLAG if repeated else 0))
                    items = (build_clipart(category, svg_root, folder, pool) if category["kind"] == "clipart"
                             else build_drawn(category, folder))
                    for name, data, thumb, source in items:
                        text.append(line(2, "I", name, data, thumb, ORIENT_ANY, source))
            with open(os.path.join(folder, library["file"]), "w", encoding="utf-8", newline="\n") as f:
                f.write("".join(text))


def inputs_hash(source_path):
    digest = hashlib.sha256()
    for path in (source_path, os.path.abspath(__file__)):
        with open(path, "rb") as f:
            digest.update(f.read())
    digest.update(CLIPART_PACKAGE.encode())
    return digest.hexdigest()[:16]


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    source_path, svg_root, cache, output = argv[1:]
    try:
        libraries = read_source(source_path)
        cached = os.path.join(cache, "sample-pictures-" + inputs_hash(source_path))
        if not os.path.isfile(os.path.join(cached, ".complete")):
            # Builds of other checkouts share the cache: one renders, the
            # others wait for it and copy its result.
            os.makedirs(cache, exist_ok=True)
            with open(cached + ".lock", "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                if not os.path.isfile(os.path.join(cached, ".complete")):
                    if shutil.which("rsvg-convert") is None:
                        raise SourceError("rsvg-convert is missing (run tools/setup)")
                    work = cached + ".work"
                    shutil.rmtree(work, ignore_errors=True)
                    build(libraries, svg_root, work)
                    shutil.rmtree(cached, ignore_errors=True)
                    os.replace(work, cached)
                    open(os.path.join(cached, ".complete"), "w").close()
        for library in libraries:
            target = os.path.join(output, library["folder"])
            shutil.rmtree(target, ignore_errors=True)
            shutil.copytree(os.path.join(cached, library["folder"]), target)
    except (SourceError, OSError) as e:
        print(f"sample_pictures: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
