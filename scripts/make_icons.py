#!/usr/bin/env python3
"""Draws the standard icons (data/icons/<N>.bmp, 16 colours) and data/hint.bmp from simple shapes.

Run from anywhere: python3 scripts/make_icons.py. Standard library only; the BMP bytes are
written here. The live icons (203 clock, 205 calendar, 224 and 229 gauges, 929 and 932 lamps)
leave their middle free for what the program draws over them.
"""

import math
import os
import struct
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The standard 16-colour palette, in its usual index order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


# ---------------------------------------------------------------- canvas

class Canvas:
    """Pixels as palette indices (or RGB triples), x right, y down."""

    def __init__(self, w, h, bg=WHITE):
        self.w, self.h = w, h
        self.p = [[bg] * w for _ in range(h)]

    def px(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h - 1, y1) + 1):
            for x in range(max(0, x0), min(self.w - 1, x1) + 1):
                self.p[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def box(self, x0, y0, x1, y1, fillc, edge=K):
        self.fill(x0, y0, x1, y1, fillc)
        self.rect(x0, y0, x1, y1, edge)

    def line(self, x0, y0, x1, y1, c, dash=0):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x1 >= x0 else -1), (1 if y1 >= y0 else -1)
        err, i = dx + dy, 0
        while True:
            if not dash or (i // dash) % 2 == 0:
                self.px(x0, y0, c)
            i += 1
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def thick(self, x0, y0, x1, y1, c):
        for ox, oy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            self.line(x0 + ox, y0 + oy, x1 + ox, y1 + oy, c)

    def polyline(self, pts, c):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], c)

    def poly(self, pts, c, edge=None):
        """Filled polygon, pixel centres inside by the even-odd rule."""
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(self.w):
                    if a <= x + 0.5 < b:
                        self.p[y][x] = c
        if edge is not None:
            self.polyline(list(pts) + [pts[0]], edge)

    def ellipse(self, cx, cy, rx, ry, fillc=None, edge=K):
        """Centre and radii may be halves: (13.5, 13.5) is the middle of a 28-pixel icon."""
        for y in range(self.h):
            for x in range(self.w):
                d = ((x + 0.5 - cx - 0.5) / (rx + 0.5)) ** 2 + ((y + 0.5 - cy - 0.5) / (ry + 0.5)) ** 2
                if d <= 1.0:
                    if fillc is not None:
                        self.p[y][x] = fillc
        if edge is not None:
            steps = int(8 * (rx + ry)) + 8
            for i in range(steps):
                t = 2 * math.pi * i / steps
                self.px(cx + rx * math.cos(t), cy + ry * math.sin(t), edge)

    def disc(self, cx, cy, r, fillc, edge=K):
        self.ellipse(cx, cy, r, r, fillc, edge)

    def wedge(self, cx, cy, r, a0, a1, c):
        """Pie slice from angle a0 to a1 degrees, 0 up, clockwise."""
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x - cx, y - cy
                if dx * dx + dy * dy <= r * r + r:
                    a = math.degrees(math.atan2(dx, -dy)) % 360
                    if a0 <= a < a1:
                        self.p[y][x] = c

    def arc(self, cx, cy, r, a0, a1, c):
        steps = int(abs(a1 - a0) / 3) + 2
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            self.px(cx + r * math.sin(a), cy - r * math.cos(a), c)

    def text(self, x, y, s, c):
        for ch in s:
            rows = FONT[ch]
            for j, row in enumerate(rows):
                for i, bit in enumerate(row):
                    if bit == "#":
                        self.px(x + i, y + j, c)
            x += len(rows[0]) + 1


# A 3 × 5 font for the few letters the icons show.
FONT = {
    "?": ["###", "  #", " ##", "   ", " # "],
    "!": ["#", "#", "#", " ", "#"],
    "$": [" # ", "###", "## ", " ##", "###"],
    "A": ["###", "# #", "###", "# #", "# #"],
    "B": ["## ", "# #", "## ", "# #", "## "],
    "C": ["###", "#  ", "#  ", "#  ", "###"],
    "i": ["#", " ", "#", "#", "#"],
    "1": [" # ", "## ", " # ", " # ", "###"],
    "2": ["###", "  #", "###", "#  ", "###"],
    "3": ["###", "  #", " ##", "  #", "###"],
    "%": ["# #", "  #", " # ", "#  ", "# #"],
    "+": ["   ", " # ", "###", " # ", "   "],
    "=": ["   ", "###", "   ", "###", "   "],
}


def rot(pts, deg, cx=13.5, cy=13.5):
    t = math.radians(deg)
    c, s = math.cos(t), math.sin(t)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def star_pts(cx, cy, r_out, r_in, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180.0 * i / n)
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def regular(cx, cy, r, n, turn=0.0):
    return [(cx + r * math.sin(math.radians(turn + 360.0 * i / n)),
             cy - r * math.cos(math.radians(turn + 360.0 * i / n))) for i in range(n)]


# ---------------------------------------------------------------- pieces

def person(c, x, y, shirt, size=1.0, skin=YELLOW, legs=NAVY, arms="down"):
    """A standing figure whose head top is at (x, y); about 22 pixels tall at size 1."""
    s = size
    hr = 3 * s
    c.disc(x, y + hr, hr, skin)
    top = y + 2 * hr + 1
    body = [(x - 4 * s, top + 1), (x + 4 * s, top + 1), (x + 4 * s, top + 8 * s), (x - 4 * s, top + 8 * s)]
    c.poly(body, shirt, K)
    if arms == "down":
        c.line(x - 5 * s, top + 2, x - 6 * s, top + 8 * s, shirt)
        c.line(x + 5 * s, top + 2, x + 6 * s, top + 8 * s, shirt)
    elif arms == "up":
        c.thick(x - 5 * s, top + 2, x - 8 * s, top - 5 * s, shirt)
        c.thick(x + 4 * s, top + 2, x + 7 * s, top - 5 * s, shirt)
    elif arms == "out":
        c.thick(x - 5 * s, top + 2, x - 10 * s, top + 2, shirt)
        c.thick(x + 4 * s, top + 2, x + 9 * s, top + 2, shirt)
    leg_top = top + 8 * s + 1
    c.thick(x - 3 * s, leg_top, x - 3 * s, leg_top + 6 * s, legs)
    c.thick(x + 2 * s, leg_top, x + 2 * s, leg_top + 6 * s, legs)


def monitor(c, x0, y0, x1, y1, screen=TEAL):
    c.box(x0, y0, x1, y1, SILVER)
    c.box(x0 + 2, y0 + 2, x1 - 2, y1 - 3, screen)
    mx = (x0 + x1) // 2
    c.fill(mx - 1, y1 + 1, mx + 1, y1 + 2, GREY)
    c.box(mx - 5, y1 + 3, mx + 5, y1 + 4, SILVER)


