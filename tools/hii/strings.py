"""Reads `.strings` sources, numbers their texts and joins them with their translations. See docs/forms.md."""

import itertools
import re
import zlib
from dataclasses import dataclass
from pathlib import Path

from . import packages
from .source import QUOTED, Place, SourceError, unquote

COMMENT = r"\s*(?:#.*)?"
ENTRY = re.compile(
    rf"(?P<keep>keep\s+)?(?P<key>[A-Z]\w*|{QUOTED})(?:\s+(?P<id>\d+|0x[0-9A-Fa-f]+))?"
    rf"\s*=\s*(?P<text>{QUOTED})?{COMMENT}"
)
CONTINUATION = re.compile(rf"\s+(?P<text>{QUOTED}){COMMENT}")
CONVERSION = re.compile(r"%\d*l?[sSacdixXgGr]")

# Texts without a number take ids from blocks that their topic's name picks, so that an edit of one topic renumbers no
# other. The ids above the blocks are left for the texts that are added at run time.
FIRST_BLOCK_ID, BLOCK_SIZE, BLOCK_COUNT = 0x1000, 64, 192
FIRST_LIVE_ID = 0x0F00


@dataclass
class Entry:
    key: str  # A name, or the quoted English of a text that a form gives inline.
    id: int | None
    text: str
    keep: bool  # The same in every language.
    place: Place


def inline_key(text):
    return f'"{text}"'


def read_entries(path):
    entries = []
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        place = Place(str(path), number)
        if re.fullmatch(COMMENT, line):
            continue
        if entries and (match := CONTINUATION.fullmatch(line)):
            entries[-1].text += unquote(match["text"], place)
        elif match := ENTRY.fullmatch(line):
            key = match["key"]
            if key.startswith('"'):
                key = inline_key(unquote(key, place))
            string_id = match["id"] and int(match["id"], 16 if "x" in match["id"] else 10)
            entries.append(Entry(key, string_id, unquote(match["text"] or '""', place), bool(match["keep"]), place))
        else:
            raise SourceError(place, 'expected Name = "text" or Name 123 = "text"')
    return entries


def read_languages(path):
    """Maps each language tag to the language's own name."""
    lines = Path(path).read_text(encoding="utf-8").splitlines()
    return dict(line.split(None, 1) for line in lines if not re.fullmatch(COMMENT, line))


