"""Where the sources and the build's products are. Importing this also makes tools/firmware importable."""

import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
BUILD = Path(os.environ.get("ZORV_BUILD", ROOT / "build"))
FIRMWARE = BUILD / "firmware"
# What the build signs its images with, so that a test can sign the images that it changes: the build setting, else
# the pair that the build made.
SIGNING_KEY = os.environ.get("ZORV_SIGNING_KEY") or BUILD / "keys/private.pem"

sys.path.append(str(ROOT / "tools/firmware"))
