#!/usr/bin/env python3
"""Writes src/text/LowerCase.inc: the simple lower-case mapping of Unicode
(one code point to one), as runs of code points that share one offset, from
this Python's own Unicode database. Run it again for a newer Unicode."""
import os
import unicodedata

runs = []  # [first, last, offset, step]
for cp in range(0x110000):
    lower = chr(cp).lower()
    if len(lower) != 1 or lower == chr(cp):
        continue
    offset = ord(lower) - cp
    if runs:
        run = runs[-1]
        step = cp - run[1]
        if run[2] == offset and step in (1, 2) and run[3] in (0, step):
            run[1], run[3] = cp, step
            continue
    runs.append([cp, cp, offset, 0])

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "text", "LowerCase.inc")
with open(out, "w", encoding="ascii") as f:
    f.write("// Written by tools/make-lower-case.py from Unicode %s: do not edit.\n" % unicodedata.unidata_version)
    f.write("// {first, last, offset, step}: every step-th code point from first to last\n")
    f.write("// has its lower case at code point + offset.\n")
    for first, last, offset, step in runs:
        f.write("{0x%04X, 0x%04X, %d, %d},\n" % (first, last, offset, step or 1))
