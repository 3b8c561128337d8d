#!/usr/bin/env python3
"""Reads the private X screen for the end-to-end tests (through ImageMagick's
`import`) and answers what a person would see in a rectangle of it.

  screen.py buttons X Y W H   the x centres of the toolbar's buttons in the
                              strip, one a line, from the left; a separator is
                              a thin line and no button
  screen.py tip X Y W H       the list tooltip box inside the rectangle: its
                              left, top, width, height and the ink's distance to
                              the box's inner right and bottom edges, and the
                              number of text lines, or nothing when no box
"""
import subprocess
from collections import Counter
import sys


def grab():
    data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                          check=True, capture_output=True, timeout=20).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return width, height, pixels


class Screen:
    def __init__(self):
        self.width, self.height, self.pixels = grab()

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def buttons(screen, x0, y0, w, h):
    # Each row's most common colour is the bar's own there.
    background = {}
    for y in range(y0, y0 + h):
        counts = Counter(screen.at(x, y) for x in range(x0, x0 + w))
        background[y] = counts.most_common(1)[0][0]
    inked = [any(screen.at(x, y) != background[y] for y in range(y0, y0 + h)) for x in range(x0, x0 + w)]
    runs, start = [], None
    for i, on in enumerate(inked + [False]):
        if on and start is None:
            start = i
        elif not on and start is not None:
            runs.append((start, i))
            start = None
    # A picture may have clear columns inside it; the gaps between buttons are wider.
    merged = []
    for first, last in runs:
        if merged and first - merged[-1][1] <= 3:
            merged[-1] = (merged[-1][0], last)
        else:
            merged.append((first, last))
    for first, last in merged:
        if last - first >= 8:
            print(x0 + (first + last) // 2)


def is_tip(colour):
    # The tooltip base colour: a pale yellow, as Qt's palettes give it.
    r, g, b = colour
    return r >= 240 and g >= 240 and 170 <= b <= 235


def tip(screen, x0, y0, w, h):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if is_tip(screen.at(x, y)):
                return measure(screen, x, y)


def measure(screen, x, y):
    # (x, y) is the top left inside the frame; walk right and down along the base colour.
    right = x
    while is_tip(screen.at(right + 1, y)):
        right += 1
    bottom = y
    while is_tip(screen.at(x, bottom + 1)):
        bottom += 1
    base = screen.at(x, y)
    ink_right, ink_bottom, rows = x - 1, y - 1, set()
    for yy in range(y, bottom + 1):
        for xx in range(x, right + 1):
            if sum(abs(a - b) for a, b in zip(screen.at(xx, yy), base)) > 200:
                ink_right = max(ink_right, xx)
                ink_bottom = max(ink_bottom, yy)
                rows.add(yy)
    lines, previous = 0, None
    for row in sorted(rows):
        if previous is None or row > previous + 2:
            lines += 1
        previous = row
    print(x, y, right - x + 1, bottom - y + 1, right - ink_right, bottom - ink_bottom, lines)


def main():
    command, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    screen = Screen()
    {"buttons": buttons, "tip": tip}[command](screen, x, y, w, h)


if __name__ == "__main__":
    main()
