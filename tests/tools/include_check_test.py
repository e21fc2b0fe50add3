#!/usr/bin/env python3
"""tools/include-check on small trees of its own: each case writes a few
sources and CMakeLists under a copy of the floors' table and says which
breaches the check must name, and whether it must fail."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, 'tools', 'include-check')

TABLE = """# Floors

## Who may use whom

| folder | may use |
|---|---|
| `engines` | |
| `uilib` | `engines` |
| `services` | `uilib` `engines` |
| `address` | `services` `uilib` `engines` |
| `card` | `services` `uilib` `engines` |
| `print` | `address` `card` `services` `uilib` `engines` |
| `app` | `print` `address` `card` `services` `uilib` `engines` |

| generated include | folder |
|---|---|
| `commands/` | `uilib` |

## Something else

| folder | may use |
|---|---|
| `card` | `app` |
"""

# Files every tree has: an engine header, the pane host, the frame's header.
BASE = {
    'engines/misc/core/Cp932.h': '',
    'services/panes/PaneHost.h': '',
    'app/frame/MainFrame.h': '',
    'address/card/core/RecordItems.h': '',
    'card/CardDocument.h': '',
}

CASES = [
    # name, files, known lines, breaches named, fails
    ('engine, own floor, lower floor and generated header pass',
     {'card/CardPane.cpp': '#include "misc/core/Cp932.h"\n#include "card/CardDocument.h"\n'
                           '#include "services/panes/PaneHost.h"\n#include "commands/CommandIds.h"\n'
                           '#include <windows.h>\n'},
     [], [], False),
    ('a subsystem reaching into the frame is named',
     {'card/CardPane.cpp': '#include "app/frame/MainFrame.h"\n'},
     [], ['card/CardPane.cpp includes app/frame/MainFrame.h'], True),
    ('siblings may not meet without the table saying so',
     {'card/GreetingFrame.cpp': '  #  include "address/card/core/RecordItems.h"\n'},
     [], ['card/GreetingFrame.cpp includes address/card/core/RecordItems.h'], True),
    ('a floor above its siblings may use them',
     {'print/CardPrint.cpp': '#include "card/CardDocument.h"\n#include "address/card/core/RecordItems.h"\n'},
     [], [], False),
    ('a relative include is judged by the file it names',
     {'card/design/Item.cpp': '#include "../../app/frame/MainFrame.h"\n'},
     [], ['card/design/Item.cpp includes app/frame/MainFrame.h'], True),
    ('the services floor may not reach a subsystem',
     {'services/settings/Sender.h': '#include "address/card/core/RecordItems.h"\n'},
     [], ['services/settings/Sender.h includes address/card/core/RecordItems.h'], True),
    ('an include of no file is named',
     {'card/Lost.cpp': '#include "card/Gone.h"\n'},
     [], ['card/Lost.cpp includes card/Gone.h, which is no file here'], True),
    ('a known breach passes, a new one beside it fails',
     {'card/CardPane.cpp': '#include "app/frame/MainFrame.h"\n',
      'address/CardView.cpp': '#include "app/frame/MainFrame.h"\n'},
     ['card/CardPane.cpp includes app/frame/MainFrame.h'],
     ['address/CardView.cpp includes app/frame/MainFrame.h'], True),
    ('a known breach that is gone must be taken out',
     {'card/CardPane.cpp': '#include "services/panes/PaneHost.h"\n'},
     ['card/CardPane.cpp includes app/frame/MainFrame.h'],
     ['no longer happens, take it out of tools/include-check.known (tools/include-check --prune): '
      'card/CardPane.cpp includes app/frame/MainFrame.h'], True),
    ('a library may not link a library of a floor above',
     {'card/CMakeLists.txt': 'add_library(card STATIC A.cpp)\n'
                             '# target_link_libraries(card PUBLIC app_frame) is a comment\n'
                             'target_link_libraries(card PUBLIC services_panes\n  app_frame comctl32)\n',
      'services/CMakeLists.txt': 'add_library(services_panes STATIC P.cpp)\n',
      'app/CMakeLists.txt': 'add_library(app_frame STATIC F.cpp)\ntarget_link_libraries(app_frame PUBLIC card)\n'},
     [], ['card/CMakeLists.txt: card links app_frame'], True),
]


def run_case(files, known):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'docs'))
        os.makedirs(os.path.join(root, 'tools'))
        shutil.copy(CHECK, os.path.join(root, 'tools', 'include-check'))
        with open(os.path.join(root, 'docs', 'architecture.md'), 'w', encoding='utf-8') as f:
            f.write(TABLE)
        with open(os.path.join(root, 'tools', 'include-check.known'), 'w', encoding='utf-8') as f:
            f.write('# comment\n' + ''.join(line + '\n' for line in known))
        for path, text in {**BASE, **files}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        result = subprocess.run([sys.executable, os.path.join(root, 'tools', 'include-check')],
                                capture_output=True, text=True, check=False)
        named = [l[len('include-check: '):] for l in result.stdout.splitlines()
                 if not l.endswith(' gone')]
        return result.returncode, named


class IncludeCheckTest(unittest.TestCase):
    def test_cases(self):
        for name, files, known, breaches, fails in CASES:
            with self.subTest(name):
                code, named = run_case(files, known)
                self.assertEqual(named, breaches)
                self.assertEqual(code != 0, fails)

    def test_prune_takes_out_only_what_is_gone(self):
        with tempfile.TemporaryDirectory() as root:
            shutil.copytree(os.path.join(ROOT, 'docs'), os.path.join(root, 'docs'))
            os.makedirs(os.path.join(root, 'tools'))
            shutil.copy(CHECK, os.path.join(root, 'tools', 'include-check'))
            os.makedirs(os.path.join(root, 'card'))
            os.makedirs(os.path.join(root, 'app', 'frame'))
            open(os.path.join(root, 'app', 'frame', 'MainFrame.h'), 'w').close()
            with open(os.path.join(root, 'card', 'CardPane.cpp'), 'w') as f:
                f.write('#include "app/frame/MainFrame.h"\n')
            kept = 'card/CardPane.cpp includes app/frame/MainFrame.h'
            gone = 'card/CardStrip.cpp includes app/frame/MainFrame.h'
            known = os.path.join(root, 'tools', 'include-check.known')
            with open(known, 'w') as f:
                f.write(f'# header\n{kept}\n{gone}\n')
            tool = os.path.join(root, 'tools', 'include-check')
            self.assertNotEqual(subprocess.run([sys.executable, tool], capture_output=True).returncode, 0)
            self.assertEqual(subprocess.run([sys.executable, tool, '--prune'], capture_output=True).returncode, 0)
            with open(known) as f:
                self.assertEqual(f.read(), f'# header\n{kept}\n')


if __name__ == '__main__':
    unittest.main()
