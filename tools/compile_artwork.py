#!/usr/bin/python3
"""Turns the SVGs that the `.art` manifests name into headers of ids, the image package and firmware-volume files.

See resources/artwork/README.md.
"""

import argparse
import hashlib
import io
import re
import struct
import subprocess
import xml.etree.ElementTree as ElementTree
import zlib
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from hii.source import Place, SourceError, run, write_if_changed

LINE = re.compile(
    r"(?P<name>[A-Z]\w*)(?:\s+(?:(?P<first>\d+)(?:\.\.(?P<last>\d+))?|\{(?P<guid>[0-9A-F-]{36})\}))?"
    r"\s*=\s*(?P<svg>\S+\.svg)(?P<options>(?:\s+\w+=\S+)*)"
)
COMMENT = re.compile(r"(?:^|\s)#.*")
RANGE = re.compile(r"(-?[\d.]*\d)\.\.(-?[\d.]+)")
VARIABLE = re.compile(r"var\(--(\w+)(?:,\s*([^)]*))?\)")
PALETTE_ENTRY = re.compile(r"uint32_t k(\w+) = 0x([0-9A-F]{2})([0-9A-F]{6});")

# A picture without a number takes the id that its name hashes to, so that adding one renumbers no other.
CHOSEN_IDS = range(0x4000, 0xFFFF)

ElementTree.register_namespace("", "http://www.w3.org/2000/svg")


@dataclass
class Picture:
    name: str
    ids: range | None  # More than one for an animation.
    guid: str | None  # For a firmware-volume file.
    svg: Path
    options: dict
    place: Place


def read_manifest(path):
    for number, line in enumerate(path.read_text().split("\n"), 1):
        place = Place(str(path), number)
        if not (line := COMMENT.sub("", line).strip()):
            continue
        if not (match := LINE.fullmatch(line)):
            raise SourceError(place, "expected Name [id | first..last | {GUID}] = file.svg [option=value ...]")
        ids = match["first"] and range(int(match["first"]), int(match["last"] or match["first"]) + 1)
        if ids is not None and not 0 < ids.start < ids.stop <= CHOSEN_IDS.start:
            raise SourceError(place, f"ids run upwards, from 1 to {CHOSEN_IDS.start - 1}")
        options = dict(option.split("=", 1) for option in match["options"].split())
        yield Picture(match["name"], ids, match["guid"], path.parent / match["svg"], options, place)


def read_topics(directory):
    topics = {path.stem: list(read_manifest(path)) for path in sorted(directory.glob("*/*.art"))}
    owners = {}
    for picture in (picture for pictures in topics.values() for picture in pictures):
        if picture.ids is None and picture.guid is None:
            index = zlib.crc32(picture.name.encode())
            while (chosen := CHOSEN_IDS[index % len(CHOSEN_IDS)]) in owners:
                index += 1
            picture.ids = range(chosen, chosen + 1)
        for key in (picture.name, *(picture.ids or [picture.guid])):
            if owners.setdefault(key, picture) is not picture:
                raise SourceError(picture.place, f"{key} is already taken at {owners[key].place}")
    return topics


def header(topic, pictures):
    lines = [f"// Generated from {topic}.art.", "#pragma once", "", '#include "uefi/guid.h"', "", "namespace zorv::art {"]
    for picture in pictures:
        if picture.guid:
            lines.append(f'inline constexpr Guid k{picture.name} = "{picture.guid}"_guid;')
            continue
        lines.append(f"inline constexpr uint16_t k{picture.name} = {picture.ids.start};")
        if len(picture.ids) > 1:
            lines.append(f"inline constexpr int k{picture.name}Count = {len(picture.ids)};")
    return "\n".join(lines + ["}", ""])


def read_palette(path):
    entries = PALETTE_ENTRY.findall(path.read_text())
    return {name: "rgba(%d,%d,%d,%.3f)" % (*bytes.fromhex(rgb), int(alpha, 16) / 255) for name, alpha, rgb in entries}


def frame_options(picture, frame, palette):
    def value(text):
        if match := RANGE.fullmatch(text):
            start, end = map(float, match.groups())
            return f"{start + (end - start) * frame / len(picture.ids or [0]):g}"
        return palette.get(text, text)

    return {"color": palette["Text"]} | {name: value(text) for name, text in picture.options.items()}


