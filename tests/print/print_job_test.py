#!/usr/bin/env python3
"""The print command's job on the PDF printer: the program's front card with
its addressee side filled from each record. Checks, on the PDFs:
- five selected records give five pages in list order, each with its own
  addressee's name and no other and its postal code in Japan Post's boxes;
  each is marked printed and has its send record afterwards;
- a filter that skips a mourning record gives four pages, names the record
  it skipped, and that name is on no page; the skipped record stays unmarked;
- front and back of three records in one two-sided job give six pages, each
  addressee's front followed by the message side, which carries the message
  and no addressee, though the device modes asked for three collated copies
  (the driver's merged modes hold one copy, no collation); both sides are
  marked printed;
- a card on a user paper of 110 x 220 mm, saved and loaded, prints on pages
  of that size (the PDF's page size, +-0.5 mm);
- a book of three on an A4 sheet of 2 x 5 labels, from the second label:
  the program's addressee frames lie on the label, and each label holds its
  own record's postal code (in the boxes' band), address and name and nobody
  else's; the first label, the rest of the sheet, the margins and the gaps
  between the columns stay clean;
- the card's customer barcode printed for two records carries each record's
  own bars (worked by hand from the postal service's rules, read from the
  page at 1200 dpi as long, semi-long up, semi-long down and timing bars),
  at a pitch of 1.2 mm and bars 0.6 mm wide (+-0.05 mm);
- the card window's two-sided preview, drawn for each record of a book of
  three (髙橋 in 三重県四日市市, 𠮷田, a company in half-width kana) made
  current in turn, shows what the printer gets: the front picture of each
  record matches that record's front page (its ink, cell by cell at 1 mm,
  within a cell) better than any other page, and the back picture matches
  the message pages;
- a card whose underlay is a dark picture (from a folder named 𠮷田家の写真)
  prints without it: the underlay is a drawing aid of the screen, so the
  page stays as light as a card without one;
- a print position of +1.0 mm moves the postal-code digits' ink 1.0 mm
  (+-0.2) right and down against the same card at 0;
- a 長形3号 envelope with its 45.5 mm flap opened out on its left prints its
  card where the paper really is: every ink of the page lies 45.5 mm
  (+-0.3) further right than on the same envelope without the flap (the
  printer's page starts at the flap's edge), none on the flap, and nothing
  moves up or down.
Leaves the PDFs and the first page of each as PNG in the artifacts folder."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spooler_test as spool  # noqa: E402

SHIFT_MM, SHIFT_TOLERANCE_MM = 1.0, 0.2


def print_run(args, name, *extra, job_prefix=""):
    title = f"portacd-job-{name}-{os.getpid()}-{int(time.time())}"
    result = subprocess.run(args.run + [title, *extra], capture_output=True)
    out = result.stdout.decode("utf-8").splitlines()
    spool.check(result.returncode == 0, f"{name}: the job failed: {result.stderr.decode('utf-8', 'replace')}")
    lines = {}
    for line in out:
        if "\t" in line:
            kind, *fields = line.split("\t")
            lines.setdefault(kind, []).append(fields)
    pdf = spool.wait_for_pdf(args.pdf_out, job_prefix + title) if result.returncode == 0 else None
    if not spool.check(pdf is not None, f"{name}: no PDF for job {title}"):
        return lines, None
    os.makedirs(args.artifacts, exist_ok=True)
    kept = os.path.join(args.artifacts, f"job-{name}.pdf")
    shutil.copyfile(pdf, kept)
    os.remove(pdf)
    spool.run(["pdftoppm", "-png", "-r", "150", "-f", "1", "-l", "1", "-singlefile", kept,
               os.path.join(args.artifacts, f"job-{name}-page1")])
    return lines, kept


def page_count(pdf):
    info = spool.run(["pdfinfo", pdf]).stdout.decode()
    return int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))


def flat(text):
    return "".join(text.split())


def check_pages(name, pdf, lines, everybody):
    """Each page holds its own addressee and nobody else, in the order given."""
    pages = lines.get("page", [])
    count = page_count(pdf)
    spool.check(count == len(pages), f"{name}: {count} pages, not {len(pages)}")
    texts = spool.run(["pdftotext", pdf, "-"]).stdout.decode("utf-8").split("\f")
    for n, (_, person) in enumerate(pages[:count], 1):
        page = flat(texts[n - 1])
        spool.check(flat(person) in page, f"{name}: page {n}: {person} not in {page!r}")
        for other in everybody:
            if other != person:
                spool.check(flat(other) not in page, f"{name}: page {n}: {other} is on {person}'s page")
    return texts


def digits_ink(pdf):
    """The ink box (mm) of the postal-code band of the first page."""
    with tempfile.TemporaryDirectory() as tmp:
        band = spool.rasterise_bands(pdf, 1, tmp)[0]
        width, height, pixels = spool.read_pgm(band)
        ink = spool.ink_box(width, pixels, 0, 0, width, height)
    if ink is None:
        return None
    x0, y0 = spool.px(spool.BAND_LEFT), spool.px(spool.BAND_TOP)
    return [(v + o) * spool.MM_PER_INCH / spool.DPI for v, o in zip(ink, (x0, y0, x0, y0))]


# The addresses as a vertical label prints them: numbers in kanji, the
# prefecture's own 三 kept.
LABEL_ADDRESSES = {
    "髙橋　一郎": "三重県津市広明町十三番地",
    "山﨑　花子": "東京都千代田区丸の内一ー九ー一グラントウキョウノースタワー",
    "𠮷田　三郎": "北海道札幌市中央区北一条西二丁目",
}


def label_text(pdf, x, y, w, h):
    """The text of the first page drawn inside the rectangle (mm), in the
    order it was drawn."""
    dpi = 288
    to_px = lambda mm: str(int(round(mm * dpi / spool.MM_PER_INCH)))
    return flat(spool.run(["pdftotext", "-raw", "-r", str(dpi), "-x", to_px(x), "-y", to_px(y), "-W", to_px(w),
                           "-H", to_px(h), "-f", "1", "-l", "1", pdf, "-"]).stdout.decode("utf-8"))


def drawable(text):
    """No font on the test machines has characters beyond the BMP (𠮷): they
    print as the font's missing-glyph box, which carries no text."""
    return "".join(c for c in flat(text) if ord(c) <= 0xFFFF)


