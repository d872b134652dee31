"""Splits a `.form` source into a tree of statements. Indentation nests; each statement is a keyword and tokens."""

import re
from dataclasses import dataclass, field
from pathlib import Path
from typing import NamedTuple

from .source import QUOTED, Place, SourceError, unquote

HEX = "[0-9A-Fa-f]"
TOKEN = re.compile(rf"""\s*(?:
    (?P<comment>\#.*)
  | (?P<text>{QUOTED})(?:@(?P<text_id>\d+))?
  | (?P<guid>{HEX}{{8}}(?:-{HEX}{{4}}){{3}}-{HEX}{{12}})
  | (?P<number>0x{HEX}+|\d+)\b
  | \$(?P<string>\w+)(?:\+(?P<string_index>\d+))?
  | (?P<name>[A-Za-z_]\w*)
  | (?P<symbol>[=!<>]=|<<|>>|\.\.|[-+*/%&|~<>=()\[\]{{}},:])
)""", re.VERBOSE)


class Token(NamedTuple):
    kind: str
    value: str | int
    extra: int | None = None  # The fixed id of a text, or the index behind a string's name.


@dataclass
class Statement:
    """Reading takes tokens away, so that `finish` can object to whatever the statement's compiler did not know."""

    keyword: str
    tokens: list
    place: Place
    children: list = field(default_factory=list)

    def error(self, message):
        return SourceError(self.place, message)

    def next_is(self, *kinds):
        is_attribute = self.tokens[1:2] == [Token("symbol", "=")]
        return bool(self.tokens) and self.tokens[0].kind in kinds and not is_attribute

    def take(self, what, *kinds):
        self._join_minus(0)
        if not self.next_is(*kinds):
            raise self.error(f"{self.keyword} needs {what}")
        return self.tokens.pop(0)

    def numbers(self):
        values = []
        while self._join_minus(0) or self.next_is("number"):
            values.append(self.tokens.pop(0).value)
        return values

    def attribute(self, name, *kinds):
        """The token of `name=token`, or None."""
        for index in range(len(self.tokens) - 2):
            if self.tokens[index:index + 2] == [Token("name", name), Token("symbol", "=")]:
                self._join_minus(index + 2)
                token = self.tokens[index + 2]
                if token.kind not in kinds:
                    raise self.error(f"{name}= takes a {' or '.join(kinds)}")
                del self.tokens[index:index + 3]
                return token
        return None

    def value(self, name, default=None, kind="number"):
        token = self.attribute(name, kind)
        return token.value if token else default

    def flag(self, name):
        for index, token in enumerate(self.tokens):
            if token == Token("name", name) and self.tokens[index + 1:index + 2] != [Token("symbol", "=")]:
                del self.tokens[index]
                return True
        return False

    def flags(self, bits):
        return sum(bit for name, bit in bits.items() if self.flag(name))

    def rest(self, after=None):
        if after and self.take(f'"{after}"', "name").value != after:
            raise self.error(f'{self.keyword} needs "{after}"')
        tokens, self.tokens = self.tokens, []
        return tokens

    def take_children(self, *keywords):
        """The nested statements with these keywords; all of them when none is named."""
        taken = [child for child in self.children if not keywords or child.keyword in keywords]
        self.children = [child for child in self.children if keywords and child.keyword not in keywords]
        return taken

    def finish(self):
        if self.tokens:
            raise self.error(f"{self.keyword} does not take {self.tokens[0].value!r}")
        if self.children:
            raise self.children[0].error(f"{self.children[0].keyword} cannot stand inside {self.keyword}")

    def _join_minus(self, index):
        pair = self.tokens[index:index + 2]
        if len(pair) == 2 and pair[0] == Token("symbol", "-") and pair[1].kind == "number":
            self.tokens[index:index + 2] = [Token("number", -pair[1].value)]


def tokenize(line, place):
    tokens = []
    position = 0
    while position < len(line):
        match = TOKEN.match(line, position)
        if not match:
            raise SourceError(place, f"cannot read {line[position:].strip()!r}")
        position = match.end()
        if match["text"]:
            tokens.append(Token("text", unquote(match["text"], place), match["text_id"] and int(match["text_id"])))
        elif match["string"]:
            tokens.append(Token("string", match["string"], int(match["string_index"] or 0)))
        elif match["number"]:
            tokens.append(Token("number", int(match["number"], 16 if "x" in match["number"] else 10)))
        elif not match["comment"]:
            tokens.append(Token(match.lastgroup, match[match.lastgroup]))
    return tokens


def indentation(line):
    return len(line) - len(line.lstrip())


def parse_lines(lines):
    """`lines` are (place, text) pairs without blank lines; the first one sets the indentation of the block."""
    statements = []
    start = 0
    while start < len(lines):
        place, line = lines[start]
        if indentation(line) != indentation(lines[0][1]):
            raise SourceError(place, "the indentation matches no enclosing block")
        end = start + 1
        while end < len(lines) and indentation(lines[end][1]) > indentation(line):
            end += 1
        statements += parse_statement(place, line, lines[start + 1:end])
        start = end
    return statements


def parse_statement(place, line, nested):
    if loop := re.fullmatch(r"\s*for (\w+) in (\d+)\.\.(\d+)", line):
        copies = ([(at, text.replace(f"{{{loop[1]}}}", str(number))) for at, text in nested]
                  for number in range(int(loop[2]), int(loop[3]) + 1))
        return [statement for copy in copies for statement in parse_lines(copy)]

    keyword, *tokens = tokenize(line, place)
    if keyword.kind != "name":
        raise SourceError(place, "a statement starts with a keyword")
    while nested and nested[0][1].lstrip().startswith('"') and tokens and tokens[-1].kind == "text":
        (at, text), *nested = nested
        more, *others = tokenize(text, at)
        tokens[-1:] = [more._replace(value=tokens[-1].value + more.value), *others]
    statement = Statement(keyword.value, tokens, place, parse_lines(nested))
    if statement.keyword != "include":
        return [statement]

    path = Path(place.file).parent / statement.take("a file name", "text").value
    statement.finish()
    if not path.is_file():
        raise statement.error(f"{path} does not exist")
    return parse_source(path.read_text(encoding="utf-8"), str(path))


def parse_source(source, file):
    lines = [(Place(file, number), line.rstrip()) for number, line in enumerate(source.split("\n"), 1)]
    return parse_lines([(place, line) for place, line in lines if line and not line.lstrip().startswith("#")])