def arrow_pts(length=22, shaft=4, head=10, headlen=8):
    """A block arrow pointing right, centred on (13.5, 13.5)."""
    x0, x1 = 13.5 - length / 2, 13.5 + length / 2
    hx = x1 - headlen
    return [(x0, 13.5 - shaft / 2), (hx, 13.5 - shaft / 2), (hx, 13.5 - head / 2), (x1, 13.5),
            (hx, 13.5 + head / 2), (hx, 13.5 + shaft / 2), (x0, 13.5 + shaft / 2)]


def frame_axes(c, colour=K):
    c.line(3, 3, 3, 24, colour)
    c.line(3, 24, 25, 24, colour)


# ---------------------------------------------------------------- icons

ICONS = {}


def icon(n, size=28):
    def wrap(fn):
        ICONS[n] = (fn, size)
        return fn
    return wrap


# --- Information (and the live Smart Icons among them)

@icon(201)
def picture(c):
    c.box(1, 3, 26, 24, AQUA, GREY)
    c.rect(2, 4, 25, 23, K)
    c.disc(19, 9, 3, YELLOW, OLIVE)
    c.poly([(3, 23), (10, 12), (15, 18), (18, 15), (25, 23)], GREEN, K)


@icon(202)
def teacher(c):
    c.box(11, 2, 26, 14, GREEN, OLIVE)
    c.line(13, 5, 23, 5, WHITE)
    c.line(13, 8, 20, 8, WHITE)
    c.line(13, 11, 22, 11, WHITE)
    person(c, 6, 5, RED)
    c.line(10, 13, 14, 9, K)


@icon(203)
def clock(c):
    c.disc(13.5, 13.5, 13, WHITE, K)
    c.ellipse(13.5, 13.5, 12, 12, None, GREY)
    for h in range(12):
        a = math.radians(h * 30)
        r0 = 9 if h % 3 else 8
        c.line(13.5 + r0 * math.sin(a), 13.5 - r0 * math.cos(a),
               13.5 + 11 * math.sin(a), 13.5 - 11 * math.cos(a), NAVY if h % 3 == 0 else K)
    c.fill(13, 13, 14, 14, K)


@icon(204)
def info(c):
    c.disc(13.5, 13.5, 12, BLUE, NAVY)
    c.fill(12, 6, 15, 9, WHITE)
    c.fill(12, 11, 15, 21, WHITE)
    c.fill(10, 11, 11, 12, WHITE)
    c.fill(10, 20, 17, 21, WHITE)


@icon(205)
def calendar(c):
    c.box(2, 3, 25, 26, WHITE)
    c.fill(3, 4, 24, 8, RED)
    c.line(3, 9, 24, 9, K)
    for x in (7, 13, 19):
        c.fill(x, 1, x + 1, 5, GREY)
    c.line(22, 25, 24, 23, GREY)
    c.line(3, 26, 25, 26, GREY)


@icon(206)
def question(c):
    c.disc(13.5, 13.5, 12, YELLOW, OLIVE)
    c.poly([(9, 10), (9, 6), (12, 4), (16, 4), (19, 6), (19, 11), (15, 14), (15, 17), (12, 17), (12, 13),
            (16, 10), (16, 7), (12, 7), (12, 10)], K)
    c.fill(12, 19, 15, 22, K)


@icon(207)
def warning(c):
    c.poly([(13.5, 1), (27, 26), (0, 26)], YELLOW, K)
    c.fill(12, 8, 15, 18, K)
    c.fill(12, 21, 15, 23, K)


@icon(208)
def stop(c):
    c.poly(regular(13.5, 13.5, 13.5, 8, 22.5), RED, MAROON)
    c.fill(6, 12, 21, 15, WHITE)


@icon(209)
def bulb(c):
    c.disc(13.5, 10, 8, YELLOW, K)
    c.box(10, 17, 17, 23, SILVER, K)
    c.line(10, 19, 17, 19, GREY)
    c.line(10, 21, 17, 21, GREY)
    c.fill(12, 24, 15, 25, K)
    c.line(11, 12, 13, 7, OLIVE)
    c.line(16, 12, 14, 7, OLIVE)


@icon(210)
def book(c):
    c.poly([(2, 5), (13, 7), (13, 25), (2, 23)], WHITE, K)
    c.poly([(14, 7), (25, 5), (25, 23), (14, 25)], WHITE, K)
    c.fill(1, 24, 26, 25, MAROON)
    for y in (10, 13, 16, 19):
        c.line(4, y - 1, 11, y, GREY)
        c.line(16, y, 23, y - 1, GREY)


@icon(211)
def document(c):
    c.poly([(5, 1), (18, 1), (23, 6), (23, 26), (5, 26)], WHITE, K)
    c.poly([(18, 1), (18, 6), (23, 6)], SILVER, K)
    for y in range(9, 24, 3):
        c.line(8, y, 20 if y % 2 else 17, y, NAVY)


@icon(212)
def envelope(c):
    c.box(1, 6, 26, 22, WHITE)
    c.line(1, 6, 13, 15, K)
    c.line(26, 6, 14, 15, K)
    c.line(1, 22, 10, 13, GREY)
    c.line(26, 22, 17, 13, GREY)
    c.fill(21, 8, 24, 11, RED)


@icon(213)
def telephone(c):
    c.poly([(3, 15), (6, 10), (21, 10), (24, 15), (24, 24), (3, 24)], RED, MAROON)
    c.poly([(1, 9), (5, 4), (22, 4), (26, 9), (26, 11), (20, 11), (19, 8), (8, 8), (7, 11), (1, 11)], K)
    c.disc(13.5, 17, 4, WHITE, K)
    c.fill(13, 16, 14, 18, GREY)


@icon(214)
def house(c):
    c.poly([(13.5, 2), (26, 13), (1, 13)], RED, MAROON)
    c.box(4, 13, 23, 25, YELLOW, K)
    c.box(11, 17, 16, 25, MAROON, K)
    c.box(6, 15, 9, 18, AQUA, K)
    c.box(18, 15, 21, 18, AQUA, K)
    c.fill(19, 3, 21, 8, GREY)


@icon(215)
def key(c):
    c.disc(7, 13.5, 5, YELLOW, OLIVE)
    c.disc(6, 13.5, 1, WHITE, OLIVE)
    c.fill(12, 12, 25, 15, YELLOW)
    c.rect(12, 12, 25, 15, OLIVE)
    c.fill(19, 16, 20, 19, OLIVE)
    c.fill(23, 16, 24, 18, OLIVE)


