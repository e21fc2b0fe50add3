#!/usr/bin/env python3
"""Compile a message source into the resource script of a message table (.TBL).

A message table is a resource-only module opened as a data file. It holds:
  RCDATA 1      header: u16 6503, 808, 2050, 0, 0, 0, 1, 1, group count (<= 10),
                then 10 u16 group numbers (the high words of the codes).
  RCDATA 2      result map: u16 result code per caption string id (index id - 1).
  type 0x100+group, name = message number: the 30-byte message record
                (u16 0, 0, text id, help file id, 0, help window id, button table id,
                 kind, insert count, insert table id; u32 help context; u32 0; u16 0).
  RCDATA 10..   button tables: 3 rows of {u16 default, u16 fallback, u16 count,
                5 u16 caption ids}.
  RCDATA 100..  insert tables: 4 u16 insert-name ids, then 4 u16 byte positions.
  STRINGTABLE   captions (ids 1..), texts, insert names and help names (ids 1000..).

Message source (UTF-8, '#' starts a comment line):
  caption <id> <result> <key><caption>      e.g. "caption 1 1 OOK"
  buttons <name> <row> [| <row> [| <row>]]  row: <default>,<fallback>:<caption id>,...
  message <code> <kind> <buttons name or -> [help <context> <file> [<window>]]
      <text>                                 indented lines, joined with line breaks
Kinds: error, warning, confirm, info, notice. An insert is written {NAME} in the
text; its position is the code page 932 byte offset where it stands.
"""
import re
import sys

KINDS = {"error": 1, "warning": 2, "confirm": 3, "info": 4, "notice": 5}
INSERT = re.compile(r"\{([^{}]+)\}")


class SourceError(Exception):
    pass


def parse_int(text):
    return int(text, 0)


def split_text(text):
    """Returns (plain text, [(name, byte position)])."""
    plain = ""
    inserts = []
    pos = 0
    for m in INSERT.finditer(text):
        plain += text[pos:m.start()]
        inserts.append((m.group(1), len(plain.encode("cp932"))))
        pos = m.end()
    plain += text[pos:]
    if len(inserts) > 4:
        raise SourceError("more than four inserts")
    if len(plain.encode("cp932")) > 1023:
        raise SourceError("text longer than 1023 bytes")
    return plain, inserts


def parse(lines):
    captions = {}
    buttons = {}
    messages = []
    current = None
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip("\n")
        try:
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line[0] in " \t":
                if current is None:
                    raise SourceError("text outside a message")
                current["lines"].append(line.strip())
                continue
            words = line.split()
            if words[0] == "caption":
                cid, result, text = parse_int(words[1]), parse_int(words[2]), " ".join(words[3:])
                if not 1 <= cid < 1000 or len(text) < 2 or len(text.encode("cp932")) > 31:
                    raise SourceError("bad caption")
                captions[cid] = (result, text)
            elif words[0] == "buttons":
                rows = []
                for row in " ".join(words[2:]).split("|"):
                    head, ids = row.split(":")
                    default, fallback = (parse_int(v) for v in head.split(","))
                    ids = [parse_int(v) for v in ids.split(",") if v.strip()]
                    if len(ids) > 5:
                        raise SourceError("more than five buttons")
                    rows.append((default, fallback, ids))
                if not 1 <= len(rows) <= 3:
                    raise SourceError("one to three rows")
                buttons[words[1]] = rows
            elif words[0] == "message":
                current = {"code": parse_int(words[1]), "kind": KINDS[words[2]], "buttons": words[3],
                           "help": None, "lines": []}
                if len(words) > 4:
                    if words[4] != "help" or len(words) < 7:
                        raise SourceError("help <context> <file> [<window>]")
                    current["help"] = (parse_int(words[5]), words[6], words[7] if len(words) > 7 else "")
                messages.append(current)
            else:
                raise SourceError("unknown line")
        except (SourceError, ValueError, KeyError, IndexError) as e:
            raise SourceError(f"line {number}: {e}") from None
    return captions, buttons, messages


def rc_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '""').replace("\n", "\\n") + '"'


def words(values):
    return ", ".join(f"0x{v & 0xFFFF:04X}" for v in values)


def generate(captions, buttons, messages):
    strings = {}
    text_ids = {}

    def string_id(text):
        if not text:
            return 0
        if text not in text_ids:
            text_ids[text] = 1000 + len(text_ids)
            strings[text_ids[text]] = text
        return text_ids[text]

    for cid, (_, text) in captions.items():
        strings[cid] = text
    out = ["#pragma code_page(65001)", "// Generated by tools/gen/msgtable.py; do not edit.", ""]
    groups = sorted({m["code"] >> 16 for m in messages})
    if len(groups) > 10:
        raise SourceError("more than ten groups")
    header = [6503, 808, 2050, 0, 0, 0, 1, 1, len(groups)] + groups + [0] * (10 - len(groups))
    out.append(f"1 RCDATA {{ {words(header)} }}")
    result_map = [0] * (max(captions) if captions else 1)
    for cid, (result, _) in captions.items():
        result_map[cid - 1] = result
    out.append(f"2 RCDATA {{ {words(result_map)} }}")
    button_ids = {}
    for index, (name, rows) in enumerate(sorted(buttons.items())):
        button_ids[name] = 10 + index
        data = []
        for r in range(3):
            default, fallback, ids = rows[r] if r < len(rows) else (0, 0, [])
            for cid in ids:
                if cid not in captions:
                    raise SourceError(f"buttons {name}: no caption {cid}")
            data += [default, fallback, len(ids)] + ids + [0] * (5 - len(ids))
        out.append(f"{button_ids[name]} RCDATA {{ {words(data)} }}")
    seen = set()
    for index, m in enumerate(messages):
        if m["code"] in seen:
            raise SourceError(f"message 0x{m['code']:08X} twice")
        seen.add(m["code"])
        plain, inserts = split_text("\n".join(m["lines"]).replace("\\n", "\n"))
        insert_id = 0
        if inserts:
            insert_id = 100 + index
            names = [string_id(n) for n, _ in inserts] + [0] * (4 - len(inserts))
            positions = [p for _, p in inserts] + [0] * (4 - len(inserts))
            out.append(f"{insert_id} RCDATA {{ {words(names + positions)} }}")
        if m["buttons"] != "-" and m["buttons"] not in button_ids:
            raise SourceError(f"message 0x{m['code']:08X}: no buttons {m['buttons']}")
        context, hfile, hwindow = m["help"] or (0, "", "")
        record = [0, 0, string_id(plain), string_id(hfile), 0, string_id(hwindow),
                  button_ids.get(m["buttons"], 0), m["kind"], len(inserts), insert_id]
        dwords = f"0x{context & 0xFFFFFFFF:08X}L, 0x00000000L"
        out.append(f"{m['code'] & 0xFFFF} {0x100 + (m['code'] >> 16)} {{ {words(record)}, {dwords}, 0x0000 }}")
    out.append("")
    out.append("STRINGTABLE")
    out.append("BEGIN")
    for sid in sorted(strings):
        out.append(f"    {sid}, {rc_string(strings[sid])}")
    out.append("END")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 3:
        print("usage: msgtable.py <source.msg> <output.rc>", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            text = generate(*parse(f))
    except (SourceError, OSError, UnicodeError) as e:
        print(f"{argv[1]}: {e}", file=sys.stderr)
        return 1
    with open(argv[2] + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    import os
    os.replace(argv[2] + ".tmp", argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
