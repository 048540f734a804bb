#!/usr/bin/python3
"""Prints the code points a font has outside the given ranges, as CSS unicode-range text.
Usage: web-glyph-ranges.py FONT RANGES   (RANGES like "U+0020-007E,U+00A0-00FF")"""
import sys

from fontTools.ttLib import TTFont


def parse(ranges):
    points = set()
    for part in ranges.split(','):
        first, _, last = part.strip().removeprefix('U+').partition('-')
        points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


def css(points):
    runs, start, previous = [], None, None
    for point in sorted(points):
        if start is None:
            start = previous = point
        elif point == previous + 1:
            previous = point
        else:
            runs.append((start, previous))
            start = previous = point
    if start is not None:
        runs.append((start, previous))
    return ','.join(f'U+{a:04X}' if a == b else f'U+{a:04X}-{b:04X}' for a, b in runs)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        font_points = set(TTFont(sys.argv[1]).getBestCmap())
        print(css(font_points - parse(sys.argv[2])))
    except (OSError, ValueError) as e:
        sys.exit(f'web-glyph-ranges: {e}')


if __name__ == '__main__':
    main()
