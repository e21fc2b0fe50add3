#!/usr/bin/env python3
"""Draws the cutout masks as Windows metafiles.

    mask_pictures.py <output folder>

Each mask is a black shape on a white square: the picture of a frame keeps
what lies under the shape. The file names are those the cutout page lists
first, in its order; the shapes are drawn here from simple geometry, so the
build needs nothing else.
"""
import math
import os
import struct
import sys

SIDE = 1000          # logical units of the square
UNITS_PER_INCH = 250  # four inches: about 384 pixels when drawn at 96 dpi
STEPS = 180          # points of a curved outline


def polar(radius, steps=STEPS, cx=500, cy=500, scale=440):
    """An outline from a radius function of the angle (0 = up, clockwise)."""
    points = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        r = radius(a) * scale
        points.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return [points]


def regular(n, scale=440):
    return [[(500 + scale * math.sin(2 * math.pi * i / n), 500 - scale * math.cos(2 * math.pi * i / n)) for i in range(n)]]


def star(points, inner, scale=460, turn=0.0):
    out = []
    for i in range(points * 2):
        a = math.pi * i / points + turn
        r = scale if i % 2 == 0 else scale * inner
        out.append((500 + r * math.sin(a), 500 - r * math.cos(a)))
    return [out]


def ellipse(rx, ry, cx=500, cy=500, steps=STEPS, start=0.0, end=2 * math.pi):
    return [(cx + rx * math.sin(start + (end - start) * i / steps), cy - ry * math.cos(start + (end - start) * i / steps))
            for i in range(steps)]


def rounded_rect(left, top, right, bottom, radii):
    """radii: top-left, top-right, bottom-right, bottom-left (0: a sharp corner)."""
    corners = [(left, top, 1, 1, math.pi), (right, top, -1, 1, 1.5 * math.pi),
               (right, bottom, -1, -1, 0.0), (left, bottom, 1, -1, 0.5 * math.pi)]
    points = []
    for (x, y, sx, sy, start), r in zip(corners, radii):
        if r == 0:
            points.append((x, y))
            continue
        cx, cy = x + sx * r, y + sy * r
        for i in range(16):
            a = start + (math.pi / 2) * i / 15
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [points]


def union_radius(circles):
    """Radius function of the union of circles around the centre (cx, cy, r in 0-1 units)."""
    def radius(a):
        dx, dy = math.sin(a), -math.cos(a)
        best = 0.0
        for cx, cy, r in circles:
            b = dx * cx + dy * cy
            c = cx * cx + cy * cy - r * r
            d = b * b - c
            if d >= 0:
                best = max(best, b + math.sqrt(d))
        return best
    return radius


def heart():
    pts = []
    for i in range(STEPS):
        t = 2 * math.pi * i / STEPS
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((500 + x * 27, 470 - y * 27))
    return [pts]


def arc_outside(cx, cy, r, other):
    """The points of a circle that lie outside (other[3] False) or inside another circle, in one run."""
    ox, oy, orad, inside = other
    pts = [(cx + r * math.sin(2 * math.pi * i / STEPS), cy - r * math.cos(2 * math.pi * i / STEPS)) for i in range(STEPS)]
    keep = [((x - ox) ** 2 + (y - oy) ** 2 < orad ** 2) == inside for x, y in pts]
    start = next(i for i in range(STEPS) if keep[i] and not keep[i - 1])
    run = []
    for k in range(STEPS):
        i = (start + k) % STEPS
        if not keep[i]:
            break
        run.append(pts[i])
    return run


def crescent():
    # A full moon less a second, smaller disc: the outer edge, then the bite back.
    outer = arc_outside(500, 500, 440, (680, 400, 360, False))
    bite = arc_outside(680, 400, 360, (500, 500, 440, True))
    if math.dist(bite[0], outer[-1]) > math.dist(bite[-1], outer[-1]):
        bite.reverse()
    return [outer + bite]


def wavy_rect(amplitude, waves, jagged=False, torn=False):
    pts = []
    def edge(x0, y0, x1, y1, nx, ny, seed):
        n = waves * 8
        for i in range(n):
            t = i / n
            if jagged:
                off = amplitude if i % 2 else -amplitude
            elif torn:
                off = amplitude * math.sin(t * 37.0 + seed) * math.cos(t * 11.0 + seed * 3)
            else:
                off = amplitude * math.sin(2 * math.pi * waves * t)
            pts.append((x0 + (x1 - x0) * t + nx * off, y0 + (y1 - y0) * t + ny * off))
    m = 80
    edge(m, m, SIDE - m, m, 0, -1, 1)
    edge(SIDE - m, m, SIDE - m, SIDE - m, 1, 0, 2)
    edge(SIDE - m, SIDE - m, m, SIDE - m, 0, 1, 3)
    edge(m, SIDE - m, m, m, -1, 0, 4)
    return [pts]


