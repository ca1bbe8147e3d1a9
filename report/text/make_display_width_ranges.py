#!/usr/bin/env python3
"""Writes display_width_ranges.inc, the columns a terminal gives each code point, from the
Unicode Character Database as Debian's unicode-data package installs it:

  report/text/make_display_width_ranges.py [UCD folder, default /usr/share/unicode]

Two columns: East_Asian_Width W (wide) or F (fullwidth), and the unassigned code points
of the blocks and planes that EastAsianWidth.txt says default to W.
No column: nonspacing and enclosing marks (Mn, Me), format characters (Cf) but those that
show (the soft hyphen, which shows as a hyphen where a line breaks, and the prepended
concatenation marks such as the Arabic number sign), controls (Cc), and the Hangul medial
vowels and final consonants, which join the syllable before them.
One column: everything else, so only the ranges of 0 and 2 are written."""

import sys
from pathlib import Path

LAST = 0x10FFFF

# Unassigned code points here are W, as the header of EastAsianWidth.txt says.
DEFAULT_WIDE = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FFFD),
                (0x30000, 0x3FFFD)]
ZERO_CATEGORIES = {"Mn", "Me", "Cf", "Cc"}
SOFT_HYPHEN = 0xAD
JOINING_JAMO = [(0x1160, 0x11FF), (0xD7B0, 0xD7FF)]


def ranges_of(path):
    """(first, last, value) for each data line of a UCD file of the form 'X..Y;VALUE'."""
    for line in path.read_text(encoding="utf-8").splitlines():
        data = line.split("#", 1)[0].strip()
        if not data:
            continue
        points, value = (field.strip() for field in data.split(";")[:2])
        first, _, last = points.partition("..")
        yield int(first, 16), int(last or first, 16), value


def categories(path):
    """The general category of every assigned code point, ranges of <..., First> and
    <..., Last> filled in."""
    category = {}
    start = None
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split(";")
        point, name, value = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            start = point
            continue
        for each in range(start if name.endswith(", Last>") else point, point + 1):
            category[each] = value
    return category


def widths(ucd):
    width = bytearray([1]) * (LAST + 1)
    for first, last in DEFAULT_WIDE:
        width[first:last + 1] = bytes([2]) * (last - first + 1)
    for first, last, value in ranges_of(ucd / "EastAsianWidth.txt"):
        wide = 2 if value in ("W", "F") else 1
        width[first:last + 1] = bytes([wide]) * (last - first + 1)
    shown = {SOFT_HYPHEN}
    for first, last, value in ranges_of(ucd / "PropList.txt"):
        if value == "Prepended_Concatenation_Mark":
            shown.update(range(first, last + 1))
    for point, value in categories(ucd / "UnicodeData.txt").items():
        if value in ZERO_CATEGORIES and point not in shown:
            width[point] = 0
    for first, last in JOINING_JAMO:
        width[first:last + 1] = bytes(last - first + 1)
    return width


def main():
    ucd = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode")
    version = (ucd / "EastAsianWidth.txt").read_text(encoding="utf-8").splitlines()[0]
    width = widths(ucd)
    lines = []
    first = 0
    for point in range(1, LAST + 2):
        if point <= LAST and width[point] == width[first]:
            continue
        if width[first] != 1:
            lines.append("{0x%05X, 0x%05X, %d}," % (first, point - 1, width[first]))
        first = point
    out = Path(__file__).with_name("display_width_ranges.inc")
    out.write_text("// Made by make_display_width_ranges.py from the Unicode Character Database\n"
                   "// (%s); do not edit.\n" % version.lstrip("# ") + "\n".join(lines) + "\n",
                   encoding="utf-8")
    print("%s: %d ranges" % (out.name, len(lines)))


if __name__ == "__main__":
    main()
