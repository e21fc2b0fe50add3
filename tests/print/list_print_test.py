#!/usr/bin/env python3
"""The address-list print on the PDF printer: a book of 300 addressees
printed as the simple list (five columns shrunk to the paper) and as a
tabbed list with columns too wide for one page across, a title and a
header, and the simple list in the face a machine without ＭＳ ゴシック falls
back to (a Japanese face, not the first Latin one). Checks, on each PDF: as many pages as the preview drew page parts;
every name in list order in the text (a page's parts follow each other, so
the name column of the first part carries the order); the header's book
name and the title on the first page. Leaves the PDFs and their first pages
as PNG in the artifacts folder."""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spooler_test as spool  # noqa: E402


def flat(text):
    # The fonts' hyphen comes back from the PDF as U+2011.
    return "".join(text.split()).replace("\u2011", "-")


def list_run(args, kind):
    # The spooler's job name holds at most 31 bytes.
    title = f"lp-{kind}-{os.getpid() % 100000}"
    result = subprocess.run(args.run + [title, kind], capture_output=True)
    out = result.stdout.decode("utf-8", "replace").splitlines()
    if not spool.check(result.returncode == 0, f"{kind}: the run failed: {result.stderr.decode('utf-8', 'replace')}"):
        return
    lines = {}
    for line in out:
        if "\t" in line:
            key, *fields = line.split("\t")
            lines.setdefault(key, []).append(fields)
    pdf = spool.wait_for_pdf(args.pdf_out, title)
    if not spool.check(pdf is not None, f"{kind}: no PDF for job {title}"):
        return
    os.makedirs(args.artifacts, exist_ok=True)
    kept = os.path.join(args.artifacts, f"list-{kind}.pdf")
    shutil.copyfile(pdf, kept)
    os.remove(pdf)
    spool.run(["pdftoppm", "-png", "-r", "80", "-f", "1", "-l", "2", kept,
               os.path.join(args.artifacts, f"list-{kind}-page")])

    info = spool.run(["pdfinfo", kept]).stdout.decode()
    pages = int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))
    preview, parts = (int(v) for v in lines["preview"][0])
    spool.check(pages == preview, f"{kind}: the PDF has {pages} pages, the preview {preview}")
    print(f"{kind}: {pages} pages, {parts} part(s) across")

    texts = spool.run(["pdftotext", "-raw", kept, "-"]).stdout.decode("utf-8").split("\f")
    whole = flat("".join(texts))
    names = [flat(n[0]) for n in lines.get("name", [])]
    spool.check(len(names) == 300, f"{kind}: {len(names)} names")
    at = 0
    for n, name in enumerate(names, 1):
        found = whole.find(name, at)
        if not spool.check(found >= 0, f"{kind}: record {n} {name} is missing or out of order"):
            break
        at = found + len(name)
    if kind == "fallback":
        face = lines.get("face", [[""]])[0][0]
        print(f"fallback: the face {face}")
        spool.check(face.startswith("IPA"), f"fallback: the face {face!r} is not one of the IPA faces that write Japanese")
    if kind == "tabbed":
        first = flat(texts[0])
        spool.check("2027年年賀状送付先一覧" in first, f"tabbed: no title on page 1: {first[:200]!r}")
        spool.check("lp-tabbed" in first and "印刷日" in first, f"tabbed: no header on page 1: {first[:200]!r}")
        number = "-1-1-" if parts > 1 else "-1-"
        spool.check(number in first, f"tabbed: no page number {number} on page 1")
        if parts > 1 and len(texts) > 1:
            second = flat(texts[1])
            spool.check("住所" in second or "電話" in second, f"tabbed: page 1-2 lacks the later columns")
            spool.check("-1-2-" in second, f"tabbed: page 1-2 is not the second part of page 1")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", nargs="+", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--pdf-out", default=os.environ.get("PORTACD_PDF_OUT", "/var/spool/portacd-pdf"))
    args = parser.parse_args()
    started = time.monotonic()
    for kind in ("simple", "tabbed", "fallback"):
        list_run(args, kind)
    print(f"list print: {time.monotonic() - started:.1f} s")
    return 1 if spool.failures else 0


if __name__ == "__main__":
    sys.exit(main())
