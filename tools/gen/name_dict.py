#!/usr/bin/env python3
"""Builds the personal-name dictionary (pnmdb.dic) from IPADIC's person-name
entries (Noun.name.csv, EUC-JP): surnames (姓) and given names (名) with their
readings in half-width katakana, one per (kind, reading, name), the most
common first (IPADIC's word cost, lower is more common).

Output, UTF-8, one entry a line after the header:
  kind TAB reading TAB cost TAB name      (kind 1 surname, 2 given name)
sorted by kind, reading, cost, name. IPADIC's licence notice is copied beside
it as pnmdb-LICENSE.txt."""
import argparse
import os
import unicodedata

KINDS = {'姓': 1, '名': 2}


def half_width_table():
    table = {}
    for code in range(0xFF66, 0xFF9E):
        half = chr(code)
        table[unicodedata.normalize('NFKC', half)] = half
    marks = {'\u3099': '\uff9e', '\u309a': '\uff9f'}
    for code in range(0x30A1, 0x30FB):
        full = chr(code)
        if full in table:
            continue
        base, *rest = unicodedata.normalize('NFD', full)
        if base in table and len(rest) == 1 and rest[0] in marks:
            table[full] = table[base] + marks[rest[0]]
    table['ー'] = '\uff70'
    return table


def has_rare_kanji(name):
    """A character outside JIS X 0208 level 1 (Shift_JIS above 0x9872)."""
    for ch in name:
        try:
            encoded = ch.encode('cp932')
        except UnicodeEncodeError:
            return True
        if len(encoded) == 2 and (encoded[0] << 8 | encoded[1]) > 0x9872:
            return True
    return False


def to_half_width(reading, table):
    out = []
    for ch in reading:
        if ch not in table:
            return None
        out.append(table[ch])
    return ''.join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('source', help='folder of Noun.name.csv, copyright and SOURCE')
    parser.add_argument('output')
    args = parser.parse_args()

    table = half_width_table()
    best = {}
    skipped = 0
    with open(os.path.join(args.source, 'Noun.name.csv'), encoding='euc_jp') as f:
        for line in f:
            fields = line.rstrip('\n').split(',')
            if len(fields) < 12 or fields[6] != '人名' or fields[7] not in KINDS:
                continue
            name, reading = fields[0], fields[11]
            cost = (65536 if has_rare_kanji(name) else 0) + min(int(fields[3]), 65535)
            half = to_half_width(reading, table)
            if not name or not half:
                skipped += 1
                continue
            key = (KINDS[fields[7]], half, name)
            if key not in best or cost < best[key]:
                best[key] = cost
    rows = sorted((kind, reading, cost, name) for (kind, reading, name), cost in best.items())

    source = dict(line.strip().split('=', 1) for line in open(os.path.join(args.source, 'SOURCE'), encoding='utf-8')
                  if '=' in line)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, 'w', encoding='utf-8', newline='\n') as out:
        out.write('#pnmdb 1\n')
        out.write(f"#source {source.get('package', '?')} {source.get('version', '?')} Noun.name.csv\n")
        out.write(f'#entries {len(rows)} skipped {skipped}\n')
        for kind, reading, cost, name in rows:
            out.write(f'{kind}\t{reading}\t{cost}\t{name}\n')
    with open(os.path.join(args.source, 'copyright'), encoding='utf-8') as notice:
        text = notice.read()
    with open(os.path.join(os.path.dirname(os.path.abspath(args.output)), 'pnmdb-LICENSE.txt'), 'w',
              encoding='utf-8') as out:
        out.write('The personal names come from IPADIC (Debian package mecab-ipadic).\n\n' + text)


if __name__ == '__main__':
    main()