def check_labels(args):
    lines, pdf = print_run(args, "labels", "labels")
    sheet = [int(v) for v in (lines.get("sheet") or [[]])[0]]
    if not (spool.check(len(sheet) == 11 and sheet[0] == -1, f"labels: the card's sheet {sheet}") and pdf):
        return
    _, width, height, across, down, label_w, label_h, left, top, gap_x, gap_y = (v / 100 for v in sheet)
    across, down = int(across * 100), int(down * 100)
    pages = lines.get("page", [])
    names = [p[1] for p in pages]
    spool.check(names == list(LABEL_ADDRESSES), f"labels: the book {names}")
    spool.check(page_count(pdf) == 1, f"labels: {page_count(pdf)} pages, not one sheet")
    # The frames the program made lie on one label, not across the sheet.
    frames = [[int(v) / 100 for v in f] for f in lines.get("frame", [])]
    spool.check(sorted(int(f[0] * 100) for f in frames) == [0, 1, 2], f"labels: addressee frames {frames}")
    for kind, l, t, r, b in frames:
        spool.check(0 <= l < r <= label_w and 0 <= t < b <= label_h,
                    f"labels: frame {int(kind * 100)} at {l}, {t} - {r}, {b} mm is off the {label_w} x {label_h} mm label")
    slots = [(left + (n % across) * (label_w + gap_x), top + (n // across) * (label_h + gap_y))
             for n in range(across * down)]
    # From the second label on: postal code in the boxes' band (12-20 mm
    # down), the address and the name, each in its own label only.
    for n, (postal, person) in enumerate(pages, 1):
        x, y = slots[n]
        text = label_text(pdf, x, y, label_w, label_h)
        address = LABEL_ADDRESSES.get(person, "")
        spool.check(drawable(person) + "様" in text, f"labels: {person} is not in label {n + 1}: {text!r}")
        spool.check(address in text, f"labels: {address} is not in label {n + 1}: {text!r}")
        for other in names:
            spool.check(other == person or drawable(other) not in text, f"labels: {other} is in {person}'s label {n + 1}")
        band = label_text(pdf, x, y + 11.5, label_w, 9)
        spool.check(band == postal.replace("-", ""), f"labels: label {n + 1}'s boxes hold {band!r}, not {postal}")
    dpi = 50
    with tempfile.TemporaryDirectory() as tmp:
        spool.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", "1", "-l", "1", "-singlefile", pdf,
                   os.path.join(tmp, "sheet")])
        w, h, pixels = spool.read_pgm(os.path.join(tmp, "sheet.pgm"))

        def ink(x0, y0, x1, y1):
            to_px = lambda mm: int(round(mm * dpi / spool.MM_PER_INCH))
            return spool.ink_box(w, pixels, max(to_px(x0), 0), max(to_px(y0), 0), min(to_px(x1), w), min(to_px(y1), h))
        for n in [0] + list(range(len(pages) + 1, across * down)):
            x, y = slots[n]
            spool.check(ink(x + 0.5, y + 0.5, x + label_w - 0.5, y + label_h - 0.5) is None,
                        f"labels: label {n + 1} is not blank")
        spool.check(ink(left + label_w + 0.5, 0, left + label_w + gap_x - 0.5, height) is None,
                    "labels: ink between the columns")
        spool.check(ink(0, 0, left - 0.5, height) is None, "labels: ink in the left margin")
        spool.check(ink(0, 0, width, top - 0.5) is None, "labels: ink in the top margin")
    print(f"labels: {across} x {down} labels of {label_w:.1f} x {label_h:.1f} mm on {width:.1f} x {height:.1f} mm")


