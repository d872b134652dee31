"""Fails when a file of Setup.efi includes something from a layer above its own, or from outside the program."""

import pathlib
import re
import sys

LAYERS = ["uefi", "base", "gfx", "engine", "textui", "post", "gui/framework", "gui/controls", "gui/pages", "update",
          "driver"]
OUTSIDE = ("board/", "sim/", "tests/", "../")


def rank(path):
    return next((index for index, layer in enumerate(LAYERS) if path.startswith(layer + "/")), None)


def violations(source_dir):
    for file in sorted([*source_dir.rglob("*.h"), *source_dir.rglob("*.cpp")]):
        own = rank(file.relative_to(source_dir).as_posix())
        if own is None:
            yield f"{file}:1: error: belongs to no layer"
            continue
        text = file.read_text(encoding="utf-8")
        for include in re.finditer(r'^#include "([^"]+)"', text, re.MULTILINE):
            if include[1].startswith(OUTSIDE) or (rank(include[1]) or 0) > own:
                line = text.count("\n", 0, include.start()) + 1
                yield f"{file}:{line}: error: {LAYERS[own]}/ may not include {include[1]}"


if __name__ == "__main__":
    sys.exit("\n".join(violations(pathlib.Path(sys.argv[1]) / "src")) or None)
