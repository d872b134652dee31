#!/usr/bin/python3
"""Cuts the selected fonts down to the characters that the setup can show. See resources/fonts/README.md."""

import argparse
import configparser
import hashlib
import logging
from pathlib import Path

from hii.source import SourceError, run, used_characters, write_if_changed

NOTICE_NAME_IDS = [0, 1, 2, 13, 14]


def code_points(ranges):
    ends = (item.split("-") for item in ranges.split())
    return {point for pair in ends for point in range(int(pair[0], 16), int(pair[-1], 16) + 1)}


def has_changed(stamp, *inputs):
    """Returns the new stamp when the inputs differ from those that the old one was made from."""
    digest = hashlib.sha256(repr((Path(__file__).read_text(), inputs)).encode()).hexdigest()
    return None if stamp.exists() and stamp.read_text() == digest else digest


def cut(font, characters, path):
    from fontTools import subset

    # FreeType alone reads kerning only from the `kern` table, and shapes no text.
    options = subset.Options(legacy_kern=True, notdef_outline=True, name_IDs=NOTICE_NAME_IDS, layout_features=[])
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "FFTM", "MATH", "vhea", "vmtx"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    font.save(path)


def cut_all(selection, places, output):
    from fontTools.ttLib import TTFont

    # Open Sans has more kerning pairs than its table's length field can count, which fontTools copes with but reports.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    missing = set(places)
    for name in selection.sections():
        file = selection[name]["file"]
        font = TTFont(file, recalcTimestamp=False, recalcBBoxes=False, lazy=True)
        characters = (code_points(selection[name]["always"]) | missing) & set(font.getBestCmap())
        missing -= characters
        path = output / f"{name}.ttf"
        if stamp := has_changed(path.with_suffix(".stamp"), file, sorted(characters)):
            cut(font, characters, path)
            path.with_suffix(".stamp").write_text(stamp)
    if missing:
        raise SourceError(places[min(missing)], f"no font has the character U+{min(missing):04X}")


def built_in_source(data):
    rows = "\n".join('"' + "".join(f"\\{byte:o}" for byte in data[i : i + 64]) + '"' for i in range(0, len(data), 64))
    return (
        '// Generated from resources/fonts/fonts.ini.\n#include "gui/framework/files/built_in_font.h"\n\n'
        f"zorv::ByteSpan zorv::gui::BuiltInFont() {{\n  static constexpr uint8_t kFile[] =\n{rows};\n"
        f"  return {{kFile, {len(data)}}};\n}}\n"
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("selection", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("sources", type=Path, nargs="*", help="the files that hold texts")
    arguments = parser.parse_args()

    output = arguments.output
    output.mkdir(parents=True, exist_ok=True)
    selection = configparser.ConfigParser()
    selection.read(arguments.selection)
    places = used_characters(arguments.sources)
    if stamp := has_changed(output / "all.stamp", arguments.selection.read_text(), sorted(places)):
        (output / "all.stamp").unlink(missing_ok=True)
        cut_all(selection, places, output)
        (output / "all.stamp").write_text(stamp)
    write_if_changed(output / "built_in_font.cpp", built_in_source((output / "built_in.ttf").read_bytes()))


if __name__ == "__main__":
    run(main)