@icon(216)
def lock(c):
    c.fill(7, 4, 9, 13, GREY)
    c.fill(18, 4, 20, 13, GREY)
    c.fill(7, 2, 20, 4, GREY)
    c.box(4, 12, 23, 26, YELLOW, OLIVE)
    c.disc(13.5, 17, 2, K, K)
    c.fill(13, 18, 14, 23, K)


@icon(217)
def talk(c):
    c.disc(7, 17, 5, YELLOW, K)
    c.fill(2, 23, 12, 27, BLUE)
    c.poly([(12, 2), (26, 2), (26, 11), (18, 11), (14, 15), (15, 11), (12, 11)], WHITE, K)
    c.line(15, 5, 23, 5, GREY)
    c.line(15, 8, 21, 8, GREY)


@icon(218)
def star(c):
    c.poly(star_pts(13.5, 14.5, 13, 5.5), YELLOW, OLIVE)


@icon(219)
def flag(c):
    c.fill(4, 2, 5, 26, MAROON)
    c.poly([(6, 3), (24, 3), (19, 9), (24, 15), (6, 15)], RED, MAROON)
    c.fill(2, 25, 8, 26, K)


@icon(220)
def check(c):
    c.poly([(2, 14), (6, 10), (11, 16), (22, 3), (26, 7), (11, 24)], GREEN, K)


@icon(221)
def cross(c):
    c.poly(rot([(11, 1), (16, 1), (16, 11), (26, 11), (26, 16), (16, 16), (16, 26), (11, 26), (11, 16),
                (1, 16), (1, 11), (11, 11)], 45), RED, MAROON)


@icon(222)
def magnifier(c):
    c.disc(11, 11, 8, AQUA, K)
    c.ellipse(11, 11, 7, 7, None, NAVY)
    c.line(8, 7, 6, 10, WHITE)
    c.poly([(16, 18), (18, 16), (26, 24), (24, 26)], MAROON, K)


@icon(223)
def bell(c):
    c.poly([(13.5, 3), (19, 6), (20, 17), (24, 21), (3, 21), (7, 17), (8, 6)], YELLOW, OLIVE)
    c.disc(13.5, 23, 2, OLIVE, K)
    c.fill(13, 1, 14, 3, OLIVE)


@icon(224)
def vertical_gauge(c):
    # The program draws a vertical red needle that moves across the scale.
    c.box(0, 4, 27, 23, WHITE)
    c.rect(1, 5, 26, 22, GREY)
    for i in range(6):
        x = 3 + i * 22 // 5
        c.line(x, 5, x, 8 if i % 5 else 9, K)
        c.line(x, 19 if i % 5 else 18, x, 22, K)
    c.fill(3, 24, 9, 26, GREEN)
    c.fill(10, 24, 17, 26, YELLOW)
    c.fill(18, 24, 25, 26, RED)


@icon(225)
def dial(c):
    c.box(1, 3, 26, 25, SILVER)
    c.box(3, 5, 24, 18, WHITE, GREY)
    c.arc(13.5, 17, 9, -70, 70, K)
    for a in range(-60, 61, 30):
        r = math.radians(a)
        c.line(13.5 + 7 * math.sin(r), 17 - 7 * math.cos(r), 13.5 + 9 * math.sin(r), 17 - 9 * math.cos(r), K)
    c.line(13.5, 17, 19, 10, RED)
    c.fill(5, 21, 8, 23, LIME)
    c.fill(11, 21, 16, 23, K)
    c.fill(19, 21, 22, 23, RED)


@icon(228)
def globe(c):
    c.disc(13.5, 13.5, 12, BLUE, NAVY)
    c.poly([(6, 6), (11, 4), (13, 8), (10, 12), (11, 17), (8, 20), (5, 13)], GREEN)
    c.poly([(15, 10), (21, 7), (24, 12), (22, 18), (17, 22), (16, 15)], GREEN)
    c.ellipse(13.5, 13.5, 5, 12, None, AQUA)
    c.line(2, 13, 25, 13, AQUA)


@icon(229)
def horizontal_gauge(c):
    # The program draws a horizontal red needle that moves along the scale.
    c.box(4, 0, 23, 27, WHITE)
    c.rect(5, 1, 22, 26, GREY)
    for i in range(6):
        y = 3 + i * 22 // 5
        c.line(5, y, 8 if i % 5 else 9, y, K)
        c.line(19 if i % 5 else 18, y, 22, y, K)
    c.fill(24, 3, 26, 9, RED)
    c.fill(24, 10, 26, 17, YELLOW)
    c.fill(24, 18, 26, 25, GREEN)


@icon(230)
def hourglass(c):
    c.fill(5, 1, 22, 3, MAROON)
    c.fill(5, 24, 22, 26, MAROON)
    c.poly([(7, 4), (20, 4), (15, 13.5), (20, 23), (7, 23), (12, 13.5)], WHITE, K)
    c.poly([(9, 7), (18, 7), (14, 13), (13, 13)], YELLOW)
    c.poly([(13.5, 17), (18, 23), (9, 23)], YELLOW)
    c.line(13, 13, 13, 19, OLIVE)


# --- Charts

def bars(c, values, colours, horizontal=False, stacked=None, base=24):
    n = len(values)
    w = 20 // n
    for i, v in enumerate(values):
        col = colours[i % len(colours)]
        if horizontal:
            y = 5 + i * w
            c.box(4, y, 4 + v, y + w - 2, col)
        else:
            x = 5 + i * w
            c.box(x, base - v, x + w - 2, base, col)
            if stacked:
                s = stacked[i]
                c.box(x, base - v - s, x + w - 2, base - v, YELLOW)
    frame_axes(c)



