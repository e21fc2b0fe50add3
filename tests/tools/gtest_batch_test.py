#!/usr/bin/env python3
"""tools/gtest-batch over small stand-in test programs: what it counts as
passed and failed when a program passes, fails, ends inside a case with an
error code, or ends inside a case with 0."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BATCH = os.path.join(ROOT, 'tools', 'gtest-batch')

# A stand-in for a gtest program with cases A.one, A.two, A.three; `ending`
# says what happens in A.two.
PROGRAM = textwrap.dedent('''\
    import sys
    args = sys.argv[1:]
    cases = ["A.one", "A.two", "A.three"]
    if "--gtest_list_tests" in args:
        print("A.")
        for c in cases:
            print("  " + c.split(".")[1])
        sys.exit(0)
    wanted = cases
    for a in args:
        if a.startswith("--gtest_filter="):
            f = a[len("--gtest_filter="):]
            if f.startswith("*-"):
                wanted = [c for c in cases if c not in f[2:].split(":")]
            elif f and f != "*":
                names = f.split(":")
                wanted = [c for c in cases if c in names or "A.*" in names]
    failed = False
    for c in wanted:
        print("[ RUN      ] " + c, flush=True)
        if c == "A.two":
            if ENDING == "fail":
                print("[  FAILED  ] " + c + " (1 ms)", flush=True)
                failed = True
                continue
            if ENDING == "exit0":
                sys.exit(0)
            if ENDING == "exit5":
                sys.exit(5)
        print("[       OK ] " + c + " (1 ms)", flush=True)
    print("[==========] done", flush=True)
    sys.exit(1 if failed else 0)
''')


def run_batch(ending):
    with tempfile.TemporaryDirectory() as d:
        program = os.path.join(d, 'program.py')
        with open(program, 'w') as f:
            f.write('ENDING = %r\n' % ending + PROGRAM)
        results = os.path.join(d, 'results.txt')
        out = subprocess.run([sys.executable, BATCH, '--results', results, sys.executable, program],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        with open(results) as f:
            passed, bad = (int(x) for x in f.read().split())
        return out.returncode, passed, bad, out.stdout.decode()


class GtestBatch(unittest.TestCase):
    def test_endings(self):
        cases = [
            # ending of A.two, exit code, passed, bad
            ('pass', 0, 3, 0),
            ('fail', 1, 2, 1),
            ('exit5', 1, 2, 1),
            # Ending the program with 0 inside a case is no pass.
            ('exit0', 1, 2, 1),
        ]
        for ending, code, passed, bad in cases:
            with self.subTest(ending=ending):
                got = run_batch(ending)
                self.assertEqual(got[:3], (code, passed, bad), got[3])


if __name__ == '__main__':
    unittest.main()
