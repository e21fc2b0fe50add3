#!/usr/bin/env python3
"""What tools/run builds (the PORTACD target alone) is the whole program: every
file the build writes into the program's folder is made on the way to
PORTACD.exe, or a user who starts it that way meets a program without its
sample libraries, masks or animations. Read from the build's own graph."""
import argparse
import os
import subprocess
import sys
import unittest

ARGS = None


def ninja(*tool):
    return subprocess.run(['ninja', '-C', ARGS.build, '-t', *tool], check=True, capture_output=True,
                          text=True).stdout


def relative(path):
    prefix = os.path.realpath(ARGS.build) + os.sep
    return path[len(prefix):] if path.startswith(prefix) else path


def made_for_program():
    """Every node PORTACD reaches through its inputs, implicit and order-only too."""
    seen, todo = set(), ['PORTACD']
    while todo:
        batch, todo = todo[:200], todo[200:]
        node = None
        for line in ninja('query', *batch).splitlines():
            if not line.startswith(' '):
                node, section = line.rstrip(':'), None
                continue
            text = line.strip()
            if text.startswith('input:'):
                section = 'input'
                continue
            if text == 'outputs:':
                section = 'outputs'
                continue
            if section != 'input':
                continue
            name = relative(text.lstrip('|').strip())
            if name not in seen:
                seen.add(name)
                todo.append(name)
    return seen


def program_folder_files():
    """The files the build declares in the program's folder (out/<config>/app)."""
    files = set()
    for line in ninja('targets', 'all').splitlines():
        name = relative(line.rsplit(':', 1)[0].strip())
        if not name.startswith('app/') or '/CMakeFiles/' in name:
            continue
        base = os.path.basename(name)
        if '.' in base and not base.endswith(('.a', '.obj', '.res', '.cpp')):
            files.add(name)
    return files


class ProgramFolder(unittest.TestCase):
    def test_building_the_program_makes_everything_in_its_folder(self):
        reached = made_for_program()
        wanted = program_folder_files() | set(ARGS.also)
        self.assertIn('app/PORTACD.exe', wanted)
        self.assertIn('app/SAMPLES/Template/SAMPLES.DIC', wanted, 'the sample libraries are declared')
        missing = sorted(f for f in wanted if f not in reached and f != 'app/PORTACD.exe')
        self.assertEqual(missing, [], 'not made when PORTACD is built (tools/run)')


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    # Outputs standing for files a step writes into the folder without naming them.
    parser.add_argument('--also', action='append', default=[])
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
