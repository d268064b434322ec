#!/usr/bin/env python3
"""The main window shows before the heavy libraries load: the browser module and everything it
needs at start-up stay clear of them; only the engine module, loaded later, brings them in.

Usage: check_startup_libraries.py PROGRAM-MODULE ENGINE-MODULE
"""
import re
import subprocess
import sys

HEAVY = re.compile(r"libQt6WebEngine|libQt6Multimedia|libcurl|libgmime|libzip|libcrypto\.")


def loaded_with(module):
    listing = subprocess.run(["ldd", module], capture_output=True, text=True, check=True).stdout
    return [line.split()[0] for line in listing.splitlines() if line.strip()]


def main():
    program, engine = sys.argv[1], sys.argv[2]
    heavy_at_start = [name for name in loaded_with(program) if HEAVY.search(name)]
    if heavy_at_start:
        print(f"{program} loads at start-up: {', '.join(heavy_at_start)}")
        return 1
    if not any(HEAVY.search(name) for name in loaded_with(engine)):
        print(f"{engine} loads none of the libraries this check looks for: is the pattern stale?")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
