#!/usr/bin/env python3
"""Packs assets/icon-*.png into assets/tablorin.ico, the Windows program's
main icon: 16, 32 and 48 px in 2, 16 and 256 colours and true colour, and
128 px in true colour (as PNG). Needs ImageMagick (to read the PNGs); the result is
committed, so a build never runs this."""
import os
import struct
import subprocess

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
         (0, 255, 255), (255, 255, 255)]
CUBE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
GRAYS = [(v, v, v) for v in range(8, 256, 6)][:40]
PALETTES = {1: [(0, 0, 0), (255, 255, 255)], 4: VGA16, 8: CUBE + GRAYS}


def rgba(size):
    path = os.path.join(ASSETS, "icon-%d.png" % size)
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def nearest(palette, c):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], c[:3])))


def row_bytes(bits, width):
    return ((bits * width + 31) // 32) * 4


def entry(size, bpp):
    px = rgba(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, 0, 0, 0, 0, 0)
    body = b""
    if bpp in PALETTES:
        palette = PALETTES[bpp]
        body += b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
        body += b"\0\0\0\0" * ((1 << bpp) - len(palette))
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        line = px[y * size:(y + 1) * size]
        if bpp == 32:
            data = b"".join(struct.pack("BBBB", b, g, r, a) for r, g, b, a in line)
        else:
            # Transparent pixels take index 0 under the mask.
            idx = [nearest(PALETTES[bpp], c) if c[3] >= 128 else 0 for c in line]
            bits = 0
            data = bytearray()
            acc = 0
            for i in idx:
                acc = (acc << bpp) | i
                bits += bpp
                if bits == 8:
                    data.append(acc)
                    acc = bits = 0
            if bits:
                data.append(acc << (8 - bits))
            data = bytes(data)
        rows.append(data + b"\0" * (row_bytes(bpp, size) - len(data)))
    body += b"".join(rows)
    mask = []
    for y in range(size - 1, -1, -1):
        line = px[y * size:(y + 1) * size]
        bits = bytearray(row_bytes(1, size))
        for x, c in enumerate(line):
            if c[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.append(bytes(bits))
    return header + body + b"".join(mask)


def png(size):
    # The large image as PNG inside the icon, as Windows reads it since Vista:
    # a quarter of its size as a bitmap.
    path = os.path.join(ASSETS, "icon-%d.png" % size)
    return subprocess.run(["convert", path, "-strip", "PNG32:-"], check=True, capture_output=True).stdout


def main():
    images = [(s, b) for s in (16, 32, 48) for b in (1, 4, 8, 32)] + [(128, 32)]
    blobs = [png(s) if s >= 128 else entry(s, b) for s, b in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (s, b), blob in zip(images, blobs):
        colours = (1 << b) if b < 8 else 0
        out += struct.pack("<BBBBHHII", s % 256, s % 256, colours, 0, 1, b, len(blob), offset)
        offset += len(blob)
    with open(os.path.join(ASSETS, "tablorin.ico"), "wb") as f:
        f.write(out + b"".join(blobs))


if __name__ == "__main__":
    main()
