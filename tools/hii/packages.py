"""The binary form of HII packages and package lists."""

import struct
import uuid

FORMS, STRINGS, SIMPLE_FONTS, END = 0x02, 0x04, 0x07, 0xDF
LANGUAGE_NAME_ID = 1

BLOCK_END, BLOCK_UCS2, BLOCK_SKIP2 = 0x00, 0x14, 0x21


def guid_bytes(text):
    return uuid.UUID(text).bytes_le


def package(kind, body):
    return struct.pack("<I", (4 + len(body)) | kind << 24) + body


def strings_package(language, texts):
    """`texts` maps string ids to texts."""
    blocks = bytearray()
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            blocks += struct.pack("<BH", BLOCK_SKIP2, string_id - next_id)
        blocks += bytes([BLOCK_UCS2]) + (text + "\0").encode("utf-16-le")
        next_id = string_id + 1
    tag = language.encode("ascii") + b"\0"
    header_size = 4 + struct.calcsize("<II32xH") + len(tag)
    header = struct.pack("<II32xH", header_size, header_size, LANGUAGE_NAME_ID) + tag
    return package(STRINGS, header + blocks + bytes([BLOCK_END]))


def package_list(guid, packages):
    body = b"".join(packages) + package(END, b"")
    return guid + struct.pack("<I", 20 + len(body)) + body