def line_chart(c, ys, colour, dots=False, area=False):
    xs = [4 + i * 21 // (len(ys) - 1) for i in range(len(ys))]
    pts = list(zip(xs, ys))
    if area:
        c.poly(pts + [(xs[-1], 24), (xs[0], 24)], colour)
    else:
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.thick(x0, y0, x1, y1, colour)
        if dots:
            for x, y in pts:
                c.fill(x - 1, y - 1, x + 1, y + 1, K)
    frame_axes(c)


def pie(c, cuts, colours, r=12, hole=0):
    c.disc(13.5, 13.5, r, colours[0], None)
    edges = [0] + cuts + [360]
    for i, (a0, a1) in enumerate(zip(edges, edges[1:])):
        c.wedge(13.5, 13.5, r, a0, a1, colours[i % len(colours)])
    c.ellipse(13.5, 13.5, r, r, None, K)
    for a in cuts + [0]:
        t = math.radians(a)
        c.line(13.5, 13.5, 13.5 + r * math.sin(t), 13.5 - r * math.cos(t), K)
    if hole:
        c.disc(13.5, 13.5, hole, WHITE, K)


@icon(226)
def chart_bars(c):
    bars(c, [8, 14, 11, 18], [BLUE, RED, GREEN, YELLOW])


@icon(227)
def chart_pie(c):
    pie(c, [100, 220], [RED, BLUE, YELLOW])


@icon(251)
def chart_bars_blue(c):
    bars(c, [6, 10, 15, 19], [BLUE])


@icon(252)
def chart_bars_falling(c):
    bars(c, [19, 14, 10, 5], [RED])


@icon(253)
def chart_hbars(c):
    bars(c, [18, 11, 15, 7], [GREEN, TEAL], horizontal=True)


@icon(254)
def chart_stacked(c):
    bars(c, [6, 9, 5, 11], [BLUE], stacked=[8, 5, 10, 6])


@icon(255)
def chart_line(c):
    line_chart(c, [20, 13, 16, 8, 10, 4], RED)


@icon(256)
def chart_line_dots(c):
    line_chart(c, [8, 12, 10, 17, 15, 21], BLUE, dots=True)


@icon(258)
def chart_area(c):
    line_chart(c, [18, 12, 14, 7, 10, 5], GREEN, area=True)


@icon(259)
def chart_pie_two(c):
    pie(c, [135], [BLUE, YELLOW])


@icon(260)
def chart_doughnut(c):
    pie(c, [90, 200, 290], [RED, GREEN, BLUE, YELLOW], hole=5)


@icon(261)
def chart_scatter(c):
    frame_axes(c)
    for x, y in ((6, 20), (9, 17), (12, 18), (13, 13), (16, 12), (18, 9), (21, 10), (23, 5), (8, 12), (20, 16)):
        c.fill(x, y, x + 1, y + 1, BLUE)


@icon(262)
def chart_histogram(c):
    frame_axes(c)
    for i, h in enumerate([3, 7, 12, 17, 13, 8, 4]):
        x = 5 + i * 3
        c.box(x, 24 - h, x + 3, 24, AQUA)


@icon(263)
def chart_bars_3d(c):
    frame_axes(c)
    for i, h in enumerate([9, 15, 12]):
        x = 5 + i * 7
        c.poly([(x, 24 - h), (x + 2, 22 - h), (x + 7, 22 - h), (x + 5, 24 - h)], SILVER, K)
        c.poly([(x + 5, 24 - h), (x + 7, 22 - h), (x + 7, 22), (x + 5, 24)], GREY, K)
        c.box(x, 24 - h, x + 5, 24, [RED, GREEN, BLUE][i])


@icon(264)
def chart_gantt(c):
    c.rect(2, 2, 25, 25, K)
    for i, (a, b, col) in enumerate(((4, 10, BLUE), (9, 15, RED), (13, 22, GREEN), (19, 24, YELLOW))):
        y = 5 + i * 5
        c.box(a, y, b, y + 2, col)
    for x in (8, 14, 20):
        c.line(x, 3, x, 24, SILVER)


@icon(265)
def chart_org(c):
    c.box(9, 2, 18, 7, YELLOW)
    c.line(13, 8, 13, 11, K)
    c.line(4, 11, 23, 11, K)
    for x in (4, 13, 23):
        c.line(x, 11, x, 15, K)
        c.box(x - 3, 15, x + 3, 20, AQUA)
    c.line(4, 21, 4, 23, K)
    c.box(1, 23, 7, 26, LIME)


@icon(266)
def chart_flow(c):
    c.ellipse(13.5, 3, 7, 2, LIME, K)
    c.line(13, 6, 13, 8, K)
    c.poly([(13.5, 8), (20, 12.5), (13.5, 17), (7, 12.5)], YELLOW, K)
    c.line(13, 17, 13, 20, K)
    c.box(7, 20, 20, 25, AQUA)
    c.line(20, 12, 25, 12, K)
    c.line(25, 12, 25, 22, K)
    c.line(21, 22, 25, 22, K)


@icon(267)
def chart_table(c):
    c.box(1, 3, 26, 24, WHITE)
    c.fill(2, 4, 25, 7, NAVY)
    for y in (8, 12, 16, 20):
        c.line(1, y, 26, y, GREY)
    for x in (9, 17):
        c.line(x, 8, x, 24, GREY)
    c.fill(2, 9, 8, 11, SILVER)
    c.fill(2, 13, 8, 15, SILVER)
    c.fill(2, 17, 8, 19, SILVER)
    c.fill(2, 21, 8, 23, SILVER)


@icon(268)
def chart_radar(c):
    outer = regular(13.5, 14, 12, 5)
    mid = regular(13.5, 14, 6, 5)
    c.polyline(outer + [outer[0]], GREY)
    c.polyline(mid + [mid[0]], SILVER)
    for p in outer:
        c.line(13.5, 14, p[0], p[1], SILVER)
    data = [(13.5 + r * math.sin(math.radians(72 * i)), 14 - r * math.cos(math.radians(72 * i)))
            for i, r in enumerate((10, 6, 11, 5, 8))]
    c.poly(data, RED, MAROON)


@icon(269)
def chart_candles(c):
    frame_axes(c)
    for i, (lo, a, b, hi, col) in enumerate(((20, 17, 12, 9, GREEN), (18, 14, 9, 6, RED),
                                              (15, 12, 8, 4, GREEN), (17, 15, 10, 7, RED))):
        x = 7 + i * 5
        c.line(x, hi, x, lo, K)
        c.box(x - 1, b, x + 1, a, col)


@icon(270)
def chart_trend_up(c):
    bars(c, [5, 8, 11, 14], [SILVER])
    c.thick(5, 18, 20, 5, RED)
    c.poly([(17, 3), (24, 2), (22, 9)], RED)


@icon(271)
def chart_trend_down(c):
    bars(c, [14, 11, 8, 5], [SILVER])
    c.thick(5, 6, 20, 18, BLUE)
    c.poly([(17, 21), (24, 23), (22, 15)], BLUE)


@icon(272)
def chart_step(c):
    line_chart(c, [20, 20, 14, 14, 8, 8, 12, 12], PURPLE)


@icon(273)
def placeholder(c):
    for y in (2, 25):
        c.line(2, y, 25, y, GREY, dash=3)
    for x in (2, 25):
        c.line(x, 2, x, 25, GREY, dash=3)


@icon(274)
def chart_combo(c):
    bars(c, [7, 12, 9, 15], [AQUA])
    c.polyline([(7, 14), (12, 9), (17, 11), (22, 5)], MAROON)
    for x, y in ((7, 14), (12, 9), (17, 11), (22, 5)):
        c.fill(x - 1, y - 1, x + 1, y + 1, MAROON)


@icon(275)
def chart_pyramid(c):
    c.poly([(13.5, 2), (25, 25), (2, 25)], WHITE, K)
    c.poly([(13.5, 2), (17.5, 9.5), (9.5, 9.5)], RED)
    c.poly([(9, 10.5), (18, 10.5), (21.5, 17.5), (5.5, 17.5)], YELLOW)
    c.poly([(5, 18.5), (22, 18.5), (25, 25), (2, 25)], GREEN)
    c.polyline([(13.5, 2), (25, 25), (2, 25), (13.5, 2)], K)


@icon(276, size=32)
def chart_board(c):
    c.box(1, 1, 30, 24, WHITE, K)
    c.fill(2, 2, 29, 4, NAVY)
    for i, h in enumerate((6, 11, 8, 15, 12)):
        x = 5 + i * 5
        c.box(x, 22 - h, x + 3, 22, [BLUE, RED, GREEN, YELLOW, FUCHSIA][i])
    c.line(15, 25, 9, 31, K)
    c.line(16, 25, 22, 31, K)
    c.line(15, 25, 15, 30, K)


@icon(907)
def chart_multi_line(c):
    line_chart(c, [18, 15, 17, 11, 9, 6], BLUE)
    for (x0, y0), (x1, y1) in zip([(4, 10), (8, 13), (12, 12), (16, 17), (20, 15), (25, 19)],
                                  [(8, 13), (12, 12), (16, 17), (20, 15), (25, 19)]):
        c.line(x0, y0, x1, y1, RED)


# --- Arrows

def block_arrow(deg, colour):
    def draw(c):
        c.poly(rot(arrow_pts(), deg), colour, K)
    return draw


for n, deg, colour in ((301, 0, BLUE), (302, 180, BLUE), (303, -90, GREEN), (304, 90, GREEN),
                       (305, -45, RED), (306, -135, RED), (308, 45, PURPLE), (309, 135, PURPLE)):
    icon(n)(block_arrow(deg, colour))


@icon(310)
def arrow_left_right(c):
    c.poly([(1, 13.5), (8, 6), (8, 11), (19, 11), (19, 6), (26, 13.5), (19, 21), (19, 16), (8, 16), (8, 21)],
           TEAL, K)


@icon(311)
def arrow_up_down(c):
    c.poly(rot([(1, 13.5), (8, 6), (8, 11), (19, 11), (19, 6), (26, 13.5), (19, 21), (19, 16), (8, 16), (8, 21)],
               90), OLIVE, K)


@icon(312)
def arrow_four_way(c):
    c.poly([(13.5, 0), (19, 6), (15, 6), (15, 12), (21, 12), (21, 8), (27, 13.5), (21, 19), (21, 15), (15, 15),
            (15, 21), (19, 21), (13.5, 27), (8, 21), (12, 21), (12, 15), (6, 15), (6, 19), (0, 13.5), (6, 8),
            (6, 12), (12, 12), (12, 6), (8, 6)], MAROON, K)


def curved_arrow(clockwise, colour):
    def draw(c):
        outer, inner = 11.5, 6.5
        span = range(40, 300, 10)
        pts = [(13.5 + outer * math.sin(math.radians(a)), 14 - outer * math.cos(math.radians(a))) for a in span]
        pts += [(13.5 + inner * math.sin(math.radians(a)), 14 - inner * math.cos(math.radians(a)))
                for a in reversed(span)]
        end = 300 if clockwise else 40
        t = math.radians(end)
        side = 1 if clockwise else -1
        mid = (outer + inner) / 2
        tip_a = math.radians(end + side * 30)
        head = [(13.5 + (outer + 3.5) * math.sin(t), 14 - (outer + 3.5) * math.cos(t)),
                (13.5 + mid * math.sin(tip_a), 14 - mid * math.cos(tip_a)),
                (13.5 + (inner - 3.5) * math.sin(t), 14 - (inner - 3.5) * math.cos(t))]
        c.poly(pts, colour, K)
        c.poly(head, colour, K)
    return draw


icon(313)(curved_arrow(True, BLUE))
icon(314)(curved_arrow(False, RED))


# --- Computers

@icon(351)
def computer_monitor(c):
    monitor(c, 2, 2, 25, 19)
    c.line(6, 6, 12, 6, WHITE)


@icon(353)
def computer_desktop(c):
    c.box(1, 17, 26, 25, SILVER)
    c.fill(17, 20, 23, 21, K)
    c.fill(4, 20, 5, 21, LIME)
    c.box(4, 1, 23, 15, SILVER)
    c.box(6, 3, 21, 12, BLUE)


@icon(354)
def floppy(c):
    c.poly([(2, 2), (22, 2), (25, 5), (25, 25), (2, 25)], NAVY, K)
    c.box(7, 2, 19, 9, SILVER)
    c.fill(15, 3, 17, 8, NAVY)
    c.box(5, 14, 22, 25, WHITE)
    c.line(7, 17, 20, 17, BLUE)
    c.line(7, 20, 20, 20, BLUE)


@icon(355)
def printer(c):
    c.box(7, 1, 20, 10, WHITE)
    c.box(1, 9, 26, 20, SILVER)
    c.fill(20, 12, 23, 13, LIME)
    c.box(5, 17, 22, 26, WHITE)
    c.line(8, 21, 19, 21, GREY)
    c.line(8, 23, 16, 23, GREY)


@icon(356)
def keyboard(c):
    c.box(0, 8, 27, 21, SILVER)
    for row, y in enumerate((10, 13, 16)):
        for x in range(2 + row, 25, 3):
            c.fill(x, y, x + 1, y + 1, GREY)
    c.fill(7, 19, 20, 19, GREY)


@icon(357)
def mouse(c):
    c.ellipse(13.5, 16, 8, 10, SILVER, K)
    c.line(5, 13, 22, 13, K)
    c.line(13, 6, 13, 13, K)
    c.polyline([(13, 6), (13, 3), (17, 1), (24, 1)], GREY)


@icon(358)
def network(c):
    for x0, y0 in ((1, 1), (17, 1), (9, 17)):
        c.box(x0, y0, x0 + 9, y0 + 6, SILVER)
        c.fill(x0 + 2, y0 + 2, x0 + 7, y0 + 4, TEAL)
    c.line(6, 8, 6, 12, K)
    c.line(21, 8, 21, 12, K)
    c.line(6, 12, 21, 12, K)
    c.line(13, 12, 13, 16, K)


@icon(359)
def hard_disk(c):
    c.box(1, 5, 26, 22, GREY)
    c.disc(11, 13.5, 7, SILVER, K)
    c.disc(11, 13.5, 1, K, K)
    c.thick(15, 19, 22, 8, YELLOW)
    c.fill(22, 19, 24, 20, RED)


@icon(360)
def compact_disc(c):
    c.disc(13.5, 13.5, 12, SILVER, K)
    c.wedge(13.5, 13.5, 11, 20, 70, AQUA)
    c.wedge(13.5, 13.5, 11, 200, 250, FUCHSIA)
    c.disc(13.5, 13.5, 3, WHITE, GREY)


@icon(361)
def laptop(c):
    c.box(4, 3, 23, 17, SILVER)
    c.box(6, 5, 21, 15, TEAL)
    c.poly([(4, 18), (23, 18), (27, 24), (0, 24)], SILVER, K)
    c.line(6, 20, 21, 20, GREY)
    c.line(5, 22, 22, 22, GREY)


@icon(362)
def server(c):
    c.box(6, 0, 21, 27, GREY)
    for y in (3, 9, 15):
        c.box(8, y, 19, y + 4, SILVER)
        c.fill(17, y + 2, 18, y + 2, LIME)
    c.disc(13.5, 23, 1, K, K)


@icon(363)
def modem(c):
    c.box(2, 13, 25, 22, SILVER)
    for i, col in enumerate((LIME, LIME, RED, YELLOW)):
        c.fill(5 + i * 4, 16, 6 + i * 4, 17, col)
    c.fill(5, 19, 22, 19, GREY)
    c.arc(20, 12, 4, -30, 30, K)
    c.arc(20, 12, 7, -30, 30, K)
    c.arc(20, 12, 10, -30, 30, K)


@icon(364)
def scanner(c):
    c.poly([(1, 14), (26, 14), (26, 23), (1, 23)], SILVER, K)
    c.poly([(2, 13), (25, 13), (22, 4), (5, 4)], GREY, K)
    c.fill(3, 17, 24, 18, AQUA)
    c.fill(21, 20, 23, 21, LIME)


@icon(919)
def database(c):
    c.ellipse(13.5, 22, 9.5, 3, AQUA, K)
    c.fill(5, 5, 22, 21, AQUA)
    c.line(4, 5, 4, 22, K)
    c.line(23, 5, 23, 22, K)
    c.arc(13.5, 10, 9.5, 100, 260, TEAL)
    c.arc(13.5, 16, 9.5, 100, 260, TEAL)
    c.ellipse(13.5, 5, 9.5, 3, WHITE, K)


# --- People

def figure(shirt, arms="down", legs=NAVY, skin=YELLOW):
    def draw(c):
        person(c, 13.5, 1, shirt, 1.2, skin=skin, legs=legs, arms=arms)
    return draw


icon(401)(figure(BLUE))
icon(402)(figure(RED))
icon(403)(figure(GREEN, legs=K))
icon(411)(figure(FUCHSIA, arms="up"))
icon(412)(figure(TEAL, arms="out"))
icon(422)(figure(GREY, legs=K, skin=SILVER))


@icon(404)
def two_people(c):
    person(c, 8, 2, BLUE)
    person(c, 19, 2, RED)


@icon(405)
def three_people(c):
    person(c, 5, 4, GREEN, 0.9)
    person(c, 22, 4, PURPLE, 0.9)
    person(c, 13.5, 1, BLUE)


@icon(406)
def head_profile(c):
    c.poly([(8, 3), (15, 1), (21, 4), (23, 10), (26, 15), (23, 16), (23, 20), (19, 21), (18, 26), (8, 26),
            (9, 21), (5, 17), (4, 10)], YELLOW, K)
    c.poly([(8, 3), (15, 1), (21, 4), (22, 7), (14, 6), (10, 12), (6, 13), (4, 10)], MAROON)
    c.fill(18, 9, 19, 10, K)


@icon(407)
def face(c):
    c.disc(13.5, 14, 11, YELLOW, K)
    c.fill(9, 10, 10, 12, K)
    c.fill(17, 10, 18, 12, K)
    c.line(10, 19, 17, 19, K)
    c.line(13, 13, 13, 16, OLIVE)


@icon(408)
def smiling_face(c):
    c.disc(13.5, 13.5, 12, YELLOW, K)
    c.fill(9, 9, 10, 11, K)
    c.fill(17, 9, 18, 11, K)
    c.arc(13.5, 13.5, 7, 120, 240, K)


@icon(409)
def woman(c):
    c.disc(13.5, 4, 3.5, YELLOW, K)
    c.poly([(10, 9), (17, 9), (22, 21), (5, 21)], FUCHSIA, K)
    c.thick(10, 22, 10, 26, K)
    c.thick(16, 22, 16, 26, K)
    c.line(9, 10, 6, 16, FUCHSIA)
    c.line(18, 10, 21, 16, FUCHSIA)


@icon(410)
def speaker(c):
    person(c, 10, 1, BLUE)
    c.poly([(14, 14), (26, 14), (24, 27), (16, 27)], MAROON, K)
    c.line(14, 9, 18, 13, K)


@icon(413)
def family(c):
    person(c, 9, 1, BLUE, 1.1)
    person(c, 21, 10, RED, 0.7)


@icon(414)
def person_question(c):
    person(c, 9, 5, GREEN)
    c.poly([(16, 1), (27, 1), (27, 10), (21, 10), (18, 13), (19, 10), (16, 10)], WHITE, K)
    c.text(20, 3, "?", BLUE)


@icon(415)
def person_at_computer(c):
    person(c, 7, 3, RED, 0.9)
    monitor(c, 14, 4, 26, 14)
    c.fill(11, 19, 26, 20, MAROON)


@icon(416)
def open_hand(c):
    c.poly([(6, 14), (6, 6), (8, 6), (9, 12), (9, 3), (11, 3), (12, 11), (12, 2), (14, 2), (15, 11), (15, 4),
            (17, 4), (18, 13), (20, 9), (23, 10), (19, 20), (16, 26), (9, 26), (6, 20)], YELLOW, K)


@icon(417)
def pointing_hand(c):
    c.poly([(2, 11), (16, 11), (16, 8), (26, 8), (26, 11), (18, 12), (18, 22), (8, 22), (4, 18), (2, 14)],
           YELLOW, K)
    c.line(9, 15, 17, 15, OLIVE)
    c.line(9, 18, 17, 18, OLIVE)
    c.fill(0, 11, 1, 20, BLUE)


@icon(418)
def thumbs_up(c):
    c.poly([(10, 12), (12, 2), (15, 2), (15, 10), (23, 10), (24, 13), (23, 25), (10, 25)], YELLOW, K)
    c.box(4, 12, 9, 26, BLUE)
    for y in (14, 18, 22):
        c.line(17, y, 23, y, OLIVE)


@icon(419)
def couple(c):
    person(c, 8, 2, NAVY)
    c.disc(19, 5, 3, YELLOW, K)
    c.poly([(17, 10), (21, 10), (25, 22), (13, 22)], RED, K)
    c.thick(17, 23, 17, 26, K)
    c.thick(21, 23, 21, 26, K)


@icon(420)
def crowd(c):
    for x, y, col in ((5, 5, BLUE), (13.5, 3, RED), (22, 5, GREEN), (9, 13, PURPLE), (18, 13, TEAL)):
        c.disc(x, y, 3, YELLOW, K)
        c.poly([(x - 4, y + 5), (x + 4, y + 5), (x + 5, y + 12), (x - 5, y + 12)], col, K)


@icon(421)
def sitting(c):
    c.disc(10, 4, 3, YELLOW, K)
    c.poly([(7, 9), (13, 9), (13, 17), (7, 17)], BLUE, K)
    c.thick(13, 16, 20, 16, NAVY)
    c.thick(20, 16, 20, 24, NAVY)
    c.fill(4, 18, 17, 19, MAROON)
    c.line(5, 19, 5, 26, MAROON)
    c.line(16, 19, 16, 26, MAROON)
    c.line(5, 8, 5, 18, MAROON)


@icon(423)
def worker(c):
    person(c, 13.5, 3, LIME, 1.1, legs=OLIVE)
    c.poly([(8, 5), (10, 1), (17, 1), (19, 5), (21, 6), (6, 6)], YELLOW, K)


# --- Further symbols

@icon(901)
def circle(c):
    c.disc(13.5, 13.5, 12, RED, K)


@icon(902)
def square(c):
    c.box(3, 3, 24, 24, BLUE)


@icon(903)
def triangle(c):
    c.poly([(13.5, 2), (26, 25), (1, 25)], GREEN, K)


@icon(904)
def diamond(c):
    c.poly([(13.5, 0), (27, 13.5), (13.5, 27), (0, 13.5)], YELLOW, K)


@icon(905)
def hexagon(c):
    c.poly(regular(13.5, 13.5, 13, 6, 30), PURPLE, K)


@icon(906)
def six_point_star(c):
    c.poly(regular(13.5, 14.5, 13, 3), AQUA, None)
    c.poly(regular(13.5, 12.5, 13, 3, 60), AQUA, None)
    c.polyline(star_pts(13.5, 13.5, 13, 7.5, 6) + [star_pts(13.5, 13.5, 13, 7.5, 6)[0]], NAVY)


@icon(908)
def sun(c):
    for a in range(0, 360, 45):
        t = math.radians(a)
        c.thick(13.5 + 8 * math.sin(t), 13.5 - 8 * math.cos(t), 13.5 + 12 * math.sin(t),
                13.5 - 12 * math.cos(t), RED)
    c.disc(13.5, 13.5, 6, YELLOW, RED)


@icon(909)
def cloud(c):
    c.disc(9, 15, 5, SILVER, None)
    c.disc(15, 11, 6, SILVER, None)
    c.disc(20, 16, 4, SILVER, None)
    c.fill(7, 16, 21, 20, SILVER)
    c.line(5, 20, 22, 20, GREY)


@icon(910)
def moon(c):
    c.disc(13.5, 13.5, 11, YELLOW, OLIVE)
    c.disc(18.5, 10.5, 10, WHITE, None)


@icon(911)
def heart(c):
    c.disc(8, 9, 6, RED, None)
    c.disc(19, 9, 6, RED, None)
    c.poly([(2, 11), (25, 11), (13.5, 25)], RED)


@icon(912)
def sad_face(c):
    c.disc(13.5, 13.5, 12, AQUA, K)
    c.fill(9, 9, 10, 11, K)
    c.fill(17, 9, 18, 11, K)
    c.arc(13.5, 24, 7, -50, 50, K)


@icon(913)
def spiral(c):
    pts = []
    for i in range(160):
        a = i * 0.12
        r = 0.9 * a
        pts.append((13.5 + r * math.sin(a), 13.5 - r * math.cos(a)))
    c.polyline(pts, PURPLE)


@icon(914)
def rain(c):
    cloud(c)
    for x in (8, 13, 18):
        c.line(x, 22, x - 2, 26, BLUE)


@icon(915)
def recycle(c):
    for k in range(3):
        pts = [(13.5 + 11 * math.sin(math.radians(a)), 13.5 - 11 * math.cos(math.radians(a)))
               for a in range(k * 120 + 15, k * 120 + 95, 8)]
        c.polyline(pts, GREEN)
        c.polyline([(x + 0.8, y + 0.8) for x, y in pts], GREEN)
        end = math.radians(k * 120 + 100)
        tip = (13.5 + 11 * math.sin(end), 13.5 - 11 * math.cos(end))
        c.poly(rot([(tip[0] - 4, tip[1] - 4), tip, (tip[0] - 4, tip[1] + 4)], 0, *tip), GREEN)


@icon(916)
def snowflake(c):
    for a in range(0, 180, 60):
        t = math.radians(a)
        c.line(13.5 - 12 * math.sin(t), 13.5 - 12 * math.cos(t), 13.5 + 12 * math.sin(t), 13.5 + 12 * math.cos(t),
               BLUE)
        for s in (-1, 1):
            bx, by = 13.5 + s * 7 * math.sin(t), 13.5 + s * 7 * math.cos(t)
            for d in (-50, 50):
                u = t + math.radians(d)
                c.line(bx, by, bx + s * 4 * math.sin(u), by + s * 4 * math.cos(u), BLUE)


@icon(917)
def tree(c):
    c.fill(12, 19, 15, 26, MAROON)
    c.poly([(13.5, 1), (22, 12), (18, 12), (24, 20), (3, 20), (9, 12), (5, 12)], GREEN, K)


@icon(918)
def flower(c):
    c.line(13, 14, 13, 26, GREEN)
    c.poly([(13, 22), (7, 18), (13, 20)], GREEN)
    for a in range(0, 360, 60):
        t = math.radians(a)
        c.disc(13.5 + 5 * math.sin(t), 9 - 5 * math.cos(t), 3, FUCHSIA, None)
    c.disc(13.5, 9, 2.5, YELLOW, None)


@icon(920)
def note(c):
    c.ellipse(7, 21, 4, 3, K, K)
    c.ellipse(20, 18, 4, 3, K, K)
    c.fill(10, 4, 11, 21, K)
    c.fill(23, 1, 24, 18, K)
    c.poly([(10, 4), (24, 1), (24, 5), (10, 8)], K)


@icon(921)
def lightning(c):
    c.poly([(16, 0), (6, 15), (13, 15), (9, 27), (22, 10), (15, 10), (20, 0)], YELLOW, K)


@icon(922)
def car(c):
    c.poly([(1, 14), (6, 14), (9, 7), (19, 7), (23, 14), (26, 15), (26, 20), (1, 20)], RED, K)
    c.poly([(10, 9), (14, 9), (14, 13), (8, 13)], AQUA)
    c.poly([(15, 9), (18, 9), (21, 13), (15, 13)], AQUA)
    c.disc(7, 20, 3, K, K)
    c.disc(20, 20, 3, K, K)


@icon(923)
def plane(c):
    c.poly([(13, 1), (15, 1), (15, 10), (26, 16), (26, 18), (15, 15), (15, 22), (19, 25), (19, 26), (8, 26),
            (8, 25), (12, 22), (12, 15), (1, 18), (1, 16), (12, 10), (12, 1)], SILVER, K)


@icon(924)
def target(c):
    for r, col in ((12, RED), (9, WHITE), (6, RED), (3, WHITE)):
        c.disc(13.5, 13.5, r, col, K)
    c.fill(13, 13, 14, 14, RED)


@icon(925)
def compass(c):
    c.disc(13.5, 13.5, 12, WHITE, K)
    c.poly([(13.5, 2), (16, 13.5), (11, 13.5)], RED, K)
    c.poly([(13.5, 25), (16, 13.5), (11, 13.5)], BLUE, K)
    c.poly([(2, 13.5), (13.5, 11), (13.5, 16)], SILVER, K)
    c.poly([(25, 13.5), (13.5, 11), (13.5, 16)], SILVER, K)


@icon(926)
def money(c):
    c.disc(13.5, 13.5, 12, YELLOW, OLIVE)
    c.ellipse(13.5, 13.5, 9, 9, None, OLIVE)
    c.polyline([(18, 8), (10, 8), (9, 10), (10, 12), (17, 15), (18, 17), (17, 19), (9, 19)], GREEN)
    c.polyline([(18, 9), (11, 9), (10, 10), (11, 12), (18, 15), (18, 18), (17, 20), (9, 20)], GREEN)
    c.line(13, 5, 13, 22, GREEN)


@icon(927)
def gear(c):
    c.poly(star_pts(13.5, 13.5, 13, 9.5, 8, 11.25), GREY, K)
    c.disc(13.5, 13.5, 8, SILVER, None)
    c.disc(13.5, 13.5, 4, WHITE, K)


@icon(928)
def scissors(c):
    c.thick(4, 2, 17, 18, GREY)
    c.thick(22, 2, 10, 18, GREY)
    c.disc(7, 21, 4, RED, K)
    c.disc(20, 21, 4, RED, K)
    c.disc(7, 21, 2, WHITE, None)
    c.disc(20, 21, 2, WHITE, None)


def traffic_lamp(housing, trim):
    # The program lights one lamp, r = 3, at the middle or 6 pixels above or below it.
    def draw(c):
        c.box(8, 1, 19, 26, housing, trim)
        for cy in (7.5, 13.5, 19.5):
            c.disc(13.5, cy, 3, GREY, K)
    return draw


icon(929)(traffic_lamp(K, GREY))


@icon(930)
def ship(c):
    c.poly([(1, 17), (26, 17), (22, 24), (5, 24)], NAVY, K)
    c.box(8, 11, 19, 17, WHITE)
    c.box(11, 5, 15, 11, RED)
    c.line(0, 25, 27, 25, BLUE)
    c.line(0, 26, 27, 26, AQUA)


@icon(931)
def bicycle(c):
    c.ellipse(6, 18, 5, 5, None, K)
    c.ellipse(21, 18, 5, 5, None, K)
    c.polyline([(6, 18), (11, 10), (20, 10), (21, 18)], BLUE)
    c.polyline([(11, 10), (14, 18), (20, 10)], BLUE)
    c.line(14, 18, 6, 18, BLUE)
    c.line(10, 7, 13, 7, K)
    c.line(19, 6, 20, 10, K)


@icon(932)
def traffic_lamp_signal(c):
    traffic_lamp(GREY, K)(c)
    c.fill(4, 3, 7, 4, GREY)
    c.fill(20, 3, 23, 4, GREY)
    c.fill(4, 9, 7, 10, GREY)
    c.fill(20, 9, 23, 10, GREY)
    c.fill(4, 15, 7, 16, GREY)
    c.fill(20, 15, 23, 16, GREY)


STANDARD = (list(range(201, 231)) + list(range(251, 257)) + list(range(258, 277)) + list(range(301, 307))
            + list(range(308, 315)) + [351] + list(range(353, 365)) + list(range(401, 424))
            + list(range(901, 933)))


# ---------------------------------------------------------------- BMP writing

def bmp_bytes(canvas, bits):
    w, h = canvas.w, canvas.h
    if bits == 4:
        stride = ((w * 4 + 31) // 32) * 4
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
        rows = []
        for y in reversed(range(h)):
            row = canvas.p[y] + [0] * (stride * 2 - w)
            rows.append(bytes((row[i] << 4) | row[i + 1] for i in range(0, stride * 2, 2)))
        colours = 16
    else:
        stride = ((w * 24 + 31) // 32) * 4
        palette = b""
        rows = []
        for y in reversed(range(h)):
            data = b"".join(struct.pack("<BBB", b, g, r) for r, g, b in canvas.p[y])
            rows.append(data + b"\0" * (stride - len(data)))
        colours = 0
    pixels = b"".join(rows)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(pixels), 2835, 2835, colours, 0)
    return header + info + palette + pixels


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- hint.bmp

def hint_picture():
    """64 × 64, 24 bits: a framed landscape with a green "add" badge."""
    c = Canvas(64, 64, (255, 255, 255))
    c.fill(4, 10, 51, 51, (90, 90, 90))
    c.fill(6, 12, 49, 49, (170, 220, 250))
    for y in range(12, 50):
        shade = 250 - (y - 12) * 2
        for x in range(6, 50):
            c.p[y][x] = (150, 205, shade)
    c.disc(38, 21, 5, (255, 215, 60), (230, 160, 20))
    c.poly([(6, 50), (20, 28), (30, 40), (36, 33), (50, 50)], (70, 150, 70), None)
    c.polyline([(6, 49), (20, 28), (30, 40), (36, 33), (49, 49)], (40, 100, 40))
    c.disc(50, 50, 10, (40, 160, 60), (20, 100, 30))
    c.fill(48, 44, 51, 56, (255, 255, 255))
    c.fill(44, 48, 55, 51, (255, 255, 255))
    return c


def main():
    out = os.path.join(ROOT, "data", "icons")
    missing = [n for n in STANDARD if n not in ICONS]
    extra = [n for n in ICONS if n not in STANDARD]
    if missing or extra or len(STANDARD) != 136:
        sys.exit(f"icon table out of step: missing {missing}, extra {extra}")
    seen = {}
    for n in STANDARD:
        fn, size = ICONS[n]
        c = Canvas(size, size)
        fn(c)
        data = bmp_bytes(c, 4)
        if data in seen:
            sys.exit(f"icon {n} draws the same picture as icon {seen[data]}")
        seen[data] = n
        write(os.path.join(out, f"{n}.bmp"), data)
    write(os.path.join(ROOT, "data", "hint.bmp"), bmp_bytes(hint_picture(), 24))


if __name__ == "__main__":
    main()
