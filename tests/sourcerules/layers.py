#!/usr/bin/env python3
"""Checks that the program's folders include each other in one direction only.

The folders form layers: a source includes headers of its own folder and of folders below it,
never of a folder beside or above it, so that no two folders depend on each other and each
layer can be built and tested without those above it. Tests and benchmarks may include any.

Standard library only. Exit status 0 when every include goes downward, 1 otherwise.
Usage: python3 layers.py SOURCE-FOLDER
"""

import os
import re
import sys

# Lowest first; folders on one line are beside each other and include neither.
LAYERS = [
    ["tables"],
    ["platform", "backup"],
    ["settings"],
    ["help", "passwords"],
    ["collections"],
    ["mail"],
    ["mainwindow"],
    ["options"],
    ["app"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def wrong_includes(root):
    for folder in sorted(RANK):
        top = os.path.join(root, folder)
        for path, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                source = os.path.join(path, name)
                with open(source, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        found = INCLUDE.match(line)
                        if not found or found.group(1) == folder:
                            continue
                        other = found.group(1)
                        if other in RANK and RANK[other] >= RANK[folder]:
                            yield os.path.relpath(source, root), number, other


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    if not all(os.path.isdir(os.path.join(root, folder)) for folder in RANK):
        print(f"{root} does not hold every folder of the program", file=sys.stderr)
        return 1
    found = list(wrong_includes(root))
    for source, number, other in found:
        print(f"{source}:{number}: includes {other}/, which is not below its own folder")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
