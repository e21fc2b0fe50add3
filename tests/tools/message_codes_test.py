#!/usr/bin/env python3
"""Every message code the program's sources name is in its message table.

A code the table lacks shows nothing: an error is not said, and a question
answers -1 at once, so the command that asked it (a delete, a clearing of
marks) silently does nothing. The groups checked are those the tables hold:
the program's 0x0F80, the engines' (0x0101, 0x0104, 0x0300, 0x0305) and the
library's 0x0401. The message box looks a code up in the one table whose
group list holds the code's group, so a group lives in one table only and its
codes must all be there.

Below 0x0F800100 the program's group numbers are also the command status's
condition ids, which the sources name the same way; a few of the engines'
group are condition ids too (COMMAND_STATES)."""
import os
import re
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLES = [os.path.join(ROOT, 'resources', 'messages', name) for name in ('PO_JEM.msg', 'QNCDLGJ.msg')]
SOURCE_DIRS = ['address', 'app', 'card', 'controls', 'filer', 'print', 'services', 'uilib', 'engines']
CODE = re.compile(r'\b0[xX]([0-9A-Fa-f]{8})\b')
MESSAGE = re.compile(r'^message\s+0[xX]([0-9A-Fa-f]{8})\b')

# Codes that are results, never shown.
NOT_SHOWN = {
    0x0F80113E,  # a paper setting or a layout call that changed nothing
    0x01040A32,  # the user stopped the list print
}

# Codes the message box knows by name that no caller raises.
NOT_RAISED = {
    0x0F8011CE,  # the box shows this code with the information icon
    0x0F8011FA,  # ShowFixedMessageCode, which nothing calls
}

# The engines' group numbers that name command states, not messages.
COMMAND_STATES = {
    0x01010011, 0x01010014, 0x01010015, 0x01010016,
    0x0101004F, 0x01010050, 0x01010051, 0x01010052, 0x01010053, 0x01010054, 0x01010055, 0x01010056,
    0x0101005A, 0x0101005B, 0x01010061, 0x01010062,
}


def table_codes():
    """Each table's codes, by table."""
    tables = {}
    for table in TABLES:
        codes = tables.setdefault(os.path.basename(table), set())
        with open(table, encoding='utf-8') as f:
            for line in f:
                match = MESSAGE.match(line)
                if match:
                    codes.add(int(match.group(1), 16))
    return tables


def table_of_group():
    owners = {}
    for name, codes in table_codes().items():
        for code in codes:
            owners.setdefault(code >> 16, set()).add(name)
    return owners


def named_codes():
    """Each code of a table's group that the sources name, with its first place."""
    groups = table_of_group()
    found = {}
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8') as f:
                    for number, line in enumerate(f, 1):
                        for match in CODE.finditer(line):
                            code = int(match.group(1), 16)
                            if code >> 16 in groups and (code >= 0x0F800100 or code >> 16 != 0x0F80):
                                found.setdefault(code, f'{os.path.relpath(path, ROOT)}:{number}')
    return found


class MessageCodes(unittest.TestCase):
    maxDiff = None

    def test_each_group_lives_in_one_table(self):
        shared = {f'0x{group:04X}': sorted(names) for group, names in table_of_group().items() if len(names) > 1}
        self.assertEqual(shared, {}, 'groups in more than one table: the box reads only one of them')

    def test_every_code_the_program_names_is_in_its_table(self):
        tables = table_codes()
        owners = table_of_group()
        missing = []
        for code, place in sorted(named_codes().items()):
            if code in NOT_SHOWN | NOT_RAISED | COMMAND_STATES:
                continue
            owner = owners.get(code >> 16, set())
            if not any(code in tables[name] for name in owner):
                missing.append(f'0x{code:08X} ({place})')
        self.assertEqual(missing, [], 'codes the message table lacks')

    def test_the_states_and_codes_set_aside_are_still_named(self):
        # A code that leaves the sources leaves these lists too.
        named = named_codes()
        stale = sorted(f'0x{code:08X}' for code in NOT_SHOWN | NOT_RAISED | COMMAND_STATES if code not in named)
        self.assertEqual(stale, [])


if __name__ == '__main__':
    unittest.main()
