#!/usr/bin/python3
"""Builds the reference board's flash image, which the chip holds in either of its two copies. board/drivers/flash/
image_label.h is the reading side, and image_copies.h says where the copies are.

    block 0    the label: model, version, date, the image's size and a CRC-32 of all that follows
    then       the main volume, which the loader hands to the firmware
    then       the update volume: the flash driver, in a compressed volume that only an update opens
"""

import argparse
import struct
import zlib
from pathlib import Path

import volume

LABEL = struct.Struct("<8s64s8s8s16sII")
MAGIC = b"ZORV ROM"
UPDATE_VOLUME_FILE = "5E0C7B52-91D4-4A6F-B1C8-3D27F09A64E3"


def labelled(texts, body):
    label = LABEL.pack(MAGIC, *texts, volume.BLOCK + len(body), zlib.crc32(body))
    return volume.pad(label, volume.BLOCK, volume.ERASED) + body


def build(model, version, date, main_volume, flash_driver_file):
    texts = [text.encode("ascii") for text in (model, version[:2], version[2:], date)]
    update_volume = volume.volume([volume.packed_volume_file(UPDATE_VOLUME_FILE, volume.volume([flash_driver_file]))])
    return labelled(texts, main_volume + update_volume)


def with_files(image, files):
    """A copy of `image` with more firmware files at the end of its main volume."""
    _, *texts, size, _ = LABEL.unpack_from(image)
    body = image[volume.BLOCK:size]
    return labelled(texts, volume.volume([*volume.files_of(body), *files]) + body[volume.volume_size(body):])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output", type=Path)
    for option in ("--model", "--version", "--date"):
        parser.add_argument(option, required=True)
    for option in ("--volume", "--flash-driver"):
        parser.add_argument(option, required=True, type=Path)
    arguments = parser.parse_args()
    arguments.output.write_bytes(build(arguments.model, arguments.version, arguments.date,
                                       arguments.volume.read_bytes(), arguments.flash_driver.read_bytes()))


if __name__ == "__main__":
    main()
