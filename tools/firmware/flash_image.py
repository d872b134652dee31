#!/usr/bin/python3
"""Builds the reference board's flash image, which the chip holds in either of its two copies. board/drivers/flash/
image_label.h is the reading side, and image_copies.h says where the copies are.

    block 0    the label: model, version, date, the image's size and a CRC-32 of all that follows; and at 0x100 the
               signature: RSA-2048 with PKCS#1 v1.5 over the SHA-256 of every byte of the image but its own
    then       the main volume, which the loader hands to the firmware
    then       the update volume: the flash driver, in a compressed volume that only an update opens

The board starts only an image that the key it trusts has signed. Without a key the signature stays erased.
"""

import argparse
import struct
import zlib
from pathlib import Path

import capsule
import volume

LABEL = struct.Struct("<8s64s8s8s16sII")
MAGIC = b"ZORV ROM"
SIGNATURE_OFFSET, SIGNATURE_SIZE = 0x100, 256
UPDATE_VOLUME_FILE = "5E0C7B52-91D4-4A6F-B1C8-3D27F09A64E3"


def signed(image, private_key):
    """`image` with the signature of `private_key`, or with none when that is None."""
    before, after = image[:SIGNATURE_OFFSET], image[SIGNATURE_OFFSET + SIGNATURE_SIZE:]
    signature = volume.ERASED * SIGNATURE_SIZE
    if private_key:
        signature = capsule.openssl("dgst", "-sha256", "-sign", private_key, data=before + after)
    return before + signature + after


def labelled(texts, body, private_key):
    label = LABEL.pack(MAGIC, *texts, volume.BLOCK + len(body), zlib.crc32(body))
    return signed(volume.pad(label, volume.BLOCK, volume.ERASED) + body, private_key)


def build(model, version, date, main_volume, flash_driver_file, private_key=None):
    texts = [text.encode("ascii") for text in (model, version[:2], version[2:], date)]
    update_volume = volume.volume([volume.packed_volume_file(UPDATE_VOLUME_FILE, volume.volume([flash_driver_file]))])
    return labelled(texts, main_volume + update_volume, private_key)


def with_files(image, files, private_key):
    """A copy of `image` with more firmware files at the end of its main volume, signed again."""
    _, *texts, size, _ = LABEL.unpack_from(image)
    body = image[volume.BLOCK:size]
    return labelled(texts, volume.volume([*volume.files_of(body), *files]) + body[volume.volume_size(body):],
                    private_key)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output", type=Path)
    for option in ("--model", "--version", "--date"):
        parser.add_argument(option, required=True)
    for option in ("--volume", "--flash-driver"):
        parser.add_argument(option, required=True, type=Path)
    parser.add_argument("--key", type=Path, help="the private key, in PEM form; without it the image is unsigned")
    arguments = parser.parse_args()
    image = build(arguments.model, arguments.version, arguments.date, arguments.volume.read_bytes(),
                  arguments.flash_driver.read_bytes(), arguments.key)
    arguments.output.write_bytes(image)


if __name__ == "__main__":
    main()
