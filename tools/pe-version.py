#!/usr/bin/env python3
"""Prints the machine (x86 or x64) and the file version (X.Y.Z) of a Windows
program file, read from its PE header and its version resource:
    tools/pe-version.py PROGRAM.exe
The resource is found as Windows finds it, through the resource directory
(type RT_VERSION, its first name and language), so bytes that merely look
like a version elsewhere in the file (a brand's trailer, a signature) are
never taken for it."""
import struct
import sys

RT_VERSION = 16
FIXED_SIGNATURE = 0xFEEF04BD


def fail(message):
    sys.exit(f"pe-version.py: {message}")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tools/pe-version.py PROGRAM.exe")
    path = sys.argv[1]
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        fail(f"cannot read {path}: {e.strerror}")

    def u16(at):
        return struct.unpack_from("<H", data, at)[0]

    def u32(at):
        return struct.unpack_from("<I", data, at)[0]

    try:
        if data[:2] != b"MZ" or data[u32(60):u32(60) + 4] != b"PE\0\0":
            fail(f"not a Windows program file: {path}")
        pe = u32(60)
        machine = {0x14C: "x86", 0x8664: "x64"}.get(u16(pe + 4))
        if machine is None:
            fail(f"a program for another machine than x86 or x64: {path}")
        sections, optional_size = u16(pe + 6), u16(pe + 20)
        optional = pe + 24
        directories = optional + (96 if u16(optional) == 0x10B else 112)
        resource_rva = u32(directories + 2 * 8)
        table = optional + optional_size

        def offset(rva):
            for i in range(sections):
                s = table + 40 * i
                size, address, raw = max(u32(s + 8), u32(s + 16)), u32(s + 12), u32(s + 20)
                if address <= rva < address + size:
                    return rva - address + raw
            fail(f"the program's resources lie outside its sections: {path}")

        if resource_rva == 0:
            fail(f"the program has no version resource: {path}")
        root = offset(resource_rva)

        def entry(directory, wanted=None):
            """The subdirectory or data offset of the entry named wanted (or the first)."""
            count = u16(directory + 12) + u16(directory + 14)
            for i in range(count):
                e = directory + 16 + 8 * i
                if wanted is None or u32(e) == wanted:
                    return u32(e + 4)
            return None

        types = entry(root, RT_VERSION)
        if types is None or not types & 0x80000000:
            fail(f"the program has no version resource: {path}")
        names = entry(root + (types & 0x7FFFFFFF))
        languages = entry(root + (names & 0x7FFFFFFF))
        data_entry = root + languages
        block = offset(u32(data_entry))
        # VS_VERSIONINFO: three words, the key "VS_VERSION_INFO", padding to
        # a 4-byte boundary, then VS_FIXEDFILEINFO.
        key = "VS_VERSION_INFO\0".encode("utf-16-le")
        if data[block + 6:block + 6 + len(key)] != key:
            fail(f"the program's version resource is not a VS_VERSIONINFO: {path}")
        fixed = block + 6 + len(key)
        fixed += -fixed % 4
        if u32(fixed) != FIXED_SIGNATURE:
            fail(f"the program's version resource has no fixed file information: {path}")
        ms, ls = u32(fixed + 8), u32(fixed + 12)
    except struct.error:
        fail(f"a Windows program file cut short: {path}")
    print(machine, f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}")


if __name__ == "__main__":
    main()
