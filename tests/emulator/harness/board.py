"""One emulated board, and the test case that owns it."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path
from uuid import uuid4

from PIL import Image, ImageChops

from .keys import chord_for
from .paths import BUILD, FIRMWARE, ROOT, SIGNING_KEY
from .qmp import Qmp
from .stick import Stick
from .variables import VariableStore

import flash_image
import volume

STOCK_VARIABLES = "/usr/share/OVMF/OVMF_VARS_4M.fd"
SCREEN_SIZE = (1024, 768)
TABLET_RANGE = 0x8000
BLACK = (0, 0, 0)
SETUP_ENTERED = "progress code 03050007"
CRASH_REPORT_END = "halted after a crash"

# Seconds. Only a failing test waits this long, however busy the host is.
PATIENCE = int(os.environ.get("ZORV_PATIENCE", 120))
POLL_INTERVAL = 0.05
# Setup drops type-ahead, so input comes no faster than a person gives it.
INPUT_INTERVAL = 0.25


class Crash(AssertionError):
    """The firmware crashed or failed an assertion. The message is its log, with files and lines."""


class Board:
    """A board fresh from the factory, switched off, whose state lives in `folder`."""

    def __init__(self, folder):
        self.folder = folder
        folder.mkdir(parents=True)
        shutil.copyfile(STOCK_VARIABLES, folder / "vars.fd")
        (folder / "debug.log").touch()
        self.variables = VariableStore(folder / "vars.fd")
        self.qmp = None
        self._sticks = []
        self._process = None
        self._log_position = 0

    # Before power-on

    def add_stick(self, **options):
        self._sticks.append(Stick(self.folder / f"stick{len(self._sticks)}.img", **options))
        return self._sticks[-1]

    def add_driver(self, name):
        """Adds tests/emulator/drivers/NAME.cpp to the flash image, to start after Setup.efi."""
        chip = self.folder / "flash.img"
        driver = volume.driver_file(str(uuid4()), name, (FIRMWARE / f"tests/{name}.efi").read_bytes())
        image = (chip if chip.exists() else FIRMWARE / "board.rom").read_bytes()
        chip.write_bytes(flash_image.with_files(image, [driver], SIGNING_KEY))

    # Power

    def power_on(self, *qemu_arguments, wrapper=()):
        """`wrapper` is a command to run the emulator under, such as one that enters a network namespace."""
        # A Unix socket's path is limited to about a hundred bytes.
        with tempfile.TemporaryDirectory() as short_folder, open(self.folder / "qemu.log", "w") as output:
            control = Path(short_folder) / "qmp"
            sticks = [word for stick in self._sticks for word in ("--usb", stick.path)]
            self._process = subprocess.Popen(
                [*wrapper, ROOT / "tools/start-board", "--headless", "--state", self.folder, "--qmp", control, *sticks,
                 "--", *qemu_arguments], stdin=subprocess.DEVNULL, stdout=output, stderr=output)
            self.qmp = self.wait_until(lambda: self._connect(control), "the emulator to start")

    def power_off(self, cut=False):
        """With `cut`, the emulator is killed: the flash chip keeps what was written to it, and nothing is flushed."""
        if self._process:
            self._process.kill() if cut else self._process.terminate()
            self._process.wait()
            self._process = None
        if self.qmp:
            self.qmp.close()
            self.qmp = None
        self._log_position = len(self.log())

    def reset(self):
        self._log_position = len(self.log())
        self.qmp.call("system_reset")

    def wait_for_boot(self):
        """Returns when the boot flow, after power-on or a reset, next hands over to the POST screen."""
        self.wait_for_log("board: entering POST")

    def enter_setup(self):
        """From power-on or a reset: presses DEL at POST, and returns the first screen that setup draws."""
        self.wait_for_boot()
        self.press("delete")
        return self.wait_for_setup()

    def wait_for_setup(self):
        self.wait_for_log(SETUP_ENTERED)
        # The logo and the cleared screen are black at the edges; no page of setup is.
        return self.wait_for_screen(lambda screen: screen.getpixel((0, screen.height // 2)) != BLACK, "setup's page")

    # Waiting

    def wait_until(self, condition, what, patience=PATIENCE):
        """Returns the first true value of `condition`. Fails at once when the firmware crashes."""
        deadline = time.monotonic() + patience
        while True:
            self.check_for_crash()
            if result := condition():
                return result
            if self._process.poll() is not None:
                raise AssertionError(f"the emulator exited:\n{(self.folder / 'qemu.log').read_text()}")
            if time.monotonic() > deadline:
                if self.qmp:
                    self.screenshot().save(self.folder / "timeout.png")
                raise AssertionError(f"gave up waiting for {what}; see {self.folder}\n{self.log()[-2000:]}")
            time.sleep(POLL_INTERVAL)

    def wait_for_log(self, pattern):
        """Returns the next match in debug.log: the search goes on from the end of the last one."""
        expression = re.compile(pattern)
        match = self.wait_until(lambda: expression.search(self.log(), self._log_position), f"'{pattern}' in the log")
        self._log_position = match.end()
        return match

    def check_for_crash(self):
        if CRASH_REPORT_END in self.log():
            raise Crash(subprocess.check_output([ROOT / "tools/locate-crash", self.folder / "debug.log"], text=True))

    # Looking

    def log(self):
        """The complete lines of debug.log."""
        text = (self.folder / "debug.log").read_text(errors="replace")
        return text[:text.rfind("\n") + 1]

    def flash(self):
        return (self.folder / "flash.img").read_bytes()

    def firmware_copy(self, second=False):
        """One of the two copies of the firmware on the flash chip, each in one half (board/drivers/flash/)."""
        chip = self.flash()
        return chip[len(chip) // 2:] if second else chip[:len(chip) // 2]

    def screenshot(self):
        path = self.folder / "screen.ppm"
        self.qmp.call("screendump", filename=str(path))
        with Image.open(path) as picture:
            return picture.convert("RGB")

    def wait_for_screen(self, condition, what):
        """Returns the first screenshot for which `condition` holds."""
        return self.wait_until(lambda: condition(screen := self.screenshot()) and screen, what)

    def wait_for_still_screen(self, box=None, interval=0.5):
        """Returns the screen once it has stayed the same within `box` for `interval` seconds. Animations go on
        elsewhere."""
        before = self.screenshot()
        time.sleep(interval)

        def still(now):
            nonlocal before
            same, before = not ImageChops.difference(now.crop(box), before.crop(box)).getbbox(), now
            if not same:
                time.sleep(interval)
            return same

        return self.wait_for_screen(still, "the screen to stay still")

    def wait_for_change(self, before, box=None):
        """Waits until the screen differs from `before` within box = (left, top, right, bottom)."""
        return self.wait_for_screen(
            lambda now: now.size != before.size or ImageChops.difference(now.crop(box), before.crop(box)).getbbox(),
            "the screen to change")

    # Input

    def press(self, *chords):
        """Each chord is a key by QEMU's name, or several joined by '+': "ret", "esc", "delete", "ctrl+f2"."""
        for chord in chords:
            keys = [{"type": "qcode", "data": name} for name in chord.split("+")]
            self._send(*(("key", {"key": key, "down": True}) for key in keys),
                       *(("key", {"key": key, "down": False}) for key in reversed(keys)))

    def type(self, text):
        self.press(*map(chord_for, text))

    def move(self, x, y):
        self._send(*(("abs", {"axis": axis, "value": int((position + 0.5) * TABLET_RANGE / size)})
                     for axis, position, size in zip("xy", (x, y), SCREEN_SIZE)))

    def button(self, down, which="left"):
        self._send(("btn", {"button": which, "down": down}))

    def click(self, x, y, which="left"):
        self.move(x, y)
        self.button(True, which)
        self.button(False, which)

    def scroll(self, notches):
        """Positive is up."""
        for _ in range(abs(notches)):
            for down in (True, False):
                self.button(down, "wheel-up" if notches > 0 else "wheel-down")

    def _send(self, *events):
        self.check_for_crash()
        self.qmp.call("input-send-event", events=[{"type": kind, "data": data} for kind, data in events])
        time.sleep(INPUT_INTERVAL)

    @staticmethod
    def _connect(control):
        try:
            return Qmp(control)
        except (FileNotFoundError, ConnectionError):
            return None


class BoardTest(unittest.TestCase):
    """Gives each test `self.board`. Its state stays in build/emulator/ for a look after a failure."""

    def setUp(self):
        folder = BUILD / "emulator" / self.id()
        shutil.rmtree(folder, ignore_errors=True)
        self.board = Board(folder)
        self.addCleanup(self.board.power_off)
