#!/usr/bin/python3
"""Turns a position-independent ELF program, linked by src/base/runtime/image.ld, into a PE32+ image for UEFI.

Addresses are kept, so an offset into the loaded image is an address in the ELF file. Anything that UEFI's loader
could not honour (an unknown section, a relocation that needs a symbol) stops the build.
"""

import argparse
import struct
import sys
from collections import defaultdict
from dataclasses import dataclass
from pathlib import Path

PAGE = 0x1000
FILE_ALIGNMENT = 0x200
SUBSYSTEMS = {"application": 10, "driver": 11}

CODE, DATA, DISCARDABLE = 0x20, 0x40, 0x02000000
EXECUTE, READ, WRITE = 0x20000000, 0x40000000, 0x80000000
LOADED_SECTIONS = {".text": CODE | READ | EXECUTE, ".rodata": DATA | READ, ".data": DATA | READ | WRITE}
DYNAMIC_LINKER_SECTIONS = {".dynamic", ".dynstr", ".dynsym", ".gnu.hash", ".hash", ".rela.dyn"}
RESOURCE_DIRECTORY, RELOCATION_DIRECTORY = 2, 5


class ImageError(Exception):
    pass


def align(value, alignment):
    return -(-value // alignment) * alignment


@dataclass
class Section:
    name: str
    address: int
    data: bytearray
    flags: int

    @property
    def end(self):
        return self.address + len(self.data)


def read_elf(elf):
    """Returns the entry point and the sections that occupy memory, by name."""
    shared_object, x86_64, allocated, no_bits = 3, 62, 2, 8
    if elf[:6] != b"\x7fELF\x02\x01" or struct.unpack_from("<HH", elf, 16) != (shared_object, x86_64):
        raise ImageError("not a position-independent x86-64 ELF file")
    entry, _, table = struct.unpack_from("<QQQ", elf, 24)
    header_size, count, names_index = struct.unpack_from("<HHH", elf, 58)
    headers = [struct.unpack_from("<IIQQQQ", elf, table + index * header_size) for index in range(count)]
    names = headers[names_index][4]
    sections = {}
    for name_offset, kind, flags, address, offset, size in headers:
        if flags & allocated and size:
            name = elf[names + name_offset:elf.index(0, names + name_offset)].decode()
            data = bytearray(size if kind == no_bits else elf[offset:offset + size])
            sections[name] = Section(name, address, data, LOADED_SECTIONS.get(name, 0))
    return entry, sections


def loaded_sections(elf_sections):
    unknown = elf_sections.keys() - LOADED_SECTIONS.keys() - DYNAMIC_LINKER_SECTIONS
    if unknown:
        raise ImageError(f"sections that UEFI cannot load: {', '.join(sorted(unknown))}")
    sections = [elf_sections[name] for name in LOADED_SECTIONS if name in elf_sections]
    expected = PAGE
    for section in sections:
        if section.address != expected:
            raise ImageError(f"{section.name} lies at {section.address:#x}, not at {expected:#x}")
        expected = align(section.end, PAGE)
    return sections


def convert_relocations(table, sections):
    """Writes each addend in place, as PE expects, and returns the base relocation blocks."""
    relative, dir64 = 8, 10
    pages = defaultdict(list)
    for address, kind, addend in sorted(struct.iter_unpack("<QQq", table)):
        home = next((s for s in sections if s.address <= address <= s.end - 8), None)
        if kind != relative or home is None or home.flags & EXECUTE:
            raise ImageError(f"relocation of type {kind:#x} at {address:#x} is not a relative one in data")
        struct.pack_into("<q", home.data, address - home.address, addend)
        pages[address - address % PAGE].append(dir64 << 12 | address % PAGE)
    blocks = bytearray()
    # Without any block the loader takes the image for one that cannot be moved.
    for page, entries in pages.items() or [(PAGE, [0])]:
        entries += [0] * (len(entries) % 2)
        blocks += struct.pack(f"<II{len(entries)}H", page, 8 + 2 * len(entries), *entries)
    return blocks


def hii_resource(package_list, address):
    """A resource tree (type, name, language) whose only leaf is the package list, under the type "HII"."""
    indirect, english = 0x80000000, 0x409
    names, languages, leaf, type_name, data = 24, 48, 72, 88, 96

    def directory(key, target):
        named = key >= indirect
        return struct.pack("<12xHHII", named, not named, key, target)

    return bytearray(directory(indirect | type_name, indirect | names) + directory(1, indirect | languages)
                     + directory(english, leaf) + struct.pack("<II8x", address + data, len(package_list))
                     + struct.pack("<H", 3) + "HII".encode("utf-16-le") + package_list)


def write_pe(name, entry, sections, directories, subsystem):
    headers_size = 2 * FILE_ALIGNMENT
    table, body = b"", b""
    for section in sections:
        stored = section.data.rstrip(b"\0") if section.flags & WRITE else section.data
        stored = stored.ljust(align(len(stored), FILE_ALIGNMENT), b"\0")
        table += struct.pack("<8sIIII12xI", section.name.encode(), len(section.data), section.address, len(stored),
                             headers_size + len(body) if stored else 0, section.flags)
        body += stored

    def total(flag):
        return sum(align(len(s.data), FILE_ALIGNMENT) for s in sections if s.flags & flag)

    pe32_plus, movable_and_no_execute, executable_with_large_addresses = 0x20B, 0x160, 0x22
    optional = struct.pack("<H2xIIIIIQII16xII4xHH36xI", pe32_plus, total(CODE), total(DATA), 0, entry, PAGE, 0, PAGE,
                           FILE_ALIGNMENT, align(sections[-1].end, PAGE), headers_size, subsystem,
                           movable_and_no_execute, 16)
    for index in range(16):
        section = directories.get(index)
        optional += struct.pack("<II", section.address, len(section.data)) if section else bytes(8)
    coff = struct.pack("<4sHH12xHH", b"PE", 0x8664, len(sections), len(optional), executable_with_large_addresses)
    # The DOS header's unused bytes name the image for crash reports (board/emulator/loader/crash_report.cpp).
    dos = struct.pack("<8s51sxI", b"MZ ZORV ", name.encode(), 64)
    return (dos + coff + optional + table).ljust(headers_size, b"\0") + body


def convert(name, elf, subsystem, package_list=None):
    entry, elf_sections = read_elf(elf)
    sections = loaded_sections(elf_sections)
    if not sections[0].address <= entry < sections[0].end:
        raise ImageError("the entry point is not in .text")
    table = elf_sections[".rela.dyn"].data if ".rela.dyn" in elf_sections else b""
    relocations = convert_relocations(table, sections)

    directories = {}
    if package_list:
        address = align(sections[-1].end, PAGE)
        sections.append(Section(".rsrc", address, hii_resource(package_list, address), DATA | READ))
        directories[RESOURCE_DIRECTORY] = sections[-1]
    sections.append(Section(".reloc", align(sections[-1].end, PAGE), relocations, DATA | READ | DISCARDABLE))
    directories[RELOCATION_DIRECTORY] = sections[-1]
    return write_pe(name, entry, sections, directories, SUBSYSTEMS[subsystem])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("elf", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--subsystem", choices=SUBSYSTEMS, default="driver")
    parser.add_argument("--hii", type=Path, help="an HII package list, to become the image's HII resource")
    arguments = parser.parse_args()
    try:
        package_list = arguments.hii and arguments.hii.read_bytes()
        image = convert(arguments.elf.stem, arguments.elf.read_bytes(), arguments.subsystem, package_list)
        arguments.output.write_bytes(image)
    except ImageError as error:
        sys.exit(f"{arguments.elf}: {error}")


if __name__ == "__main__":
    main()
