#!/usr/bin/env python3
"""Draws data/about.bmp, the About window's picture: a small map of ideas, Objects joined by
Links around a central one, in 24-bit colour.

Run from anywhere: python3 scripts/make_about.py. Standard library only.
"""

import math
import os
import struct

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
WIDTH, HEIGHT = 200, 190
BACK = (255, 255, 255)


def write_bmp(path, pixels):
    row = WIDTH * 3
    pad = (4 - row % 4) % 4
    size = 54 + (row + pad) * HEIGHT
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", size, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, size - 54, 2835, 2835, 0, 0))
        for y in range(HEIGHT - 1, -1, -1):
            for x in range(WIDTH):
                r, g, b = pixels[y][x]
                f.write(bytes((b, g, r)))
            f.write(b"\0" * pad)


def main():
    px = [[BACK] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            px[y][x] = c

    def line(x0, y0, x1, y1, c, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for dx in range(width):
                for dy in range(width):
                    put(int(x) + dx, int(y) + dy, c)

    def ellipse(cx, cy, rx, ry, fill, edge):
        for y in range(cy - ry - 1, cy + ry + 2):
            for x in range(cx - rx - 1, cx + rx + 2):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    put(x, y, edge if d > 0.78 else fill)

    def box(l, t, r, b, fill, edge):
        for y in range(t, b):
            for x in range(l, r):
                put(x, y, edge if x in (l, l + 1, r - 2, r - 1) or y in (t, t + 1, b - 2, b - 1) else fill)

    centre = (100, 95)
    around = [(100 + int(70 * math.cos(a)), 95 + int(62 * math.sin(a)))
              for a in (math.radians(d) for d in (-90, -18, 54, 126, 198))]
    colours = [(220, 40, 40), (240, 170, 20), (40, 150, 60), (30, 90, 200), (140, 60, 170)]
    for (x, y) in around:
        line(centre[0], centre[1], x, y, (90, 90, 90))
    line(around[1][0], around[1][1], around[2][0], around[2][1], (170, 170, 170), 1)
    for (x, y), c in zip(around, colours):
        box(x - 17, y - 11, x + 17, y + 11, tuple(min(255, v + 90) for v in c), c)
    ellipse(centre[0], centre[1], 30, 20, (255, 235, 150), (0, 0, 0))
    write_bmp(os.path.join(ROOT, "data", "about.bmp"), px)


if __name__ == "__main__":
    main()
