#!/usr/bin/env python3
"""Checks the import navigator's lists (UTF-8 INI sources) and writes them
as the program reads them: UTF-16 with its byte-order mark, CRLF, named in
capitals (ADRCNV.INI, ADRCNV_<section>.INI) in the output folder.

The lists are data only: every section name listed under [TYPE] becomes part
of a file name, so it must be 1-7 characters without separators, drive
colons or wildcards; every format needs "image" and "howto", every variant a
"title" and a whole-number "type"."""
import configparser
import pathlib
import re
import sys

SECTION = re.compile(r'^[^\\/:*?"<>|\x00-\x1f]{1,7}$')


def read(path):
    parser = configparser.ConfigParser(interpolation=None, comment_prefixes=(";",), delimiters=("=",))
    parser.optionxform = str
    parser.read_string(path.read_text(encoding="utf-8"))
    return parser


def listed(parser, path):
    names = []
    for i in range(1000):
        name = parser.get("TYPE", str(i), fallback="")
        if not name:
            return names
        if not SECTION.match(name) or name in (".", ".."):
            sys.exit(f"{path}: section name {name!r} cannot be part of a file name")
        if not parser.has_section(name):
            sys.exit(f"{path}: [{name}] is listed but missing")
        names.append(name)
    return names


def check_formats(path):
    parser = read(path)
    formats = listed(parser, path)
    for name in formats:
        for key in ("image", "howto"):
            if not re.fullmatch(r"\d+", parser.get(name, key, fallback="")):
                sys.exit(f"{path}: [{name}] needs a whole-number {key}")
    return [name for name in formats if parser.get(name, "howto") != "0"]


def check_steps(path):
    parser = read(path)
    variants = listed(parser, path)
    if not variants:
        sys.exit(f"{path}: no variant under [TYPE]")
    for name in variants:
        if not parser.get(name, "title", fallback=""):
            sys.exit(f"{path}: [{name}] has no title")
        if not re.fullmatch(r"\d+", parser.get(name, "type", fallback="0")):
            sys.exit(f"{path}: [{name}] needs a whole-number type")
        if not parser.get(name, "1", fallback=""):
            sys.exit(f"{path}: [{name}] has no steps")


def write(source, target):
    text = source.read_text(encoding="utf-8").replace("\r\n", "\n").replace("\n", "\r\n")
    target.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))


def main(source, target):
    source, out = pathlib.Path(source), pathlib.Path(target)
    out.mkdir(parents=True, exist_ok=True)
    with_steps = check_formats(source / "ADRCNV.ini")
    write(source / "ADRCNV.ini", out / "ADRCNV.INI")
    for name in with_steps:
        steps = source / f"ADRCNV_{name}.ini"
        if not steps.exists():
            sys.exit(f"{steps}: missing, though ADRCNV.ini gives [{name}] steps")
        check_steps(steps)
        write(steps, out / f"ADRCNV_{name}.INI")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
