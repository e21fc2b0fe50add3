#!/usr/bin/env python3
"""Checks the paper dictionary source and writes the shipped paper.dic.

usage: build_paper_dic.py papers.txt paper.dic

The shipped file keeps the source's format (the engine reads it as it is);
this step refuses a source the engine would misread: duplicate keys, items
of the wrong form, texts longer than 100 characters, a table without the
keys the program names.
"""
import re
import sys

TEXT_ITEMS = {0, 1, 2, 19}
CATEGORIES = {"はがき", "４面付はがき", "市販はがき", "市販往復はがき", "封筒", "タック", "定型"}
REQUIRED_KEYS = {0, 1, 2, 3, 4, 5, 31, 134, 135, 634}


def fail(line_no, message):
    sys.exit(f"papers.txt:{line_no}: {message}")


def main(source, target):
    entries = {}
    current = None
    out_lines = []
    with open(source, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            out_lines.append(line)
            if not line or line.startswith("#"):
                continue
            m = re.fullmatch(r"\[(\d+)\]", line)
            if m:
                key = int(m.group(1))
                if key in entries:
                    fail(n, f"key {key} given twice")
                current = entries[key] = {}
                continue
            m = re.fullmatch(r"(behavior)?(\d+)\s*=\s*(.*)", line)
            if not m or current is None:
                fail(n, "expected [key] or item = value")
            behavior, item, value = m.group(1), int(m.group(2)), m.group(3)
            if behavior:
                if not re.fullmatch(r"-?\d+", value):
                    fail(n, "a behaviour is one integer")
                continue
            if item in TEXT_ITEMS:
                t = re.fullmatch(r'"([^"]*)"', value)
                if not t or len(t.group(1)) > 100:
                    fail(n, f"item {item} is a text of at most 100 characters")
                if item == 0 and t.group(1) not in CATEGORIES:
                    fail(n, f"unknown category {t.group(1)}")
            else:
                ints = value.split()
                if not ints or not all(re.fullmatch(r"-?\d+", v) for v in ints):
                    fail(n, f"item {item} takes integers")
                want = 2 if item == 5 else 9 if 6 <= item <= 9 else 1
                if len(ints) != want and not (6 <= item <= 9 and ints == ["-1"]):
                    fail(n, f"item {item} takes {want} integers")
            current[item] = value
    missing = REQUIRED_KEYS - entries.keys()
    if missing:
        sys.exit(f"papers.txt: keys {sorted(missing)} are missing")
    for key, items in entries.items():
        if 0 not in items or 5 not in items:
            sys.exit(f"papers.txt: entry {key} needs items 0 and 5")
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out_lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