# Each record's barcode: start, the seven digits and the address number,
# CC4 filler, the check digit, stop (1 long, 2 up, 3 down, 4 timing).
BARCODES = {
    # 100-0001 千代田1-1: 1 0 0 0 0 0 1 | 1 - 1 | ten CC4; check CC7.
    "山田　太郎": "13" "114144144144144144114" "114414114" + "432" * 10 + "441" "31",
    # 514-0003 桜橋2丁目191-4 ハイツ桜橋203号室: 5 1 4 0 0 0 3 | 2 - 1 9 1 - 4 - 2 0 3 | two CC4; check 2.
    "髙橋　美和子": "13" "141114123144144144312" "132414114411114414123414132144312" "432432" "132" "31",
}
BARCODE_DPI = 1200
PRINTER_PIXEL_MM = 25.4 / 300  # the PDF printer prints at 300 dpi


def read_bars(pgm):
    """The bars of a barcode in the band: (left, top, right, bottom) in pixels,
    left to right; a bar is a run of columns with ink."""
    width, height, pixels = spool.read_pgm(pgm)
    spans = []
    for x in range(width):
        rows = [y for y in range(height) if pixels[y * width + x] < 128]
        spans.append((rows[0], rows[-1]) if rows else None)
    bars, x = [], 0
    while x < width:
        if spans[x] is None:
            x += 1
            continue
        start, top, bottom = x, spans[x][0], spans[x][1]
        while x < width and spans[x] is not None:
            top, bottom = min(top, spans[x][0]), max(bottom, spans[x][1])
            x += 1
        bars.append((start, top, x, bottom + 1))
    return bars


