#!/usr/bin/env python3
"""A new user's journey through the program, from a Wine prefix and display
made for it alone, as tools/run starts the program: no settings, profiles or
files prepared. journey_run drives the program (import, sort, edit, 喪, save,
quit, start again, print) and checks the book; this script checks what the
printer got: one page per record printed, in list order, each with its own
name, its address and no other person's name, and the seven postal digits
inside Japan Post's boxes. The PDF goes to out/artifacts/print/journey.pdf,
its pages as PNG beside it; the screenshots to out/screenshots/journey-*.png."""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "print"))
import spooler_test as spool  # noqa: E402


def flat(text):
    return "".join(text.split())


def up_to_digits(text):
    """The part of a text a vertical print keeps as it stands: numbers are
    printed in kanji."""
    return re.split(r"[0-9０-９]", text, maxsplit=1)[0]


def is_whole(pdf):
    """cups-pdf writes in place: a PDF is whole once it ends with its mark."""
    try:
        with open(pdf, "rb") as f:
            f.seek(0, os.SEEK_END)
            f.seek(max(0, f.tell() - 1024))
            return b"%%EOF" in f.read()
    except OSError:
        return False


def journey_pdfs(folder, before, first_name, seconds=60):
    """The new PDFs whose first page names the journey's first addressee:
    tests on the other desktops print into the same folder at the same time.
    After the first one, two seconds more show a second (a double print)."""
    deadline = time.monotonic() + seconds
    seen, ours, found_at = set(before), [], None
    while time.monotonic() < deadline:
        for pdf in glob.glob(os.path.join(folder, "*.pdf")):
            if pdf in seen or not is_whole(pdf):
                continue
            seen.add(pdf)
            first = subprocess.run(["pdftotext", "-l", "1", "-raw", pdf, "-"], capture_output=True).stdout
            if flat(first_name) in flat(first.decode("utf-8", "replace")):
                ours.append(pdf)
                found_at = found_at or time.monotonic()
        if found_at and time.monotonic() - found_at >= 2:
            break
        time.sleep(0.5)
    return ours


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, help="the project's top folder")
    parser.add_argument("--run", required=True, help="journey_run.exe")
    parser.add_argument("--program", required=True, help="PORTACD.exe")
    parser.add_argument("--out", required=True, help="the out folder (screenshots, artifacts)")
    parser.add_argument("--pdf-out", default="/var/spool/portacd-pdf")
    args = parser.parse_args()

    cache = os.environ.get("PORTACD_CACHE", os.path.join(os.path.expanduser("~"), ".cache", "portacd"))
    os.makedirs(os.path.join(cache, "runs"), exist_ok=True)
    run_dir = tempfile.mkdtemp(prefix="journey-", dir=os.path.join(cache, "runs"))
    env = dict(os.environ)
    env["WINEPREFIX"] = os.path.join(run_dir, "prefix")
    for name in ("DISPLAY", "PC_WINE_DESKTOP"):
        env.pop(name, None)
    env["PC_PORTACD_EXE"] = args.program
    env["PC_SCREENSHOT_DIR"] = os.path.join(args.out, "screenshots")
    session = os.path.join(args.root, "tools", "wine", "session")
    before = set(glob.glob(os.path.join(args.pdf_out, "*.pdf")))
    try:
        subprocess.run([session, "start"], env=env, check=True, stdout=subprocess.DEVNULL)
        result = subprocess.run([os.path.join(args.root, "tools", "wine", "wine-run"), args.run], env=env,
                                capture_output=True, timeout=900)
        out = result.stdout.decode("utf-8", "replace")
        print(out)
        print(result.stderr.decode("utf-8", "replace"), file=sys.stderr)
        spool.check(result.returncode == 0, "the journey's steps failed (see above)")
    finally:
        subprocess.run([session, "stop"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(run_dir, ignore_errors=True)
        for leftover in glob.glob(env["WINEPREFIX"] + ".*"):
            shutil.rmtree(leftover, ignore_errors=True) if os.path.isdir(leftover) else os.remove(leftover)

    pages = [line.split("\t")[1:] for line in out.splitlines() if line.startswith("page\t")]
    skipped = [line.split("\t")[1] for line in out.splitlines() if line.startswith("skipped\t")]
    if not spool.check(pages, "the journey did not reach the printing"):
        return 1

    ours = journey_pdfs(args.pdf_out, before, pages[0][0])
    if not spool.check(len(ours) == 1, f"{len(ours)} new PDFs from the journey's print, not one: {ours}"):
        return 1
    artifacts = os.path.join(args.out, "artifacts", "print")
    os.makedirs(artifacts, exist_ok=True)
    pdf = os.path.join(artifacts, "journey.pdf")
    shutil.move(ours[0], pdf)
    for old in glob.glob(os.path.join(artifacts, "journey-page-*.png")):
        os.remove(old)
    spool.run(["pdftoppm", "-png", "-r", "100", pdf, os.path.join(artifacts, "journey-page")])

    info = spool.run(["pdfinfo", pdf]).stdout.decode()
    count = int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))
    spool.check(count == len(pages), f"{count} pages printed, not {len(pages)} (one per record, 喪 left out)")
    size = next(l for l in info.splitlines() if l.startswith("Page size:")).split()
    spool.check(abs(float(size[2]) - 283.46) < 1 and abs(float(size[4]) - 419.53) < 1,
                f"pages of {size[2]} x {size[4]} pt, not a postcard")

    texts = spool.run(["pdftotext", "-raw", pdf, "-"]).stdout.decode("utf-8").split("\f")
    names = [p[0] for p in pages] + skipped
    for n, (name, address, postal, line2) in enumerate(pages[:count], 1):
        page = flat(texts[n - 1])
        spool.check(flat(name) in page, f"page {n}: {name} not in {page!r}")
        spool.check(flat(address) in page, f"page {n}: {address} not in {page!r}")
        if up_to_digits(line2):
            spool.check(flat(up_to_digits(line2)) in page, f"page {n}: {line2} not in {page!r}")
        for other in names:
            if other != name:
                spool.check(flat(other) not in page, f"page {n}: {other} is on {name}'s page")
    with tempfile.TemporaryDirectory() as tmp:
        for n, band in enumerate(spool.rasterise_bands(pdf, min(count, len(pages)), tmp), 1):
            spool.check_digits(n, band, pages[n - 1][2])

    if spool.failures:
        print(f"journey: {len(spool.failures)} failures")
        return 1
    print(f"journey: {count} pages checked; {pdf}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
