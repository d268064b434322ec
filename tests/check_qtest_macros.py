#!/usr/bin/env python3
"""Checks that no test source uses Qt Test's checking macros.

Under GoogleTest, QCOMPARE, QVERIFY, QTRY_*, QFAIL, QSKIP and QEXPECT_FAIL record
nothing: on a failure they return from the function quietly and the test passes.
Tests wait with ASSERT_EVENTUALLY_EQ / ASSERT_EVENTUALLY (tests/support/wait_until.h)
and check with GoogleTest's own assertions.

Standard library only. Exit status 0 when no source uses them, 1 otherwise.
Usage: python3 check_qtest_macros.py [folder]
"""

import os
import re
import sys

MACRO = re.compile(r"\b(QTRY_\w+|QCOMPARE\w*|QVERIFY\w*|QFAIL|QSKIP|QEXPECT_FAIL)\s*\(")
SOURCE_ENDINGS = (".cpp", ".cc", ".h", ".hpp")


def uses(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    for found in MACRO.finditer(line):
                        yield os.path.relpath(path, folder), number, found.group(1)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    found = list(uses(folder))
    for path, number, macro in found:
        print(f"{path}:{number}: {macro} never fails a GoogleTest test; use ASSERT_EVENTUALLY_EQ, "
              "ASSERT_EVENTUALLY (tests/support/wait_until.h) or GoogleTest's assertions")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
