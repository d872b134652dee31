"""What the string and form compilers share: places in a source file, errors, quoted texts and output files."""

import re
import sys
from pathlib import Path
from typing import NamedTuple

QUOTED = r'"(?:[^"\\\n]|\\.)*"'
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", '"': '"', "\\": "\\"}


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


def run(main):
    try:
        main()
    except SourceError as error:
        sys.exit(str(error))
