#!/usr/bin/env python3
"""Lists the program's functions that a headless start runs, one symbol a
line, for the lean link to place side by side (see cmake/lean.cmake).

usage: cmake/start_order.py PROGRAM OUTPUT

PROGRAM, linked like the lean program but in no particular order, runs once
under valgrind's callgrind with an empty key script (start, first frame, end
of script); the functions it ran that are its own, not a shared library's,
are kept. Both links come from the same objects, so every name is the lean
program's too.
"""
import os
import re
import subprocess
import sys
import tempfile

FUNCTION = re.compile(r"^c?fn=\(\d+\) (.+)$")

HEADER = """\
# The functions a headless start runs, placed side by side at the front of
# the program's code. Written by the build (cmake/start_order.py).
"""


def own_functions(binary):
    listing = subprocess.run(["nm", "--defined-only", binary], check=True, capture_output=True, text=True).stdout
    return {fields[2] for fields in (line.split() for line in listing.splitlines())
            if len(fields) == 3 and fields[1] in "tTwW"}


def functions_run(binary):
    with tempfile.TemporaryDirectory() as work:
        keys = os.path.join(work, "keys")
        open(keys, "w").close()
        profile = os.path.join(work, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={profile}",
                        binary, "--keys", keys], cwd=work, env={**os.environ, "HOME": work},
                       check=True, capture_output=True)
        with open(profile) as lines:
            return {match.group(1) for match in map(FUNCTION.match, lines) if match}


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    binary, out = sys.argv[1:]
    names = functions_run(binary) & own_functions(binary)
    temporary = out + ".new"
    with open(temporary, "w") as listing:
        listing.write(HEADER)
        listing.writelines(name + "\n" for name in sorted(names))
    os.replace(temporary, out)


if __name__ == "__main__":
    main()
