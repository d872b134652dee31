"""Screen captures, profiles and the firmware update on a FAT stick, through the stock firmware's own file system."""

import io
import zlib

from PIL import Image

from harness import FIRMWARE, GLOBAL, SETUP, BoardTest, User
from harness.user import ACCENT

ASSET_TAG = 380
# The value of "BIOS Version" on the Main tab, and the part of the screen that stands still.
VERSION = (540, 150, 800, 180)
BELOW_THE_CLOCK = (0, 80, 837, 768)
# A message box's texts, and a point on its buttons, which take the accent colour with the focus.
MESSAGE = (225, 241, 825, 360)
ONLY_BUTTON, YES_BUTTON = (490, 545), (640, 545)
# A capture of the whole 1024 x 768 screen: its header and four bytes a pixel.
CAPTURE_SIZE = 54 + 1024 * 768 * 4
# Where QxMode shows the speeds of the CPU fan and the chassis fan: "1171 RPM", or "N/A" for a fan that stands still.
FAN_SPEEDS = ((118, 524, 350, 558), (118, 626, 350, 660))


def text_width(screen, box):
    """How far text, white or gray, reaches into the box from its left edge; 0 when there is none."""
    region = screen.crop(box).convert("L")
    lit = [x for x in range(region.width) if any(region.getpixel((x, y)) > 90 for y in range(region.height))]
    return lit[-1] + 1 if lit else 0


class StickTest(BoardTest):
    def setUp(self):
        super().setUp()
        self.stick = self.board.add_stick()
        self.user = User(self.board)

    def enter_setup(self):
        self.board.power_on()
        self.user.enter_advanced_mode()

    def open_tool_tab(self):
        self.user.press(*["right"] * 5)

    def confirm_and_wait(self, what, button=ONLY_BUTTON):
        """Presses Enter for something slow, and waits for the message box that follows it."""
        asked = self.user.look(MESSAGE)
        self.board.press("ret")
        self.board.wait_for_screen(lambda screen: screen.getpixel(button) == ACCENT and screen.crop(MESSAGE) != asked, what)


