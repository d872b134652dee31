#!/usr/bin/python3
"""Builds firmware files and firmware volumes (UEFI Platform Initialization, firmware file system 2)."""

import argparse
import lzma
import struct
from enum import IntEnum
from pathlib import Path
from uuid import UUID

BLOCK = 0x1000
ERASED = b"\xff"
FILE_SYSTEM_2 = UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
VOLUME_HEADER_SIZE = 72
FILE_HEADER_SIZE = 24


class FileType(IntEnum):
    FREEFORM = 0x02
    DRIVER = 0x07
    VOLUME_IMAGE = 0x0B


class SectionType(IntEnum):
    COMPRESSION = 0x01
    PE32 = 0x10
    DEPENDENCIES = 0x13
    NAME = 0x15
    VOLUME_IMAGE = 0x17
    FREEFORM = 0x18
    RAW = 0x19


def pad(data, alignment, filler):
    return data + filler * (-len(data) % alignment)


def size_field(size):
    if size >= 0xFFFFFF:
        raise ValueError(f"{size} bytes are too many for one firmware file")
    return size.to_bytes(3, "little")


def section(kind, data):
    return size_field(4 + len(data)) + bytes([kind]) + data


def name_section(name):
    return section(SectionType.NAME, f"{name}\0".encode("utf-16-le"))


def join_sections(sections):
    # Padding after the last section would make the firmware refuse all of them.
    return b"".join(pad(each, 4, b"\0") for each in sections[:-1]) + sections[-1]


def lzma_section(sections):
    lzma_compression = 2
    plain = join_sections(sections)
    packed = lzma.compress(plain, lzma.FORMAT_ALONE)
    # Python leaves the size in the stream's header open; firmware decoders allocate by it.
    packed = packed[:5] + struct.pack("<Q", len(plain)) + packed[13:]
    return section(SectionType.COMPRESSION, struct.pack("<IB", len(plain), lzma_compression) + packed)


def firmware_file(guid, kind, sections):
    no_data_checksum, valid_state = 0xAA, 0xF8
    data = join_sections(sections)
    name = UUID(guid).bytes_le
    description = bytes([kind, 0]) + size_field(FILE_HEADER_SIZE + len(data))
    header_checksum = -sum(name + description) % 0x100
    return name + bytes([header_checksum, no_data_checksum]) + description + bytes([valid_state]) + data


def driver_file(guid, name, image, freeform=()):
    """`freeform` holds (subtype GUID, data) pairs."""
    always = b"\x06\x08"  # TRUE, END: drivers start in the order of their files.
    return firmware_file(guid, FileType.DRIVER, [
        section(SectionType.DEPENDENCIES, always),
        section(SectionType.PE32, image),
        *(section(SectionType.FREEFORM, UUID(subtype).bytes_le + data) for subtype, data in freeform),
        name_section(name)])


def data_file(guid, name, data):
    return firmware_file(guid, FileType.FREEFORM, [section(SectionType.RAW, data), name_section(name)])


def packed_volume_file(guid, inner_volume):
    return firmware_file(guid, FileType.VOLUME_IMAGE,
                         [lzma_section([section(SectionType.VOLUME_IMAGE, inner_volume)])])


def volume(files):
    readable, memory_mapped, erases_to_ones, aligned_to_8 = 0x6, 0x400, 0x800, 0x30000
    attributes = readable | memory_mapped | erases_to_ones | aligned_to_8
    body = b"".join(pad(each, 8, ERASED) for each in files)
    blocks = -(-(VOLUME_HEADER_SIZE + len(body)) // BLOCK)

    def header(checksum):
        return struct.pack("<16x16sQ4sIHHHxBII8x", FILE_SYSTEM_2.bytes_le, blocks * BLOCK, b"_FVH", attributes,
                           VOLUME_HEADER_SIZE, checksum, 0, 2, blocks, BLOCK)

    checksum = -sum(word for word, in struct.iter_unpack("<H", header(0))) % 0x10000
    return pad(header(checksum) + body, BLOCK, ERASED)


def volume_size(data):
    return struct.unpack_from("<Q", data, 32)[0]


def files_of(data):
    """The files of a volume that volume() built."""
    offset, end = VOLUME_HEADER_SIZE, volume_size(data)
    while offset + FILE_HEADER_SIZE <= end and data[offset + 23] != ERASED[0]:
        size = int.from_bytes(data[offset + 20:offset + 23], "little")
        yield data[offset:offset + size]
        offset += size + -size % 8


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    kinds = parser.add_subparsers(required=True)

    def read(path):
        return Path(path).read_bytes()

    driver = kinds.add_parser("driver", help="a driver's firmware file")
    for positional in ("guid", "name", "image"):
        driver.add_argument(positional)
    driver.add_argument("--freeform", nargs=2, action="append", default=[], metavar=("SUBTYPE", "FILE"))
    driver.set_defaults(build=lambda a: driver_file(a.guid, a.name, read(a.image),
                                                    [(subtype, read(path)) for subtype, path in a.freeform]))

    whole = kinds.add_parser("volume", help="a volume of firmware files, followed by plain data files")
    whole.add_argument("files", nargs="+")
    whole.add_argument("--data", nargs=3, action="append", default=[], metavar=("GUID", "NAME", "FILE"))
    whole.set_defaults(build=lambda a: volume([*map(read, a.files),
                                               *(data_file(guid, name, read(path)) for guid, name, path in a.data)]))

    arguments = parser.parse_args()
    arguments.output.write_bytes(arguments.build(arguments))


if __name__ == "__main__":
    main()
