#!/usr/bin/env python3
"""The spooler test: three records printed through the card print loop to
the PDF printer of tools/print-spooler, and the PDF checked with poppler's
tools: three pages, the postcard's size (100 x 148 mm), each record's
addressee name on its page (pdftotext), and the seven postal-code digits
inside Japan Post's boxes to 0.3 mm (pdftoppm at 300 dpi). Leaves the PDF
and its first page as PNG in the artifacts folder."""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

MM_PER_INCH = 25.4
DPI = 300
TOLERANCE_MM = 0.3

# Japan Post's addressee boxes on a 100 x 148 mm card: 5.7 x 8.0 mm, the top
# at 12.0 mm; the first three on a 7.0 mm pitch from 44.3 mm, the last four
# on a 6.8 mm pitch from 65.9 mm.
BOX_TOP, BOX_HEIGHT, BOX_WIDTH = 12.0, 8.0, 5.7
BOX_LEFTS = [44.3, 51.3, 58.3, 65.9, 72.7, 79.5, 86.3]

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        print("FAIL: " + message)
    return ok


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P5", "not a grey PGM"
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height]
    return width, height, pixels


def px(mm):
    return int(round(mm * DPI / MM_PER_INCH))


def ink_box(width, pixels, left, top, right, bottom):
    """The bounding box (pixels) of dark pixels inside the window, or None."""
    found = None
    for y in range(top, bottom):
        row = pixels[y * width + left:y * width + right]
        xs = [i for i, v in enumerate(row) if v < 128]
        if xs:
            x0, x1 = left + xs[0], left + xs[-1]
            if found is None:
                found = [x0, y, x1, y]
            else:
                found = [min(found[0], x0), found[1], max(found[2], x1), y]
    return found


# The band of the page that holds the boxes, 3 mm around them: only it is
# rasterised.
BAND_LEFT, BAND_TOP = BOX_LEFTS[0] - 3, BOX_TOP - 3
BAND_RIGHT, BAND_BOTTOM = BOX_LEFTS[-1] + BOX_WIDTH + 3, BOX_TOP + BOX_HEIGHT + 3


def rasterise_bands(pdf, pages, folder):
    """The band of each page as a PGM file, first page first."""
    stem = os.path.join(folder, "band")
    run(["pdftoppm", "-gray", "-r", str(DPI), "-f", "1", "-l", str(pages),
         "-x", str(px(BAND_LEFT)), "-y", str(px(BAND_TOP)), "-W", str(px(BAND_RIGHT) - px(BAND_LEFT)),
         "-H", str(px(BAND_BOTTOM) - px(BAND_TOP)), pdf, stem])
    return sorted(glob.glob(stem + "-*.pgm"))


def check_digits(page_no, pgm, postal):
    width, height, pixels = read_pgm(pgm)
    # Each box is searched in its share of the band: from half-way to the
    # box on its left to half-way to the box on its right, 3 mm above and
    # below, so that a digit drawn off its box is still found and measured.
    x0, y0 = px(BAND_LEFT), px(BAND_TOP)
    for i, left in enumerate(BOX_LEFTS):
        right = left + BOX_WIDTH
        w_left = (BOX_LEFTS[i - 1] + BOX_WIDTH + left) / 2 if i else BAND_LEFT
        w_right = (right + BOX_LEFTS[i + 1]) / 2 if i + 1 < len(BOX_LEFTS) else BAND_RIGHT
        ink = ink_box(width, pixels, px(w_left) - x0, 0, min(px(w_right) - x0, width), height)
        if not check(ink is not None, f"page {page_no}: no digit in box {i + 1} ({postal[i]})"):
            continue
        mm = [(v + o) * MM_PER_INCH / DPI for v, o in zip(ink, (x0, y0, x0, y0))]
        inside = (mm[0] >= left - TOLERANCE_MM and mm[2] + MM_PER_INCH / DPI <= right + TOLERANCE_MM and
                  mm[1] >= BOX_TOP - TOLERANCE_MM and mm[3] + MM_PER_INCH / DPI <= BOX_TOP + BOX_HEIGHT + TOLERANCE_MM)
        check(inside, f"page {page_no}: digit {i + 1} ({postal[i]}) ink {mm[0]:.2f}-{mm[2]:.2f} x "
                      f"{mm[1]:.2f}-{mm[3]:.2f} mm is outside its box {left:.1f}-{right:.1f} x "
                      f"{BOX_TOP:.1f}-{BOX_TOP + BOX_HEIGHT:.1f} mm")
        # Digits are centred across their boxes: a box's worth of slack
        # would hide a card shifted by a millimetre.
        centre = (mm[0] + mm[2] + MM_PER_INCH / DPI) / 2
        check(abs(centre - (left + right) / 2) <= TOLERANCE_MM,
              f"page {page_no}: digit {i + 1} ({postal[i]}) is centred at {centre:.2f} mm, its box at "
              f"{(left + right) / 2:.2f} mm")