class Files(StickTest):
    def test_a_capture_is_the_screen_for_an_independent_reader(self):
        self.enter_setup()
        shown = self.user.look(BELOW_THE_CLOCK)
        self.user.press("f12")
        self.confirm_and_wait("the capture")
        self.board.power_off()

        name, = self.stick.names()
        self.assertRegex(name, r"^\d{12}\.BMP$")
        picture = Image.open(io.BytesIO(self.stick.read(name)))
        self.assertEqual(picture.size, (1024, 768))
        self.assertTrue(picture.convert("RGB").crop(BELOW_THE_CLOCK).tobytes() == shown.tobytes())
        self.assertTrue(self.stick.is_clean())

    def test_a_capture_under_a_taken_name_replaces_it_on_a_stick_with_room_for_one(self):
        self.board.add_driver("frozen_clock")
        name = "260315083012.BMP"
        self.stick.write(name, b"old" * (CAPTURE_SIZE // 3 + 1000))
        self.stick.fill()
        self.enter_setup()
        self.user.press("f12")
        self.confirm_and_wait("the capture")
        self.board.power_off()

        self.assertCountEqual(self.stick.names(), [name, "filling"])
        capture = self.stick.read(name)
        self.assertEqual(len(capture), CAPTURE_SIZE)
        self.assertEqual(Image.open(io.BytesIO(capture)).size, (1024, 768))
        self.assertTrue(self.stick.is_clean())

    def save_profile_and_report(self):
        self.enter_setup()
        self.open_tool_tab()
        self.user.press("down", "ret")
        for key in ("f2", "ctrl+f2"):
            self.user.press(key)
            self.user.type("my")
            self.confirm_and_wait("the end of the save")
            self.user.press("ret")

    def test_a_profile_and_a_report_replace_longer_files(self):
        for name in ("my.CMO", "my_setting.txt"):
            self.stick.write(name, b"old" * 20000)
        self.save_profile_and_report()
        self.board.power_off()

        self.assertCountEqual(self.stick.names(), ["my.CMO", "my_setting.txt"])
        profile = self.stick.read("my.CMO")
        self.assertIn(self.board.variables.get("Setup", SETUP), profile)
        self.assertEqual(profile[-4:], zlib.crc32(profile[:-4]).to_bytes(4, "little"))
        self.assertRegex(self.stick.read("my_setting.txt").decode("utf-16"), r"\A\[[\d/]+ [\d:]+\]\r\n(.* \[.*\]\r\n)+\Z")
        self.assertTrue(self.stick.is_clean())

    def test_a_full_stick_keeps_its_older_profile(self):
        self.stick.write("my.CMO", b"old")
        self.stick.fill()
        self.save_profile_and_report()
        self.user.press("f12")
        self.confirm_and_wait("the failure of the capture")
        self.board.power_off()

        self.assertCountEqual(self.stick.names(), ["my.CMO", "filling"])
        self.assertEqual(self.stick.read("my.CMO"), b"old")
        self.assertTrue(self.stick.is_clean())


class Profiles(StickTest):
    SETTINGS, TUNING = 40, 40 + 452  # Where the values of "Setup" and of the tuning store start in a profile.
    TUNING_STORE = ("VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803")

    @staticmethod
    def with_setting(profile, offset, value):
        changed = bytearray(profile)
        changed[offset:offset + len(value)] = value
        changed[-4:] = zlib.crc32(changed[:-4]).to_bytes(4, "little")
        return bytes(changed)

    def load(self, position):
        """Loads the profile at this place in the list, and returns the message that answers."""
        self.board.press("home")  # Where the focus may already be, so that nothing changes.
        if position:
            self.user.press(*["down"] * position)
        self.confirm_and_wait("the question whether to load", YES_BUTTON)
        self.confirm_and_wait("the answer")
        message = self.user.look(MESSAGE)
        self.user.press("ret")
        return message

    def save_good_profile(self):
        """Saves the board's settings as a profile, and gives the file."""
        self.enter_setup()
        self.open_tool_tab()
        self.user.press("down", "ret", "f2")
        self.user.type("good")
        self.confirm_and_wait("the end of the save")
        self.user.press("ret")
        self.board.power_off()
        return self.stick.read("good.CMO")

    def test_settings_past_their_limits_are_refused_and_change_nothing(self):
        good = self.save_good_profile()
        self.stick.write("ratio.CMO", self.with_setting(good, self.TUNING + 3, bytes([120])))  # CPU Core Ratio, 8-63
        self.stick.write("memory.CMO", self.with_setting(good, self.TUNING, (2500).to_bytes(2, "little")))  # No option
        stored = [self.board.variables.get("Setup", SETUP), self.board.variables.get(*self.TUNING_STORE)]
        self.assertNotIn(None, stored)

        self.enter_setup()
        self.open_tool_tab()
        self.user.press("down", "ret")
        loaded, *refused = (self.load(position) for position in range(3))
        self.assertNotEqual(refused[0].tobytes(), loaded.tobytes())
        self.assertEqual(refused[0].tobytes(), refused[1].tobytes())
        self.user.press("esc", "ret", "f10")
        self.board.press("ret")
        self.board.wait_for_boot()
        self.board.power_off()
        self.assertEqual([self.board.variables.get("Setup", SETUP), self.board.variables.get(*self.TUNING_STORE)], stored)

    def test_a_profile_that_stops_the_fans_is_refused_and_they_keep_turning(self):
        good = self.save_good_profile()
        fans = len(good) - 4 - 40  # "WFan" comes last, before the checksum.
        stopped = good
        for fan in (fans, fans + 18):  # Both fans on Manual as DC, every duty of both types at 0 percent.
            stopped = self.with_setting(stopped, fan, bytes([3, 3]))
            for duty in (6, 9, 10, 13, 14):
                stopped = self.with_setting(stopped, fan + duty, bytes([0]))
        self.stick.write("stopped.CMO", stopped)
        self.stick.write("ratio.CMO", self.with_setting(good, self.TUNING + 3, bytes([120])))

        self.enter_setup()
        self.open_tool_tab()
        self.user.press("down", "ret")
        refused, unfit = (self.load(position) for position in (1, 2))
        self.assertEqual(refused.tobytes(), unfit.tobytes())
        self.user.press("esc", "ret", "f10")
        self.board.press("ret")
        self.board.wait_for_boot()
        self.board.power_off()
        self.assertEqual(self.board.variables.get("WFan", SETUP), good[fans:fans + 40])

        self.board.power_on()
        self.user.enter_advanced_mode()
        self.board.press("f7")
        speeds = self.board.wait_for_screen(lambda screen: all(text_width(screen, box) for box in FAN_SPEEDS),
                                            "the fan speeds in QxMode")
        # "N/A" is 42 pixels wide, and a speed in RPM about 100.
        self.assertGreater(min(text_width(speeds, box) for box in FAN_SPEEDS), 75)


class Update(StickTest):
    def choose_file(self):
        """Up to the question whether to read it."""
        self.open_tool_tab()
        self.user.press("ret", "ret", "ret", "ret", "ret")

    def test_a_signed_image_is_written_and_the_settings_stay(self):
        self.stick.write("new.CAP", (FIRMWARE / "next/board.CAP").read_bytes())
        self.enter_setup()
        old_version = self.user.look(VERSION)
        self.open_tool_tab()
        self.user.press("down", "down", "down")
        self.user.type("x")
        self.user.press("home", "f10")
        self.board.press("ret")

        self.user.enter_advanced_mode()
        kept = self.stored_settings()
        self.assertEqual(kept[0][ASSET_TAG], ord("x"))
        self.choose_file()
        self.confirm_and_wait("the question whether to update", YES_BUTTON)
        self.board.press("ret")
        self.board.wait_for_log("loader: .*, version 4802, second copy")

        self.user.enter_advanced_mode()
        self.assertNotEqual(self.user.look(VERSION), old_version)
        self.assertTrue(self.board.firmware_copy(second=True).startswith((FIRMWARE / "next/board.rom").read_bytes()))
        self.assertEqual(self.stored_settings(), kept)

    def test_the_owner_can_go_back_to_an_older_release(self):
        self.stick.write("old.CAP", (FIRMWARE / "previous/board.CAP").read_bytes())
        self.enter_setup()
        self.choose_file()
        self.confirm_and_wait("the question whether to update", YES_BUTTON)
        self.board.press("ret")
        self.board.wait_for_log("loader: .*, version 4800, second copy")

    def test_a_tampered_image_is_refused(self):
        tampered = bytearray((FIRMWARE / "next/board.CAP").read_bytes())
        tampered[len(tampered) // 2] ^= 1
        self.stick.write("new.CAP", tampered)
        self.enter_setup()
        flash = self.board.flash()
        self.choose_file()
        self.confirm_and_wait("the refusal")
        self.user.press("ret", "esc", "ret")
        self.assertEqual(self.board.flash(), flash)

    def stored_settings(self):
        return self.board.variables.get("Setup", SETUP), self.board.variables.get("BootOrder", GLOBAL)