def check_barcode(args):
    lines, pdf = print_run(args, "barcode", "barcode")
    people = [b[0] for b in lines.get("barcode", [])]
    if not (spool.check(people == list(BARCODES), f"barcode: pages for {people}") and pdf):
        return
    mm = lambda px: px * spool.MM_PER_INCH / BARCODE_DPI
    to_px = lambda v: str(int(round(v * BARCODE_DPI / spool.MM_PER_INCH)))
    with tempfile.TemporaryDirectory() as tmp:
        stem = os.path.join(tmp, "barcode")
        # The band under the address where the barcode sits: clear of the frames above.
        spool.run(["pdftoppm", "-gray", "-r", str(BARCODE_DPI), "-f", "1", "-l", str(len(people)), "-x", "0",
                   "-y", to_px(128), "-W", to_px(100), "-H", to_px(12), pdf, stem])
        pages = sorted(f for f in os.listdir(tmp) if f.endswith(".pgm"))
        for n, person in enumerate(people):
            bars = read_bars(os.path.join(tmp, pages[n]))
            if not spool.check(len(bars) == 67, f"barcode: page {n + 1} has {len(bars)} bars, not 67"):
                continue
            top, bottom = min(b[1] for b in bars), max(b[3] for b in bars)
            near = lambda a, b: abs(mm(a - b)) <= 0.3
            kinds = "".join("1" if near(b[1], top) and near(b[3], bottom) else "2" if near(b[1], top)
                            else "3" if near(b[3], bottom) else "4" for b in bars)
            spool.check(kinds == BARCODES[person], f"barcode: page {n + 1} reads {kinds}, not {person}'s {BARCODES[person]}")
            pitches = [mm(b[0] - a[0]) for a, b in zip(bars, bars[1:])]
            widths = [mm(b[2] - b[0]) for b in bars]
            # Across the symbol the pitch holds to 0.05 mm; each bar edge lands
            # on the printer's own pixel grid, so one bar may be a pixel off.
            mean = (bars[-1][0] - bars[0][0]) / (len(bars) - 1)
            spool.check(abs(mm(mean) - 1.2) <= 0.05, f"barcode: page {n + 1} mean pitch {mm(mean):.3f} mm")
            spool.check(all(abs(p - 1.2) <= 0.05 + PRINTER_PIXEL_MM for p in pitches),
                        f"barcode: page {n + 1} pitches {min(pitches):.3f}-{max(pitches):.3f} mm")
            spool.check(all(abs(w - 0.6) <= 0.05 + PRINTER_PIXEL_MM for w in widths),
                        f"barcode: page {n + 1} bar widths {min(widths):.3f}-{max(widths):.3f} mm")
            spool.check(abs(mm(bottom - top) - 3.6) <= 0.1, f"barcode: page {n + 1} long bars {mm(bottom - top):.2f} mm")
            print(f"barcode: page {n + 1} ({person}): 67 bars, pitch {sum(pitches) / len(pitches):.3f} mm, "
                  f"bars {min(widths):.3f}-{max(widths):.3f} mm wide, long {mm(bottom - top):.2f} mm")


PREVIEW_DPI = 192  # the preview's pictures: twice a 96-dpi screen
PREVIEW_CELL = 8  # pixels, about 1 mm
PREVIEW_LIKENESS = 0.9