def drawing(picture, frame, palette):
    """The SVG of one frame, with its variables filled in and its options applied."""
    options = frame_options(picture, frame, palette)
    if not re.match(r"#|rgba\(", options["color"]):
        raise SourceError(picture.place, f"the palette has no colour {options['color']}")

    def fill_in(match):
        value = options.get(match[1]) or palette.get(match[1]) or palette.get(match[2], match[2])
        if value is None:
            raise SourceError(picture.place, f"{picture.svg.name} needs a value for {match[1]}")
        return value

    try:
        root = ElementTree.fromstring(VARIABLE.sub(fill_in, picture.svg.read_text()))
        width, height = (float(root.attrib[side].removesuffix("px")) for side in ("width", "height"))
        pixels_across, pixels_down = options.get("size", f"{width:g}x{height:g}").split("x")
        angle = float(options.get("rotate", 0))
    except (OSError, ElementTree.ParseError, KeyError, ValueError) as error:
        raise SourceError(picture.place, f"cannot draw {picture.svg.name}: {error!r}") from error
    mirror = {"x": f"matrix(-1 0 0 1 {width} 0)", "y": f"matrix(1 0 0 -1 0 {height})"}.get(options.get("flip"), "")
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{pixels_across}" height="{pixels_down}" '
        f'viewBox="0 0 {width} {height}" preserveAspectRatio="none" color="{options["color"]}">'
        f'<g transform="rotate({angle} {width / 2} {height / 2}) {mirror}">'
        f'{ElementTree.tostring(root, encoding="unicode")}</g></svg>'
    )


def without_alpha(png, file_format):
    """A boot logo is shown on black."""
    from PIL import Image

    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    flat = Image.alpha_composite(Image.new("RGBA", picture.size, "black"), picture).convert("RGB")
    flat.save(file := io.BytesIO(), file_format, quality=92, subsampling="4:4:4")
    return file.getvalue()


def image_file(picture, frame, palette, cache):
    svg = drawing(picture, frame, palette).encode()
    file_format = picture.options.get("format", "png")
    cached = cache / f"{hashlib.sha256(svg).hexdigest()[:24]}.{file_format}"
    if not cached.exists() or not cached.stat().st_size:
        result = subprocess.run(["rsvg-convert"], input=svg, capture_output=True, check=False)
        if result.returncode:
            raise SourceError(picture.place, result.stderr.decode().strip())
        data = result.stdout if file_format == "png" else without_alpha(result.stdout, file_format)
        write_if_changed(cached, data)
        return data
    return cached.read_bytes()


def package(files):
    """A count, then {id, offset, size} for each picture, then the image files; every number is 32 bits."""
    index = struct.pack("<I", len(files))
    offset = len(index) + 12 * len(files)
    for image_id, data in files.items():
        index += struct.pack("<III", image_id, offset, len(data))
        offset += len(data)
    return index + b"".join(files.values())


def write_pictures(pictures, palette, output):
    with ThreadPoolExecutor() as pool:
        jobs = {
            key: pool.submit(image_file, picture, frame, palette, output / "cache")
            for picture in pictures
            for frame, key in enumerate(picture.ids or [picture.guid])
        }
    files = {key: job.result() for key, job in jobs.items()}
    for guid in (picture.guid for picture in pictures if picture.guid):
        write_if_changed(output / guid, files.pop(guid))
    write_if_changed(output / "images.package", package(files))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("artwork", type=Path, help="the folder that holds a folder for each topic")
    parser.add_argument("--headers", type=Path, help="where to write a header for each topic")
    parser.add_argument("--pictures", type=Path, help="where to write the package and the volume files")
    parser.add_argument("--palette", type=Path, help="the header that names the colours")
    arguments = parser.parse_args()

    topics = read_topics(arguments.artwork)
    if arguments.headers:
        for topic, pictures in topics.items():
            write_if_changed(arguments.headers / f"{topic}.h", header(topic, pictures))
    if arguments.pictures:
        pictures = [picture for pictures in topics.values() for picture in pictures]
        write_pictures(pictures, read_palette(arguments.palette), arguments.pictures)


if __name__ == "__main__":
    run(main)