def fan(upper=True, start=-0.4 * math.pi, end=0.4 * math.pi):
    """A fan spread upwards (or downwards) from a pivot near the bottom (top)."""
    cy = 860 if upper else 140
    sign = -1 if upper else 1
    rim = [(500 + 560 * math.sin(start + (end - start) * i / 90), cy + sign * 560 * math.cos(start + (end - start) * i / 90))
           for i in range(91)]
    hub = [(500 + 160 * math.sin(end - (end - start) * i / 30), cy + sign * 160 * math.cos(end - (end - start) * i / 30))
           for i in range(31)]
    return [rim + hub]


def leaf():
    pts = []
    for i in range(STEPS):
        t = 2 * math.pi * i / STEPS
        x = 300 * math.sin(t) * (1 - 0.2 * math.cos(t))
        y = -440 * math.cos(t)
        pts.append((500 + x, 500 + y))
    return [pts]


def fish():
    # The body's arc from its right end below round to its right end above,
    # then the tail.
    body = ellipse(300, 190, cx=420, cy=500, start=0.5 * math.pi + 0.4, end=2.5 * math.pi - 0.4)
    return [body + [(780, 470), (940, 300), (880, 500), (940, 700), (780, 530)]]


def dolphin():
    # Back from the beak over the fin to the tail, then the belly back.
    back = [(80, 560), (170, 520), (260, 440), (380, 380), (450, 250), (470, 170), (560, 330), (700, 360),
            (800, 330), (880, 230), (960, 200), (920, 330), (960, 460), (860, 430), (780, 470)]
    belly = [(680, 520), (560, 600), (520, 700), (470, 600), (360, 620), (240, 620), (150, 600), (90, 590)]
    return [back + belly]


def spade():
    # A heart turned over, on a stem.
    pts = []
    for i in range(STEPS):
        t = 2 * math.pi * i / STEPS
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((500 + x * 24, 430 + y * 24))
    return [pts, [(460, 600), (540, 600), (650, 940), (350, 940)]]


def clover():
    return polar(union_radius([(0.0, 0.45, 0.42), (0.45, -0.2, 0.42), (-0.45, -0.2, 0.42), (0.0, 0.0, 0.3)]),
                 scale=500) + [[(470, 560), (530, 560), (600, 960), (540, 960)]]


def frame_ring():
    outer = [(60, 60), (940, 60), (940, 940), (60, 940)]
    inner = [(220, 220), (220, 780), (780, 780), (780, 220)]
    return [outer, inner]


def cross():
    bars = []
    for turn in (math.pi / 4, -math.pi / 4):
        c, s = math.cos(turn), math.sin(turn)
        bars.append([(500 + x * c - y * s, 500 + x * s + y * c) for x, y in ((-480, -110), (480, -110), (480, 110), (-480, 110))])
    return bars


