#!/usr/bin/env python3
"""Every message code the program's sources name is in its message table.

A code the table lacks shows nothing: an error is not said, and a question
answers -1 at once, so the command that asked it (a delete, a clearing of
marks) silently does nothing. The program's codes are those of group 0x0F80
from 0x0F800100 up (below that the group's numbers are also the command
status's condition ids, which the sources name the same way)."""
import os
import re
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLES = [os.path.join(ROOT, 'resources', 'messages', name) for name in ('PO_JEM.msg', 'QNCDLGJ.msg')]
SOURCE_DIRS = ['address', 'app', 'card', 'controls', 'filer', 'print', 'services', 'uilib', 'engines']
CODE = re.compile(r'\b0[xX]0[fF]80([0-9A-Fa-f]{4})\b')
MESSAGE = re.compile(r'^message\s+0[xX]([0-9A-Fa-f]{8})\b')

# Codes that are results, never shown.
NOT_SHOWN = {
    0x0F80113E,  # a paper setting or a layout call that changed nothing
}

# Codes the message box knows by name that no caller raises.
NOT_RAISED = {
    0x0F8011CE,  # the box shows this code with the information icon
    0x0F8011FA,  # ShowFixedMessageCode, which nothing calls
}

# Codes still to be written into the table, each with where it is raised.
# Take a line out when its message is written; add none.
STILL_MISSING = {
}


def table_codes():
    codes = set()
    for table in TABLES:
        with open(table, encoding='utf-8') as f:
            for line in f:
                match = MESSAGE.match(line)
                if match:
                    codes.add(int(match.group(1), 16))
    return codes


def named_codes():
    """Each program code the sources name, with its first place."""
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
                            code = 0x0F800000 | int(match.group(1), 16)
                            if code >= 0x0F800100:
                                found.setdefault(code, f'{os.path.relpath(path, ROOT)}:{number}')
    return found


class MessageCodes(unittest.TestCase):
    maxDiff = None

    def test_every_code_the_program_names_is_in_its_table(self):
        table = table_codes()
        missing = [f'0x{code:08X} ({place})' for code, place in sorted(named_codes().items())
                   if code not in table and code not in NOT_SHOWN | NOT_RAISED | STILL_MISSING.keys()]
        self.assertEqual(missing, [], 'codes the message table lacks')

    def test_the_list_of_codes_still_missing_only_shrinks(self):
        written = sorted(f'0x{code:08X}' for code in STILL_MISSING if code in table_codes())
        self.assertEqual(written, [], 'written now: take them out of STILL_MISSING')


if __name__ == '__main__':
    unittest.main()
