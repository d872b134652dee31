#!/usr/bin/python3
"""Wraps a flash image in a firmware capsule (a .CAP file) and signs it. src/update/image/ is the reading side.

The signature is RSA-2048 with PKCS#1 v1.5 over the SHA-256 of every byte but the certificate's own.
"""

import argparse
import struct
import subprocess
from pathlib import Path
from uuid import UUID

CAPSULE = UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
RSA2048_SHA256 = UUID("A7717414-C616-4977-9420-844712A735BF")
SHA256 = UUID("51AA59DE-FDF2-4EA3-BC63-875FB7842EE9")
HEADER = struct.Struct("<16sI4xIH2x")
CERTIFICATE = struct.Struct("<IHH16s16s256s256s")
IMAGE_OFFSET = 0x1000


def openssl(*arguments, data=None):
    return subprocess.run(["openssl", *arguments], input=data, stdout=subprocess.PIPE, check=True).stdout


def certificate(signed_bytes, private_key):
    revision, guid_certificate = 0x0200, 0x0EF1
    modulus = bytes.fromhex(openssl("rsa", "-in", private_key, "-noout", "-modulus").decode().partition("=")[2])
    if len(modulus) != 256:
        raise SystemExit(f"{private_key} is not an RSA-2048 key")
    signature = openssl("dgst", "-sha256", "-sign", private_key, data=signed_bytes)
    return CERTIFICATE.pack(CERTIFICATE.size, revision, guid_certificate, RSA2048_SHA256.bytes_le, SHA256.bytes_le,
                            modulus, signature)


def build(image, private_key=None):
    header = HEADER.pack(CAPSULE.bytes_le, IMAGE_OFFSET, IMAGE_OFFSET + len(image), IMAGE_OFFSET)
    rest = bytes(IMAGE_OFFSET - HEADER.size - CERTIFICATE.size) + image
    return header + (certificate(header + rest, private_key) if private_key else bytes(CERTIFICATE.size)) + rest


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("image", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--key", type=Path, help="the private key, in PEM form; without it the capsule is unsigned")
    arguments = parser.parse_args()
    arguments.output.write_bytes(build(arguments.image.read_bytes(), arguments.key))


if __name__ == "__main__":
    main()