MASKS = [
    ("yabure.wmf", lambda: wavy_rect(30, 6, torn=True)),
    ("nami.wmf", lambda: wavy_rect(45, 5)),
    ("flag.wmf", lambda: [[(80 + x, 200 + 60 * math.sin(2 * math.pi * x / 840)) for x in range(0, 841, 20)] +
                          [(920 - x, 800 + 60 * math.sin(2 * math.pi * (840 - x) / 840)) for x in range(0, 841, 20)]]),
    ("slant.wmf", lambda: [[(260, 120), (940, 120), (740, 880), (60, 880)]]),
    ("giza.wmf", lambda: wavy_rect(35, 8, jagged=True)),
    ("igaiga.wmf", lambda: star(40, 0.86)),
    ("bakuha.wmf", lambda: [[(500 + r * 470 * math.sin(2 * math.pi * i / 24), 500 - r * 470 * math.cos(2 * math.pi * i / 24))
                             for i, r in enumerate([1.0, .55, .8, .5, .95, .6, .75, .45, 1.0, .6, .85, .5,
                                                    .9, .55, .7, .5, 1.0, .6, .8, .45, .95, .55, .75, .5])]]),
    ("sankak.wmf", lambda: [[(500, 70), (950, 900), (50, 900)]]),
    ("gyakus.wmf", lambda: [[(50, 100), (950, 100), (500, 930)]]),
    ("hana.wmf", lambda: polar(lambda a: 0.55 + 0.45 * abs(math.cos(2.5 * a)))),
    ("heart.wmf", heart),
    ("tuki.wmf", crescent),
    ("kumo.wmf", lambda: polar(union_radius([(-0.45, 0.05, 0.38), (0.0, -0.3, 0.45), (0.45, 0.0, 0.4),
                                             (0.15, 0.3, 0.4), (-0.25, 0.3, 0.38)]), scale=520)),
    ("hisiga.wmf", lambda: [[(500, 40), (900, 500), (500, 960), (100, 500)]]),
    ("hosi.wmf", lambda: star(5, 0.42)),
    ("hosi2.wmf", lambda: star(6, 0.55)),
    ("maru.wmf", lambda: [ellipse(460, 460)]),
    ("ovalt.wmf", lambda: [ellipse(320, 460)]),
    ("ovaly.wmf", lambda: [ellipse(460, 320)]),
    ("circlel.wmf", lambda: rounded_rect(40, 230, 960, 770, [270, 270, 270, 270])),
    ("fan.wmf", lambda: fan(True)),
    ("dolphin.wmf", dolphin),
    ("sakana.wmf", fish),
    ("batu.wmf", cross),
    ("roundp.wmf", lambda: rounded_rect(60, 60, 940, 940, [220, 0, 220, 0])),
    ("kadoma.wmf", lambda: rounded_rect(60, 60, 940, 940, [140, 140, 140, 140])),
    ("sikaku.wmf", lambda: [[(60, 60), (940, 60), (940, 940), (60, 940)]]),
    ("gokaku.wmf", lambda: regular(5, scale=470)),
    ("rokaku.wmf", lambda: regular(6, scale=470)),
    ("nakaku.wmf", lambda: regular(7, scale=470)),
    ("photocut1.wmf", lambda: fan(True, -0.3 * math.pi, 0.3 * math.pi)),
    ("photocut2.wmf", lambda: fan(False, -0.3 * math.pi, 0.3 * math.pi)),
    ("hana2.wmf", lambda: polar(lambda a: 0.6 + 0.4 * abs(math.cos(4 * a)))),
    ("hana3.wmf", lambda: polar(union_radius([(0.62 * math.sin(k * math.pi / 3), -0.62 * math.cos(k * math.pi / 3), 0.38)
                                              for k in range(6)] + [(0, 0, 0.5)]), scale=470)),
    ("kumo2.wmf", lambda: polar(lambda a: 0.82 + 0.18 * abs(math.sin(4 * a)))),
    ("uni.wmf", lambda: star(24, 0.7)),
    ("frame.wmf", frame_ring),
    ("leaf.wmf", leaf),
    ("clover.wmf", clover),
    ("spade.wmf", spade),
]


def record(function, words):
    return struct.pack("<IH", 3 + len(words), function) + struct.pack(f"<{len(words)}H", *[w & 0xFFFF for w in words])


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def metafile(polygons, holes=False):
    body = b""
    body += record(0x0103, [8])                   # SETMAPMODE: MM_ANISOTROPIC
    body += record(0x020B, [0, 0])                # SETWINDOWORG y, x
    body += record(0x020C, [SIDE, SIDE])          # SETWINDOWEXT y, x
    body += record(0x02FA, [5, 0, 0, 0, 0])       # CREATEPENINDIRECT: PS_NULL
    body += record(0x012D, [0])                   # SELECTOBJECT pen
    body += record(0x02FC, [0, 0xFFFF, 0x00FF, 0])  # CREATEBRUSHINDIRECT: white
    body += record(0x012D, [1])
    body += record(0x0324, [4, 0, 0, SIDE, 0, SIDE, SIDE, 0, SIDE])  # the white square
    body += record(0x01F0, [1])                   # DELETEOBJECT the white brush
    body += record(0x02FC, [0, 0, 0, 0])          # CREATEBRUSHINDIRECT: black
    body += record(0x012D, [1])
    points = [[(int(round(min(max(x, 0), SIDE))), int(round(min(max(y, 0), SIDE)))) for x, y in p] for p in polygons]
    if holes:
        body += record(0x0106, [1])               # SETPOLYFILLMODE: ALTERNATE, the inner outline cut out
    else:
        # WINDING with every outline turning the same way: overlapping parts stay filled.
        body += record(0x0106, [2])
        points = [p if signed_area(p) > 0 else p[::-1] for p in points]
    if len(points) == 1:
        body += record(0x0324, [len(points[0])] + [c for xy in points[0] for c in xy])
    else:
        body += record(0x0538, [len(points)] + [len(p) for p in points] + [c for p in points for xy in p for c in xy])
    body += record(0x0000, [])                    # EOF
    max_record = max_record_words(body)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 2, max_record, 0)
    key = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, SIDE, SIDE, UNITS_PER_INCH, 0)
    check = 0
    for (w,) in struct.iter_unpack("<H", key[:20]):
        check ^= w
    return key + struct.pack("<H", check) + header + body


def max_record_words(body):
    largest, at = 0, 0
    while at < len(body):
        (size,) = struct.unpack_from("<I", body, at)
        largest = max(largest, size)
        at += size * 2
    return largest


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    os.makedirs(argv[1], exist_ok=True)
    for name, draw in MASKS:
        data = metafile(draw(), holes=name == "frame.wmf")
        path = os.path.join(argv[1], name)
        if not os.path.exists(path) or open(path, "rb").read() != data:
            with open(path, "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main(sys.argv)
