#!/usr/bin/env python3
"""Writes the shipped choice lists (UTF-8 sources, one entry a line) as the
engine reads them: code page 932, CRLF, named <name>.TXT in the output folder."""
import pathlib
import sys


def main(source, target):
    out = pathlib.Path(target)
    out.mkdir(parents=True, exist_ok=True)
    for path in sorted(pathlib.Path(source).glob("*.txt")):
        entries = [line.strip() for line in path.read_text(encoding="utf-8").splitlines() if line.strip()]
        data = "".join(entry + "\r\n" for entry in entries).encode("cp932")
        (out / (path.stem + ".TXT")).write_bytes(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
