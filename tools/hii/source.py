"""What the string and form compilers share: places in a source file, errors, quoted texts and output files."""

import re
import sys
import textwrap
from pathlib import Path
from typing import NamedTuple

QUOTED = r'"(?:[^"\\\n]|\\.)*"'
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", '"': '"', "\\": "\\"}
UNICODE_ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})")
# HII's switches between narrow and wide glyphs, and its mark against line breaks.
HII_CONTROLS = range(0xFFF0, 0xFFF3)


class Place(NamedTuple):
    file: str
    line: int

    def __str__(self):
        return f"{self.file}:{self.line}"


class SourceError(Exception):
    def __init__(self, place, message):
        super().__init__(f"{place}: error: {message}")


def unquote(quoted, place):
    """The text between the quotes, with its escapes replaced."""

    def replace(match):
        escape = match[1]
        if len(escape) > 1:
            return chr(int(escape[1:], 16))
        if escape not in ESCAPES:
            raise SourceError(place, f"unknown escape \\{escape}")
        return ESCAPES[escape]

    text = re.sub(r"\\(u[0-9A-Fa-f]{4}|.)", replace, quoted[1:-1])
    if any(not 0 < ord(character) <= 0xFFFF for character in text):
        raise SourceError(place, "a text holds only the characters U+0001 to U+FFFF")
    return text


def write_if_changed(path, content):
    """Leaves an equal file alone, so that nothing is rebuilt on its account."""
    path = Path(path)
    data = content.encode() if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def used_characters(sources):
    """Maps each character beyond ASCII to a place that uses it."""
    places = {}
    for path in sources:
        for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
            for character in map(ord, UNICODE_ESCAPE.sub(lambda match: chr(int(match[1], 16)), line)):
                if character >= 0xA0 and character not in HII_CONTROLS:
                    places.setdefault(character, Place(str(path), number))
    return places


def byte_array(declaration, data):
    return f"{declaration} = {{\n{textwrap.fill(', '.join(map(str, data)), 120)}}};"


def cpp_package_list(package_list, namespace):
    return "\n".join(["// Generated.", '#include "base/bytes.h"', "", f"namespace {namespace} {{",
                      byte_array("alignas(8) static const uint8_t kBytes[]", package_list),
                      "extern const ByteSpan kPackageList{kBytes};", "}", ""])


def run(main):
    try:
        main()
    except SourceError as error:
        sys.exit(str(error))
