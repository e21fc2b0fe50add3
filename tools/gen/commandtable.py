#!/usr/bin/env python3
"""Compiles the main frame's command table and key tables.

commandtable.py COMMANDS KEYS OUTDIR
writes OUTDIR/CommandTable.bin (type 31746), KeyDefinition.bin (31750),
KeyAssignments.bin (31751), Commands.rc that links the three into a module,
and CommandIds.h: one ID_<name> per command for code and resource scripts.
All three share one container: a prefix whose first word is the header
offset, then a header of directory entries {offset, element size, count}.
"""
import os
import re
import struct
import sys
import unicodedata

PREFIX_SIZE = 74
SIGNATURE = 'QFEX'


class SourceError(Exception):
    pass


def utf16(text):
    data = text.encode('utf-16-le')
    return list(struct.unpack('<%dH' % (len(data) // 2), data))


class StringPool:
    """Zero-terminated UTF-16 strings; string 0 is the empty string."""

    def __init__(self):
        self.units = [0]
        self.offsets = [0]
        self.known = {'': 0}

    def add(self, text):
        if text in self.known:
            return self.known[text]
        self.offsets.append(len(self.units))
        self.units += utf16(text) + [0]
        self.known[text] = len(self.offsets) - 1
        return self.known[text]


def container(prefix, entries):
    """entries: list of (element size, count, bytes) or None for absent."""
    header_size = 8 + 8 * len(entries)
    head = struct.pack('<II', header_size, 0)
    body = b''
    for entry in entries:
        if entry is None:
            head += struct.pack('<IHH', 0, 0, 0)
            continue
        size, count, data = entry
        if len(data) != size * count:
            raise SourceError('entry size mismatch')
        if count > 0xFFFF:
            raise SourceError('entry too long')
        head += struct.pack('<IHH', len(body), size, count)
        body += data
        while len(body) % 4:
            body += b'\0'
    return prefix + head + body


def command_prefix():
    sig = struct.pack('<16H', *(utf16(SIGNATURE) + [0] * (16 - len(SIGNATURE))))
    data = struct.pack('<H', PREFIX_SIZE) + sig + bytes([1, 1])
    return data + b'\0' * (PREFIX_SIZE - len(data))


def assignment_prefix(profile, version):
    sig = struct.pack('<16H', *(utf16(SIGNATURE) + [0] * (16 - len(SIGNATURE))))
    name = utf16(profile)
    if len(name) > 16:
        raise SourceError('profile name longer than 16 units')
    data = struct.pack('<H', PREFIX_SIZE) + sig + struct.pack('<HH', 0x0102, 1)
    data += struct.pack('<16H', *(name + [0] * (16 - len(name))))
    data += struct.pack('<HH', version, 1)
    assert len(data) == PREFIX_SIZE
    return data


def code_of(command_id):
    v = command_id & 0x7FFF
    return ''.join(chr(ord('A') + x) for x in ((v // 676) % 26, (v % 676) // 26, v % 26))


def name_hash(text, modulus, shift):
    h = 0
    for u in utf16(text):
        h = (u + (h << shift)) % modulus
    return h


def parse_condition(text):
    value = int(text, 16)
    if value >> 16 == 0 or value & 0xFFFF == 0:
        raise SourceError('bad condition %s' % text)
    return value


def compile_commands(path):
    meta = {'variants': {}, 'categories': [], 'dynamic': []}
    rows = []
    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        try:
            if line.startswith('@'):
                key, _, rest = line[1:].partition(' ')
                if key == 'table':
                    meta['name'], meta['language'] = (int(x) for x in rest.split())
                elif key == 'groups':
                    meta['groups'] = [int(x, 16) for x in rest.split()]
                elif key == 'hash':
                    meta['modulus'], meta['shift'] = (int(x) for x in rest.split())
                elif key == 'words':
                    meta['words'] = [tuple(int(p, 16) if i == 0 else int(p) for i, p in enumerate(w.split(':')))
                                     for w in rest.split()]
                elif key == 'dynamic':
                    meta['dynamic'] = [parse_condition(x) for x in rest.split()]
                elif key == 'category-sets':
                    meta['sets'] = int(rest)
                elif key == 'categories':
                    meta['categories'] = rest.split()
                elif key == 'variant':
                    n, _, text = rest.partition(' ')
                    meta['variants'][int(n)] = text
                else:
                    raise SourceError('unknown directive @' + key)
                continue
            cols = [c.strip() for c in line.split('|')]
            if len(cols) != 8:
                raise SourceError('expected 8 columns')
            cid = int(cols[0])
            if not 0x8000 <= cid <= 0x9FFF:
                raise SourceError('id outside 0x8000-0x9FFF')
            if cols[1] != code_of(cid):
                raise SourceError('code %s does not match id (%s)' % (cols[1], code_of(cid)))
            if rows and cid <= rows[-1]['id']:
                raise SourceError('ids must ascend')
            if cols[2] != '-' and (len(cols[2]) != 1 or ord(cols[2]) > 0x7F):
                raise SourceError('access key must be one ASCII character')
            if cols[3] not in meta['categories']:
                raise SourceError('unknown category ' + cols[3])
            if not cols[5] or cols[5] == '-':
                raise SourceError('a command needs a name')
            conds = [] if cols[4] == '-' else [parse_condition(x) for x in cols[4].split()]
            rows.append({'id': cid, 'mnemonic': 0 if cols[2] == '-' else ord(cols[2]), 'category': cols[3],
                         'conditions': conds, 'name': cols[5],
                         'prompt': '' if cols[6] == '-' else cols[6],
                         'tooltip': '' if cols[7] == '-' else cols[7]})
        except (SourceError, ValueError) as error:
            raise SourceError('%s:%d: %s' % (path, number, error))

    words = meta['words']
    w = len(words)
    groups = meta['groups']
    descriptor = {(g, i): j for j, (g, i, _) in enumerate(words)}
    pool = StringPool()
    n = len(rows)
    names = [pool.add(r['name']) for r in rows]
    seen = set()
    for r in rows:
        if r['name'] in seen:
            raise SourceError('duplicate command name ' + r['name'])
        seen.add(r['name'])
    prompts = [pool.add(r['prompt']) for r in rows]
    tips = [pool.add(r['tooltip']) for r in rows]
    variant_count = max(meta['variants']) + 1 if meta['variants'] else 1
    variants = [0] * variant_count
    for k, text in meta['variants'].items():
        variants[k] = pool.add(text)
    category_names = [pool.add(c) for c in meta['categories']]

    masks = b''
    dynamic = b''
    for r in rows:
        mask = [0] * w
        bits = 0
        for cond in r['conditions']:
            group, bit = cond >> 16, cond & 0xFFFF
            key = (group, (bit - 1) >> 5)
            if key not in descriptor:
                raise SourceError('%d: condition %08X has no status word' % (r['id'], cond))
            mask[descriptor[key]] |= 1 << ((bit - 1) & 31)
            if cond in meta['dynamic']:
                bits |= 1 << meta['dynamic'].index(cond)
        masks += struct.pack('<%dI' % w, *mask)
        dynamic += struct.pack('<I', bits)

    items = []
    categories = b''
    for c, cname in enumerate(meta['categories']):
        members = [i for i, r in enumerate(rows) if r['category'] == cname]
        categories += struct.pack('<HHH', category_names[c], len(items), len(members))
        items += members
    sets = b''.join(struct.pack('<HHH', k + 1, 0, len(meta['categories'])) for k in range(meta['sets']))

    hashes = sorted((name_hash(r['name'], meta['modulus'], meta['shift']), i) for i, r in enumerate(rows))
    offsets_wide = max(pool.offsets) > 0xFFFF
    index = struct.pack('<%d%s' % (len(pool.offsets), 'I' if offsets_wide else 'H'), *pool.offsets)

    def column(values, fmt='H'):
        return (struct.calcsize('<' + fmt), n, struct.pack('<%d%s' % (n, fmt), *values))

    entries = [None] * 42
    entries[0] = (16, 1, struct.pack('<HHHHII', n, meta['modulus'], meta['shift'], 0, groups[0], groups[1]))
    entries[1] = (4 if offsets_wide else 2, len(pool.offsets), index)
    entries[2] = (2, len(pool.units), struct.pack('<%dH' % len(pool.units), *pool.units))
    entries[3] = (2, variant_count, struct.pack('<%dH' % variant_count, *variants))
    entries[4] = (16, 1, struct.pack('<II8x', w, 32))
    entries[5] = (16, w, b''.join(struct.pack('<II8x', (g << 16) | i, kind) for g, i, kind in words))
    entries[6] = (4, n * w, masks)
    entries[7] = (4, n, dynamic)
    entries[8] = (6, 1, struct.pack('<HHH', meta['sets'], len(meta['categories']), len(items)))
    entries[9] = (6, meta['sets'], sets)
    entries[10] = (6, len(meta['categories']), categories)
    entries[11] = (2, len(items), struct.pack('<%dH' % len(items), *items))
    entries[12] = (4, n, b''.join(struct.pack('<HH', h, i) for h, i in hashes))
    entries[13] = column([0] * n)
    entries[14] = column([r['id'] for r in rows])
    entries[15] = column(names)
    entries[16] = column(prompts)
    entries[17] = column(tips)
    entries[20] = column([0] * n, 'I')
    entries[21] = column([r['mnemonic'] << 8 for r in rows])
    entries[22] = column([1] * n)
    entries[23] = column([0x1F01] * n)
    entries[24] = column([0] * n)
    entries[38] = column([0] * n)
    entries[39] = column([0] * n)
    return meta, container(command_prefix(), entries), rows


KEY_NAMES = [  # (virtual key, name), sorted by code
    (0x03, 'Stop'), (0x08, 'Bs'), (0x09, 'Tab'), (0x0D, 'Enter'), (0x1B, 'Esc'), (0x20, 'Space'),
    (0x21, 'PageUp'), (0x22, 'PageDown'), (0x23, 'End'), (0x24, 'Home'), (0x25, '←'), (0x26, '↑'),
    (0x27, '→'), (0x28, '↓'), (0x2D, 'Ins'), (0x2E, 'Del')] + \
    [(0x60 + d, 'ﾃﾝｷｰの%d' % d) for d in range(10)] + \
    [(0x6A, 'ﾃﾝｷｰの*'), (0x6B, 'ﾃﾝｷｰの+'), (0x6C, ' '), (0x6D, 'ﾃﾝｷｰの-'), (0x6E, 'ﾃﾝｷｰの.'), (0x6F, 'ﾃﾝｷｰの/')]
NAMED = ['', 'なし', 'Shift', 'Ctrl', 'Alt', 'ありません', '標準機能', 'ｼｽﾃﾑﾏｸﾛ ', 'ｽﾃｰﾄﾒﾝﾄ ', '+', ' + ', '  ']
SOURCE_KEYS = {'Stop': 0x03, 'Bs': 0x08, 'Tab': 0x09, 'Enter': 0x0D, 'Esc': 0x1B, 'Space': 0x20,
               'PageUp': 0x21, 'PageDown': 0x22, 'End': 0x23, 'Home': 0x24, 'Left': 0x25, 'Up': 0x26,
               'Right': 0x27, 'Down': 0x28, 'Ins': 0x2D, 'Del': 0x2E}
MODIFIERS = {'Shift': 1, 'Ctrl': 2, 'Alt': 4}


def assignable(vk):
    return (0x08 <= vk <= 0x0D or vk == 0x1B or 0x20 <= vk <= 0x28 or vk in (0x2D, 0x2E) or
            0x30 <= vk <= 0x39 or 0x41 <= vk <= 0x5A or 0x60 <= vk <= 0x87 or 0xBA <= vk <= 0xC0 or
            0xDB <= vk <= 0xDF or vk == 0xE2)


def parse_key(text):
    parts = text.split('+')
    mods = 0
    for p in parts[:-1]:
        if p not in MODIFIERS:
            raise SourceError('unknown modifier ' + p)
        mods |= MODIFIERS[p]
    key = parts[-1]
    if key in SOURCE_KEYS:
        vk = SOURCE_KEYS[key]
    elif key.startswith('F') and key[1:].isdigit() and 1 <= int(key[1:]) <= 24:
        vk = 0x6F + int(key[1:])
    elif len(key) == 1 and (key.isdigit() or 'A' <= key <= 'Z'):
        vk = ord(key)
    else:
        raise SourceError('unknown key ' + key)
    return (mods << 8) | vk


def compile_keys(path, command_ids):
    maps = []
    runs = {}
    current = None
    profile = None
    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        try:
            if line.startswith('@profile'):
                _, name, version = line.split()
                profile = (name, int(version, 16))
            elif line.startswith('@map'):
                _, mid, parent, guide = line.split()
                maps.append((int(mid), None if parent == '-' else int(parent), int(guide)))
            elif line.startswith('['):
                current = int(line.strip('[] '))
                if current not in [m[0] for m in maps]:
                    raise SourceError('unknown map %d' % current)
                runs.setdefault(current, {})
            else:
                if current is None:
                    raise SourceError('assignment outside a map')
                cols = [c.strip() for c in line.split('|')]
                if len(cols) != 4:
                    raise SourceError('expected 4 columns')
                code = parse_key(cols[0])
                kind = int(cols[1])
                value = int(cols[2], 16) if kind == 99 else int(cols[2])
                if kind in (10, 50) and value not in command_ids:
                    raise SourceError('command %d is not in the command table' % value)
                if kind == 99 and not 0xC000 <= value <= 0xDFFF:
                    raise SourceError('raw key command outside 0xC000-0xDFFF')
                if kind not in (10, 30, 50, 99):
                    raise SourceError('unknown kind %d' % kind)
                if not assignable(code & 0xFF):
                    raise SourceError('key cannot be assigned')
                if code in runs[current]:
                    raise SourceError('key assigned twice in map %d' % current)
                runs[current][code] = (kind, value, '' if cols[3] == '-' else cols[3])
        except (SourceError, ValueError) as error:
            raise SourceError('%s:%d: %s' % (path, number, error))
    if profile is None:
        raise SourceError(path + ': no @profile')
    maps.sort()
    ids = [m[0] for m in maps]

    # Definition.
    pool = StringPool()
    named = [pool.add(t) for t in NAMED]
    key_names = [(pool.add(name), vk) for vk, name in KEY_NAMES]
    map_records = b''
    for i, (mid, parent, guide) in enumerate(maps):
        pidx = 255 if parent is None else ids.index(parent)
        map_records += struct.pack('<HHBBBB', mid, 0xFFFF if i == 0 else 0, 0, guide, pidx, i)
    block = bytearray(256)
    for row in range(8):
        for vk in range(256):
            if assignable(vk):
                block[row * 32 + vk // 8] |= 1 << (vk % 8)
    # Index = key-name style: 15 and 16 join modifiers with "+", 17 with " + ".
    named_column = named[0:9] + [0] * 6 + [named[9], named[9], named[10], named[10], named[11]]
    entries = [
        (8, 1, struct.pack('<HHHH', len(maps), 7, 32, 10)),
        (8, len(maps), map_records),
        (256, 2, bytes(512)),
        (256, 1, bytes(block)),
        (2, len(pool.offsets), struct.pack('<%dH' % len(pool.offsets), *pool.offsets)),
        (2, len(pool.units), struct.pack('<%dH' % len(pool.units), *pool.units)),
        (2, 16, struct.pack('<16H', 0, 1, 4, 5, 2, 3, 6, 7, 0, 1, 2, 4, 3, 5, 6, 7)),
        (4, len(key_names), b''.join(struct.pack('<HH', s, vk) for s, vk in key_names)),
        (2, len(named_column), struct.pack('<%dH' % len(named_column), *named_column)),
    ]
    prefix = struct.pack('<H', PREFIX_SIZE) + b'\0' * (PREFIX_SIZE - 2)
    definition = container(prefix, entries)

    # Assignments: assignment 0 is the empty placeholder, label offset 0 the empty string.
    labels = [0]
    label_at = {'': 0}
    assignments = [struct.pack('<HHHH', 0, 0, 0, 0)]
    lists = b''
    for mid, _, _ in maps:
        run = runs.get(mid, {})
        first = len(assignments) if run else 0
        for code in sorted(run, key=lambda c: struct.unpack('<h', struct.pack('<H', c))[0]):
            kind, value, label = run[code]
            if label not in label_at:
                label_at[label] = len(labels)
                labels += utf16(label) + [0]
            assignments.append(struct.pack('<HHHH', code, kind, value, label_at[label]))
        lists += struct.pack('<HHH', len(run), mid, first)
    entries = [
        (4, 1, struct.pack('<HH', 7, len(maps))),
        (6, len(maps), lists),
        (8, len(assignments), b''.join(assignments)),
        (2, len(labels), struct.pack('<%dH' % len(labels), *labels)),
    ]
    head = struct.pack('<II', 40, 0)
    body = b''
    for size, count, data in entries:
        head += struct.pack('<IHH', len(body), size, count)
        body += data
    assigned = assignment_prefix(*profile) + head + body
    return definition, assigned


# Signs that tell two commands apart ("表示倍率＋", "表示倍率－") keep their meaning.
SIGN_WORDS = {'＋': 'プラス', '+': 'プラス', '－': 'マイナス'}


def id_name(command_name):
    """ID_ and the command's own name, with what cannot stand in an identifier
    (brackets, slashes, dots, arrows, blanks) turned into single underscores
    and dropped at the ends."""
    for sign, word in SIGN_WORDS.items():
        command_name = command_name.replace(sign, ' ' + word)
    kept = ''.join(ch if unicodedata.category(ch)[0] in 'LN' or ch in 'ー_' else ' '
                   for ch in command_name)
    return 'ID_' + re.sub(' +', '_', kept.strip())


def id_header(rows):
    lines = ['// Generated by tools/gen/commandtable.py from resources/commands/commands.txt;',
             '// edit that table instead. Command ids of the main frame by the table\'s names.',
             '#pragma once', '']
    seen = {}
    for r in rows:
        name = id_name(r['name'])
        if name in seen:
            raise SourceError('commands %d and %d both give the name %s' % (seen[name], r['id'], name))
        seen[name] = r['id']
        lines.append('#define %s %d' % (name, r['id']))
    return '\n'.join(lines) + '\n'


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    try:
        meta, table, rows = compile_commands(argv[1])
        definition, assigned = compile_keys(argv[2], {r['id'] for r in rows})
        header = id_header(rows)
    except SourceError as error:
        sys.stderr.write('commandtable.py: %s\n' % error)
        return 1
    out = argv[3]
    os.makedirs(out, exist_ok=True)
    files = {'CommandTable.bin': table, 'KeyDefinition.bin': definition, 'KeyAssignments.bin': assigned}
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
    lang = meta['language']
    rc = ['// Generated by tools/gen/commandtable.py; edit resources/commands/ instead.',
          'LANGUAGE %d, %d' % (lang & 0x3FF, lang >> 10)]
    for rtype, name in ((31746, 'CommandTable.bin'), (31750, 'KeyDefinition.bin'), (31751, 'KeyAssignments.bin')):
        rc.append('%d %d "%s"' % (meta['name'], rtype, os.path.join(os.path.abspath(out), name).replace('\\', '/')))
    with open(os.path.join(out, 'Commands.rc'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(rc) + '\n')
    with open(os.path.join(out, 'CommandIds.h'), 'w', encoding='utf-8') as f:
        f.write(header)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
