#!/usr/bin/env python3
"""tools/gtest-batch over small stand-in test programs: what it counts as
passed and failed when a program passes, fails, ends inside a case with an
error code, ends inside a case with 0 or hangs in one; and what it tells of a
failed case at the end of its output and in its .failed file."""
import os
import subprocess
import sys
import tempfile
import textwrap
import time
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
            print("a diagnostic line of the program", flush=True)
            if ENDING == "fail":
                print("C:/t/ATest.cpp:12: Failure", flush=True)
                print("Expected equality of these values:", flush=True)
                print("  shown", flush=True)
                print("C:/t/ATest.cpp:15: Failure", flush=True)
                print("Failed", flush=True)
                print("the dialog did not close", flush=True)
                print("[  FAILED  ] " + c + " (1 ms)", flush=True)
                failed = True
                continue
            if ENDING == "hang":
                import time
                time.sleep(60)
            if ENDING == "exit0":
                sys.exit(0)
            if ENDING == "exit5":
                sys.exit(5)
        print("[       OK ] " + c + " (1 ms)", flush=True)
    print("[==========] done", flush=True)
    sys.exit(1 if failed else 0)
''')


def run_batch(ending, *options):
    """Exit code, passed, bad, the output and the .failed file of a batch over
    the stand-in program."""
    with tempfile.TemporaryDirectory() as d:
        program = os.path.join(d, 'program.py')
        with open(program, 'w') as f:
            f.write('ENDING = %r\n' % ending + PROGRAM)
        results = os.path.join(d, 'results.txt')
        out = subprocess.run([sys.executable, BATCH, '--results', results, *options, sys.executable, program],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        with open(results) as f:
            passed, bad = (int(x) for x in f.read().split())
        with open(os.path.join(d, 'results.failed')) as f:
            failed = f.read()
        return out.returncode, passed, bad, out.stdout.decode(), failed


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

    def test_a_failed_case_is_told_last_with_its_failure_lines(self):
        # What a log cut short (ctest keeps the start) or a reader of the
        # .failed file sees: the case and its failures, not the program's
        # other lines.
        told = ['FAILED A.two',
                '    C:/t/ATest.cpp:12: Failure',
                '    Expected equality of these values:',
                '      shown',
                '    C:/t/ATest.cpp:15: Failure',
                '    Failed',
                '    the dialog did not close']
        code, _, _, output, failed = run_batch('fail')
        self.assertEqual(failed.splitlines(), told)
        tail = output.splitlines()[-len(told):]
        self.assertEqual(tail, ['gtest-batch: ' + line for line in told], output)

    def test_a_case_that_ends_the_program_is_told_with_its_last_lines(self):
        cases = [
            ('exit5', ['FAILED A.two', '    a diagnostic line of the program']),
            ('pass', []),
        ]
        for ending, told in cases:
            with self.subTest(ending=ending):
                got = run_batch(ending)
                self.assertEqual(got[4].splitlines(), told, got[3])

    def test_a_case_that_hangs_fails_when_the_time_is_up_and_is_named(self):
        start = time.monotonic()
        code, passed, bad, output, failed = run_batch('hang', '--timeout', '3')
        self.assertLess(time.monotonic() - start, 30, output)
        # A.one passed; A.two failed; A.three never ran.
        self.assertEqual((code, passed, bad), (1, 1, 1), output)
        self.assertEqual(failed.splitlines()[:3], ['FAILED A.two', '    a diagnostic line of the program',
                                                   "    gtest-batch: the batch's 3 s ran out in this case"])
        self.assertIn('gtest-batch: FAILED A.two', output)


if __name__ == '__main__':
    unittest.main()
