#!/usr/bin/python3
"""Compiles a folder of `.strings` sources to an HII package list and a C++ header of ids for each topic."""

import argparse
from pathlib import Path

from hii import packages
from hii.source import run, write_if_changed
from hii.strings import StringTable, read_languages


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("directory", help="holds a folder for each language")
    parser.add_argument("--languages", required=True, help="the file that lists the languages")
    parser.add_argument("--guid", required=True, help="of the package list")
    parser.add_argument("--headers", required=True, type=Path, help="the folder for the headers")
    parser.add_argument("--output", required=True, help="the package list")
    args = parser.parse_args()

    table = StringTable(read_languages(args.languages), args.directory)
    write_if_changed(args.output, packages.package_list(packages.guid_bytes(args.guid), table.packages()))
    for topic in table.topics:
        write_if_changed(args.headers / f"{topic}.h", table.header(topic, "zorv::str"))


run(main)
