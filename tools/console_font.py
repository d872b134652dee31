#!/usr/bin/python3
"""Makes the text console's glyphs for the characters that the texts use: an HII simple font, cut from GNU Unifont."""

import argparse
import struct
from pathlib import Path

from hii import packages
from hii.source import SourceError, cpp_package_list, run, used_characters, write_if_changed

UNIFONT = Path("/usr/share/unifont/unifont.hex")
PACKAGE_LIST_GUID = "8E5D27B1-64C3-4A09-B7F2-1D93C0A6E458"
UNIFONT_ROWS = 16
WIDE = 0x02


def column(rows):
    """Eight pixels by 19, on the baseline of UEFI's Latin letters."""
    return bytes(1) + rows + bytes(2)


def simple_font(places):
    bitmaps = dict(line.split(":") for line in UNIFONT.read_text().splitlines())
    narrow, wide = [], []
    for character, place in sorted(places.items()):
        bitmap = bytes.fromhex(bitmaps.get(f"{character:04X}", ""))
        if not bitmap:
            raise SourceError(place, f"the console font lacks the character U+{character:04X}")
        if len(bitmap) == UNIFONT_ROWS:
            narrow.append(struct.pack("<HB", character, 0) + column(bitmap))
        else:
            wide.append(struct.pack("<HB", character, WIDE) + column(bitmap[0::2]) + column(bitmap[1::2]) + bytes(3))
    return packages.package(packages.SIMPLE_FONTS, struct.pack("<HH", len(narrow), len(wide)) + b"".join(narrow + wide))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the C++ source that holds the package list")
    parser.add_argument("sources", type=Path, nargs="*", help="the files that hold texts")
    arguments = parser.parse_args()

    font = simple_font(used_characters(arguments.sources))
    package_list = packages.package_list(packages.guid_bytes(PACKAGE_LIST_GUID), [font])
    write_if_changed(arguments.output, cpp_package_list(package_list, "zorv::board::console_font"))


run(main)