def ink_cells(path):
    """The cells (column, row) of a grey picture that hold ink."""
    width, height, pixels = spool.read_pgm(path)
    cells = set()
    for y in range(0, height - PREVIEW_CELL + 1, PREVIEW_CELL):
        for x in range(0, width - PREVIEW_CELL + 1, PREVIEW_CELL):
            dark = 0
            for yy in range(y, y + PREVIEW_CELL):
                row = pixels[yy * width + x:yy * width + x + PREVIEW_CELL]
                dark += sum(1 for v in row if v < 128)
            if dark >= 3:
                cells.add((x // PREVIEW_CELL, y // PREVIEW_CELL))
    return width, height, cells


def likeness(a, b):
    """How much of each picture's ink has ink of the other within a cell
    (about 1 mm: the screen's text metrics place a glyph a little apart from
    the printer's); the smaller share, 1.0 for the same ink."""
    def share(cells, other):
        if not cells:
            return 1.0
        near = sum(1 for x, y in cells
                   if any((x + dx, y + dy) in other for dx in (-1, 0, 1) for dy in (-1, 0, 1)))
        return near / len(cells)
    return min(share(a, b), share(b, a))


def check_preview(args):
    with tempfile.TemporaryDirectory() as tmp:
        lines, pdf = print_run(args, "preview", "preview", "Z:" + tmp.replace("/", "\\"), job_prefix="PostCard-")
        previews = lines.get("preview", [])
        if not spool.check(len(previews) == 6, f"preview: {len(previews)} pictures, not 6") or not pdf:
            return
        pages = page_count(pdf)
        spool.check(pages == 6, f"preview: {pages} pages, not 6")
        spool.run(["pdftoppm", "-gray", "-r", str(PREVIEW_DPI), pdf, os.path.join(tmp, "page")])
        page_cells = []
        for n in range(1, pages + 1):
            page_cells.append(ink_cells(os.path.join(tmp, f"page-{n}.pgm")))
        for record, side, name in previews:
            record, side = int(record), int(side)
            width, height, cells = ink_cells(os.path.join(tmp, name))
            page_width, page_height, _ = page_cells[0]
            spool.check(abs(width - page_width) <= 2 and abs(height - page_height) <= 2,
                        f"preview: {name} is {width} x {height}, the page {page_width} x {page_height}")
            scores = [likeness(cells, c) for _, _, c in page_cells]
            best = max(range(len(scores)), key=lambda i: scores[i]) + 1
            own = 2 * record - 1 + side
            print(f"preview: {name}: likeness to its page {own} {scores[own - 1]:.2f}, "
                  f"pages {' '.join(f'{x:.2f}' for x in scores)}")
            spool.check(scores[own - 1] >= PREVIEW_LIKENESS,
                        f"preview: {name} is not page {own} (likeness {scores[own - 1]:.2f})")
            if side == 0:
                spool.check(best == own, f"preview: {name} looks most like page {best}, not {own}")
            else:
                spool.check(best % 2 == 0, f"preview: {name} looks most like page {best}, a front")
            shutil.copyfile(os.path.join(tmp, name), os.path.join(args.artifacts, name))


def dark_share(pdf):
    """The share of the first page's pixels darker than mid-grey, at 50 dpi."""
    with tempfile.TemporaryDirectory() as tmp:
        stem = os.path.join(tmp, "page")
        spool.run(["pdftoppm", "-gray", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, stem])
        width, height, pixels = spool.read_pgm(stem + ".pgm")
    return sum(1 for v in pixels if v < 128) / float(width * height)


def check_underlay(args):
    lines, pdf = print_run(args, "underlay", "underlay")
    spool.check(lines.get("underlay") == [["1"]], f"underlay: the card's underlay {lines.get('underlay')}")
    if pdf:
        check_pages("underlay", pdf, lines, ["山田　太郎", "髙橋　美和子", "山﨑　健一", "佐藤　花子", "比嘉　さくら"])
        share = dark_share(pdf)
        # The dark picture over the card would make nearly every pixel dark;
        # the addressee's text and the boxes darken a few.
        spool.check(share < 0.2, f"underlay: {share:.0%} of the page is dark: the underlay was printed")
        print(f"underlay: {share:.1%} of the page is dark")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", nargs="+", required=True, help="the emulator and print_job_run")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--pdf-out", default=os.environ.get("PORTACD_PDF_OUT", "/var/spool/portacd-pdf"))
    args = parser.parse_args()
    everybody = ["山田　太郎", "髙橋　美和子", "山﨑　健一", "佐藤　花子", "比嘉　さくら"]

    lines, pdf = print_run(args, "selection", "selection")
    if pdf:
        check_pages("selection", pdf, lines, everybody)
        spool.check([p[1] for p in lines.get("page", [])] == everybody, "selection: not in list order")
        # The program's own front card puts each digit in Japan Post's boxes.
        with tempfile.TemporaryDirectory() as tmp:
            bands = spool.rasterise_bands(pdf, len(lines.get("page", [])), tmp)
            for n, (postal, _) in enumerate(lines.get("page", []), 1):
                spool.check_digits(n, bands[n - 1], postal.replace("-", ""))
    marked = sorted(m[0] for m in lines.get("marked", []))
    spool.check(marked == sorted(everybody), f"selection: marked printed {marked}")
    sent = sorted(m[0] for m in lines.get("sent", []))
    spool.check(sent == sorted(everybody), f"selection: send records {sent}")
    # Filling the card for each record is no edit: nothing to undo, the card
    # as changed or unchanged as before.
    card = lines.get("card", [["?", "?", "?"]])[0]
    spool.check(card[0] == card[1] and card[2] == "0", f"selection: the card after printing (edited before, after, undone) {card}")

    lines, pdf = print_run(args, "mourning", "mourning")
    skipped = [s[0] for s in lines.get("skipped", [])]
    spool.check(skipped == ["山﨑　健一"], f"mourning: skipped {skipped}, not 山﨑　健一")
    if pdf:
        texts = check_pages("mourning", pdf, lines, everybody)
        spool.check(all("山﨑" not in t for t in texts), "mourning: the skipped record was printed")
    marked = [m[0] for m in lines.get("marked", [])]
    spool.check("山﨑　健一" not in marked and len(marked) == 4, f"mourning: marked printed {marked}")

    # The two-sided job is named after both files, "PostCard-" first.
    lines, pdf = print_run(args, "both", "both", job_prefix="PostCard-")
    fronts = [p[1] for p in lines.get("page", [])]
    if pdf:
        count = page_count(pdf)
        spool.check(count == 2 * len(fronts) == 6, f"both: {count} pages, not 6")
        texts = spool.run(["pdftotext", pdf, "-"]).stdout.decode("utf-8").split("\f")
        message = flat(lines.get("back", [[""]])[0][0])
        for n, person in enumerate(fronts):
            front, back = flat(texts[2 * n]), flat(texts[2 * n + 1]) if 2 * n + 1 < len(texts) else ""
            spool.check(flat(person) in front, f"both: page {2 * n + 1} is not {person}'s front: {front!r}")
            spool.check(message not in front, f"both: page {2 * n + 1} carries the message")
            spool.check(message and message in back, f"both: page {2 * n + 2} is not the message side: {back!r}")
            for other in everybody:
                spool.check(flat(other) not in back, f"both: page {2 * n + 2} carries {other}")
        spool.run(["pdftoppm", "-png", "-r", "100", "-f", "2", "-l", "2", "-singlefile", pdf,
                   os.path.join(args.artifacts, "job-both-page2")])
    copies = lines.get("copies", [])
    spool.check(copies == [["1", "0"], ["1", "0"]], f"both: device modes after forcing one copy {copies}")
    for kind in ("marked", "back marked"):
        marked = [m[0] for m in lines.get(kind, [])]
        spool.check(marked == everybody[:3], f"both: {kind} {marked}")

    lines, pdf = print_run(args, "custom", "custom")
    spool.check(lines.get("paper") == [["-1", "11000", "22000"]], f"custom: the card's paper {lines.get('paper')}")
    if pdf:
        check_pages("custom", pdf, lines, everybody)
        info = spool.run(["pdfinfo", pdf]).stdout.decode()
        size = next((l.split(":", 1)[1].split() for l in info.splitlines() if l.startswith("Page size:")), [])
        if spool.check(len(size) >= 3, f"custom: no page size in {info!r}"):
            w, h = (float(size[0]) * 25.4 / 72, float(size[2]) * 25.4 / 72)
            spool.check(abs(w - 110) <= 0.5 and abs(h - 220) <= 0.5, f"custom: pages of {w:.1f} x {h:.1f} mm")
            print(f"custom: pages of {w:.1f} x {h:.1f} mm")

    check_labels(args)
    check_barcode(args)
    check_preview(args)

    check_underlay(args)

    _, still = print_run(args, "offset0", "offset", "0")
    moved_lines, moved = print_run(args, "offset100", "offset", "100")
    spool.check(moved_lines.get("options") == [["2", "1"]],
                f"offset: the output settings did not reach the engine: {moved_lines.get('options')}")
    if still and moved:
        a, b = digits_ink(still), digits_ink(moved)
        if spool.check(a is not None and b is not None, "offset: no postal-code ink in the band"):
            dx, dy = b[0] - a[0], b[1] - a[1]
            spool.check(abs(dx - SHIFT_MM) <= SHIFT_TOLERANCE_MM and abs(dy - SHIFT_MM) <= SHIFT_TOLERANCE_MM,
                        f"offset: +1.0 mm moved the ink by {dx:.2f} mm right and {dy:.2f} mm down")
            print(f"offset: the ink moved {dx:.2f} mm right, {dy:.2f} mm down")
    check_envelope(args)
    return 1 if spool.failures else 0


def page_ink(pdf, dpi=150):
    """The ink box (mm) of the whole first page."""
    with tempfile.TemporaryDirectory() as tmp:
        stem = os.path.join(tmp, "page")
        spool.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", "1", "-l", "1", "-singlefile", pdf, stem])
        width, height, pixels = spool.read_pgm(stem + ".pgm")
    ink = spool.ink_box(width, pixels, 0, 0, width, height)
    return None if ink is None else [v * spool.MM_PER_INCH / dpi for v in ink]


FLAP_MM, FLAP_TOLERANCE_MM = 45.5, 0.3


def check_envelope(args):
    plain_lines, plain = print_run(args, "envelope", "envelope", "0")
    flap_lines, flapped = print_run(args, "envelope-flap", "envelope", "4550")
    spool.check(plain_lines.get("flap") == [["20", "0", "0"]], f"envelope: the card's paper {plain_lines.get('flap')}")
    spool.check(flap_lines.get("flap") == [["20", "4550", "0"]], f"envelope: the flap {flap_lines.get('flap')}")
    if not (plain and flapped):
        return
    check_pages("envelope-flap", flapped, flap_lines, ["山田　太郎", "髙橋　美和子", "山﨑　健一", "佐藤　花子", "比嘉　さくら"])
    spool.run(["pdftoppm", "-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", flapped,
               os.path.join(args.artifacts, "job-envelope-flap")])
    a, b = page_ink(plain), page_ink(flapped)
    if spool.check(a is not None and b is not None, "envelope: a page without ink"):
        dx = [b[0] - a[0], b[2] - a[2]]
        dy = [b[1] - a[1], b[3] - a[3]]
        spool.check(all(abs(d - FLAP_MM) <= FLAP_TOLERANCE_MM for d in dx) and
                    all(abs(d) <= FLAP_TOLERANCE_MM for d in dy),
                    f"envelope: the flap moved the ink by {dx} mm across and {dy} mm down, not {FLAP_MM} and 0")
        spool.check(b[0] >= FLAP_MM - FLAP_TOLERANCE_MM, f"envelope: ink at {b[0]:.1f} mm lies on the flap")
        print(f"envelope: the flap moved the ink {dx[0]:.2f} mm right, {dy[0]:.2f} mm down")


if __name__ == "__main__":
    sys.exit(main())
