#!/usr/bin/python3
"""Fails when a file holds a text, as ASCII or UTF-8 bytes or as UTF-16: for what the firmware may keep only in a
one-way form."""

import argparse
import sys
from pathlib import Path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--text", required=True, help="what must not be found")
    parser.add_argument("--name", required=True, help="what to call it in the message")
    parser.add_argument("files", nargs="+", type=Path)
    args = parser.parse_args()
    forms = {args.text.encode("utf-8"), args.text.encode("utf-16-le")}
    found = [str(file) for file in args.files if any(form in file.read_bytes() for form in forms)]
    if found:
        sys.exit(f"{', '.join(found)}: holds {args.name} as it is typed")


main()