def wait_for_pdf(folder, title, seconds=60):
    """The finished PDF of the job (cups-pdf names it after the job's title
    and id), or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = glob.glob(os.path.join(folder, f"{title}*.pdf"))
        if found and os.path.getsize(found[0]) > 0:
            size = os.path.getsize(found[0])
            time.sleep(0.2)
            if os.path.getsize(found[0]) == size:
                return found[0]
        time.sleep(0.1)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--spooler", help="tools/print-spooler, when ctest's set-up has not run it")
    parser.add_argument("--run", nargs="+", required=True, help="the emulator and the print program")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--pdf-out", default=os.environ.get("PORTACD_PDF_OUT", "/var/spool/portacd-pdf"))
    args = parser.parse_args()

    started = time.monotonic()
    if args.spooler:
        run([args.spooler])
    title = f"portacd-spooler-{os.getpid()}-{int(time.time())}"
    printed = run(args.run + [title]).stdout.decode("utf-8").splitlines()
    records = [line.split("\t") for line in printed if "\t" in line]
    check(len(records) == 3 and "printed 3" in printed, f"the print loop said {printed!r}")

    pdf = wait_for_pdf(args.pdf_out, title)
    if not check(pdf is not None, f"no PDF for job {title} in {args.pdf_out}"):
        return 1
    printed_at = time.monotonic()

    os.makedirs(args.artifacts, exist_ok=True)
    kept = os.path.join(args.artifacts, "spooler.pdf")
    shutil.copyfile(pdf, kept)
    os.remove(pdf)
    run(["pdftoppm", "-png", "-r", "150", "-f", "1", "-l", "1", "-singlefile", kept,
         os.path.join(args.artifacts, "spooler-page1")])

    info = run(["pdfinfo", kept]).stdout.decode()
    pages = int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))
    check(pages == 3, f"{pages} pages, not 3")
    size_line = next(l for l in info.splitlines() if l.startswith("Page size:"))
    w, h = float(size_line.split()[2]), float(size_line.split()[4])
    check(abs(w - 100 / MM_PER_INCH * 72) < 1 and abs(h - 148 / MM_PER_INCH * 72) < 1,
          f"page size {w} x {h} pt is not 100 x 148 mm")

    # pdftotext ends each page with a form feed.
    texts = run(["pdftotext", kept, "-"]).stdout.decode("utf-8").split("\f")
    with tempfile.TemporaryDirectory() as tmp:
        bands = rasterise_bands(kept, pages, tmp)
        for n, (postal, name) in enumerate(records[:pages], 1):
            flat = "".join(texts[n - 1].split())
            wanted = "".join(name.split())
            check(wanted in flat, f"page {n}: {name} not found in the page's text {flat!r}")
            for other_postal, other in records:
                if other != name:
                    check("".join(other.split()) not in flat, f"page {n}: {other} is on the wrong page")
            check_digits(n, bands[n - 1], postal)

    print(f"spooler test: printed and spooled in {printed_at - started:.2f} s, checked in "
          f"{time.monotonic() - printed_at:.2f} s; PDF and first page in {args.artifacts}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
