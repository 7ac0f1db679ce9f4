#!/usr/bin/env python3
# Draws the program's icon, a wheel rim seen from the side, and writes it as a .ico
# file: one 32 x 32 image, 24 bits per pixel, with a mask that leaves the corners clear.
import math
import struct
import sys

SIZE = 32
CENTRE = (SIZE - 1) / 2.0
SPOKES = 5


def colour_at(x, y):
    """RGB of a pixel, or None where the icon is transparent."""
    dx, dy = x - CENTRE, y - CENTRE
    r = math.hypot(dx, dy)
    if r > 15.6:
        return None
    if r > 12.2:  # tyre, with a lighter sidewall line
        return (70, 70, 74) if 13.6 < r < 14.2 else (28, 28, 30)
    if r > 10.6:  # rim lip
        return (214, 218, 224)
    if r < 2.2:  # centre cap
        return (150, 20, 24)
    if r < 4.2:  # hub
        return (190, 194, 200)
    angle = math.atan2(dy, dx) % (2 * math.pi / SPOKES)
    half = 2 * math.pi / SPOKES / 2
    if abs(angle - half) < 0.28 * (1.0 - r / 30.0):  # spoke, a little wider at the hub
        return (176, 180, 188)
    return (46, 50, 58)  # the gaps between spokes show the brake behind


def build_icon():
    rows = [[colour_at(x, y) for x in range(SIZE)] for y in range(SIZE)]
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom-up
        for colour in row:
            r, g, b = colour or (0, 0, 0)
            pixels += bytes((b, g, r))
        bits = 0
        for x, colour in enumerate(row):
            if colour is None:
                bits |= 1 << (SIZE - 1 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 24, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_wheel_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(build_icon())


if __name__ == "__main__":
    main()