class StringTable:
    """The texts of one package list. `directory` holds a folder of `.strings` files for each language."""

    def __init__(self, languages, directory=None):
        self.languages = languages
        self.source_language = next(iter(languages))
        self.directory = directory and Path(directory)
        self.topics = {path.stem: read_entries(path) for path in self._files(self.source_language)}
        self.by_key = {}
        self.by_id = {}
        for entry in itertools.chain(*self.topics.values()):
            self._declare(entry)
        self._free_blocks = set(range(BLOCK_COUNT)) - {(i - FIRST_BLOCK_ID) // BLOCK_SIZE for i in self.by_id}
        for topic, entries in self.topics.items():
            ids = self._topic_ids(topic)
            for entry in entries:
                if self.by_key[entry.key].id is None:
                    self._number(entry, ids)
        self._inline_ids = self._topic_ids("")
        self._next_live_id = FIRST_LIVE_ID

    def named(self, name, place):
        if name not in self.by_key:
            raise SourceError(place, f"no string is named {name}")
        return self.by_key[name].id

    def named_entries(self):
        return [entry for entry in self.by_key.values() if not entry.key.startswith('"')]

    def inline(self, text, place, fixed_id=None):
        """The id of a text that a form gives in place. Equal texts share one, unless the form fixes it."""
        entry = Entry(inline_key(text), fixed_id, text, False, place)
        if fixed_id is not None:
            other = self.by_id.setdefault(fixed_id, entry)
            if other.key != entry.key or not packages.LANGUAGE_NAME_ID < fixed_id < FIRST_LIVE_ID:
                raise SourceError(place, f"string id {fixed_id} is not free")
            self.by_key.setdefault(entry.key, entry)
            return fixed_id
        if self.by_key.setdefault(entry.key, entry).id is None:
            self._number(self.by_key[entry.key], self._inline_ids)
        return self.by_key[entry.key].id

    def reserve(self, count, place):
        """The first of `count` consecutive ids, for texts that a driver sets at run time."""
        first = self._next_live_id
        self._next_live_id += count
        for string_id in range(first, self._next_live_id):
            if string_id in self.by_id or string_id >= FIRST_BLOCK_ID:
                raise SourceError(place, "no string id is left")
            self.by_id[string_id] = Entry("", string_id, "", True, place)
        return first

    def packages(self):
        return [packages.strings_package(language, self._texts(language)) for language in self.languages]

    def header(self, topic, namespace):
        lines = [f"// Generated from {topic}.strings.", "#pragma once", "", '#include "uefi/types.h"', ""]
        lines.append(f"namespace {namespace} {{")
        for entry in self.topics[topic]:
            if entry.key.startswith('"'):
                continue
            # Two topics may both declare a text that they share.
            guard = f"{namespace.replace('::', '_')}_{entry.key}"
            lines += [f"#ifndef {guard}", f"#define {guard}"]
            lines += [f"inline constexpr efi::StringId k{entry.key} = {self.by_key[entry.key].id};", "#endif"]
        return "\n".join(lines + ["}", ""])

    def _files(self, language):
        return sorted((self.directory / language).glob("*.strings")) if self.directory else []

    def _declare(self, entry):
        if entry.id is not None and not packages.LANGUAGE_NAME_ID < entry.id < 0xFFFF:
            raise SourceError(entry.place, "a string's number is between 2 and 65534")
        other = self.by_key.get(entry.key) or self.by_id.get(entry.id)
        if other is None:
            self.by_key[entry.key] = entry
            if entry.id is not None:
                self.by_id[entry.id] = entry
        elif (other.key, other.id, other.text) != (entry.key, entry.id, entry.text):
            raise SourceError(entry.place, f"{entry.key} clashes with {other.key} at {other.place}; "
                                           "a shared string has the same name, number and text in both places")

    def _topic_ids(self, topic):
        block = zlib.crc32(topic.encode()) % BLOCK_COUNT
        while self._free_blocks:
            while block not in self._free_blocks:
                block = (block + 1) % BLOCK_COUNT
            self._free_blocks.remove(block)
            first = FIRST_BLOCK_ID + block * BLOCK_SIZE
            yield from range(first, first + BLOCK_SIZE)

    def _number(self, entry, ids):
        entry.id = next(ids, None)
        if entry.id is None:
            raise SourceError(entry.place, "no string id is left")
        self.by_id[entry.id] = entry

    def _translations(self, language):
        translations = {}
        for entry in itertools.chain(*map(read_entries, self._files(language))):
            source = self.by_key.get(entry.key)
            if source is None:
                raise SourceError(entry.place, f"{entry.key} does not exist in {self.source_language}")
            if translations.setdefault(entry.key, entry.text) != entry.text:
                raise SourceError(entry.place, f"{entry.key} is translated twice")
            if CONVERSION.findall(entry.text) != CONVERSION.findall(source.text):
                raise SourceError(entry.place, f"the format conversions of {entry.key} differ from {source.place}")
        return translations

    def _texts(self, language):
        is_source = language == self.source_language
        translations = {} if is_source else self._translations(language)
        texts = {packages.LANGUAGE_NAME_ID: self.languages[language]}
        for entry in self.by_id.values():
            if not is_source and entry.key not in translations and needs_translation(entry):
                raise SourceError(entry.place, f"{entry.key} has no {language} translation")
            texts[entry.id] = translations.get(entry.key, entry.text)
        return texts


def needs_translation(entry):
    """Numbers, units and abbreviations ("%d RPM", "100 MHz") hold no word to translate."""
    return not entry.keep and re.search(r"[a-z]{2}|\b[A-Z][a-z]\b", CONVERSION.sub("", entry.text))
