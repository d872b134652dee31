"""Where the sources and the build's products are. Importing this also makes tools/firmware importable."""

import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
BUILD = Path(os.environ.get("ZORV_BUILD", ROOT / "build"))
FIRMWARE = BUILD / "firmware"

sys.path.append(str(ROOT / "tools/firmware"))
