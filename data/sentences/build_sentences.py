#!/usr/bin/env python3
"""Checks the example sentences (POTEXT.txt, the parts library format of
engines/parts/README.md) and writes them where the program ships them.

usage: build_sentences.py POTEXT.txt OUT/POTEXT.DIC
"""
import re
import sys

HEADER = "#PORTACD-PARTS 1"
ESCAPES = re.compile(r"\\(.|$)")


def check(lines):
    if not lines or lines[0] != HEADER:
        raise ValueError("line 1: the header must be " + HEADER)
    depth_open = 0  # the deepest depth a next line may have
    parent_items = {}
    for number, line in enumerate(lines[1:], start=2):
        if not line:
            continue
        depth = len(line) - len(line.lstrip("\t"))
        fields = line[depth:].split("\t")
        where = "line %d: " % number
        if depth > depth_open:
            raise ValueError(where + "deeper than its parent allows")
        if depth > 0 and parent_items.get(depth - 1):
            raise ValueError(where + "a child under a sentence")
        if len(fields) < 6 or fields[0] not in ("C", "I"):
            raise ValueError(where + "a node is C or I and five fields")
        for text in fields[1:4]:
            for m in ESCAPES.finditer(text):
                if m.group(1) not in ("\\", "n", "t"):
                    raise ValueError(where + "unknown escape")
        int(fields[4], 16)
        int(fields[5], 10)
        if fields[0] == "I" and not fields[2]:
            raise ValueError(where + "an empty sentence")
        parent_items[depth] = fields[0] == "I"
        depth_open = depth + 1


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8", newline="") as f:
        text = f.read()
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    try:
        check(lines)
    except ValueError as error:
        sys.exit("%s: %s" % (source, error))
    with open(target, "w", encoding="utf-8", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
