"""The firmware's products, and the reference board under Setup.efi."""

import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import FIRMWARE, GLOBAL, ROOT, BoardTest, Crash

CRASH_GUID = "0C7D1E52-94B3-4F68-A1D0-6E2B85F9C347"


def description(load_option):
    """The name of a Boot#### variable's option: UTF-16 from byte 6 to its terminator."""
    text = load_option[6:]
    end = next(i for i in range(0, len(text) - 1, 2) if text[i:i + 2] == b"\0\0")
    return text[:end].decode("utf-16-le")


class Products(unittest.TestCase):
    def test_setup_is_a_boot_service_driver_without_writable_code(self):
        headers = subprocess.check_output(
            ["llvm-readobj-16", "--file-headers", "--sections", "--coff-resources", FIRMWARE / "Setup.efi"], text=True)
        for fact in ("Magic: 0x20B", "IMAGE_SUBSYSTEM_EFI_BOOT_SERVICE_DRIVER", "Type: HII"):
            self.assertIn(fact, headers)
        for section in headers.split("Section {")[1:]:
            self.assertFalse("MEM_WRITE" in section and "MEM_EXECUTE" in section, section)

    def test_an_independent_parser_finds_the_drivers_and_no_fault(self):
        with tempfile.TemporaryDirectory() as folder:
            volume = Path(folder) / "board.fv"
            volume.write_bytes((FIRMWARE / "board.fv").read_bytes())
            complaints = subprocess.check_output(["UEFIExtract", volume, "report"], text=True)
            report = Path(f"{volume}.report.txt").read_text()
        self.assertEqual([line for line in complaints.splitlines() if "Volume Top File" not in line], [])
        self.assertRegex(report, r"(?s)DXE driver.*Board.*DXE driver.*Setup")


class Start(BoardTest):
    def test_setup_starts_from_the_volume_with_its_data_and_strings(self):
        self.board.add_driver("own_strings")
        self.board.power_on()
        self.board.wait_for_log("setup: driver entry")
        # The entry fails, and POST is never reached, unless it has read its freeform section.
        self.board.wait_for_boot()
        self.board.wait_for_log("Setup's strings are registered: Deutsch")
        self.assertNotIn("failed", self.board.log())

    def test_the_runtime_library_works(self):
        self.board.add_driver("runtime")
        self.board.power_on()
        self.board.wait_for_log("test driver: EFI_SUCCESS")

    def test_a_damaged_flash_image_is_not_started(self):
        image = bytearray((FIRMWARE / "board.rom").read_bytes())
        image[len(image) // 2] ^= 1
        (self.board.folder / "flash.img").write_bytes(image)
        self.board.power_on()
        self.board.wait_for_log("loader: the board stopped: EFI_CRC_ERROR")

    def test_a_damaged_copy_of_the_firmware_makes_way_for_the_other_whole_one(self):
        damaged = bytearray((FIRMWARE / "board.rom").read_bytes())
        damaged[len(damaged) // 2] ^= 1
        half = 8 << 20
        chip = bytes(damaged).ljust(half, b"\xff") + (FIRMWARE / "next/board.rom").read_bytes()
        (self.board.folder / "flash.img").write_bytes(chip)
        self.board.power_on()
        self.board.wait_for_log("loader: passed over the first copy of the firmware: EFI_CRC_ERROR\n"
                                "loader: KESTA K220M-V, version 4802, second copy")
        self.board.wait_for_boot()


class Crashes(BoardTest):
    def expect_crash(self, how, message, statement):
        source = (ROOT / "tests/emulator/drivers/crash.cpp").read_text()
        line = source[:source.index(statement)].count("\n") + 1
        self.board.variables.set("Crash", CRASH_GUID, how)
        self.board.add_driver("crash")
        self.board.power_on()
        with self.assertRaisesRegex(Crash, rf"(?s){message}.*RunTestDriver.*crash\.cpp:{line}\b.*RunFirmware"):
            self.board.wait_for_log("test driver:")

    def test_a_wild_write_fails_the_test_with_file_and_line(self):
        self.expect_crash(b"w", "page fault", "*reinterpret_cast")

    def test_a_failed_assertion_fails_the_test_with_file_and_line(self):
        self.expect_crash(b"a", "ASSERT .*how != 'a'", "ASSERT(")


class Devices(BoardTest):
    def test_screen_keys_and_tablet_reach_the_boards_protocols(self):
        board = self.board
        board.add_driver("input")
        board.power_on()
        board.wait_for_log("screen 1024x768")
        board.type("Z")
        board.wait_for_log(f"key 0 {ord('Z')} ")
        board.press("ctrl+f2")
        board.wait_for_log("key 12 0 80000008")
        board.click(1000, 33)
        board.wait_for_log("button 6 at 1000,33\nbutton 0 at 1000,33")
        board.click(0, 767, "right")
        board.wait_for_log("button 1 at 0,767")
        board.scroll(-2)
        board.wait_for_log("(button 10 at 0,767\nbutton 0 at 0,767\n){2}")

    def test_what_the_stock_firmware_keeps_for_itself_is_the_boards(self):
        board = self.board
        board.add_driver("global_variables")
        board.power_on()
        board.wait_for_log("found en-US, no time-out, among en-US;fr-FR;zh-cht;.*\ntest driver: EFI_SUCCESS")
        board.reset()
        board.wait_for_log("found ko-KR, 7 s, among")
        self.assertEqual(board.variables.get("PlatformLang", GLOBAL), b"ko-KR\0")

    def test_there_is_one_boot_option_for_each_stick_and_none_of_the_stock_firmwares(self):
        board = self.board
        board.add_stick()
        board.add_stick()
        board.power_on()
        board.wait_for_boot()
        first_order = board.variables.get("BootOrder")
        board.reset()
        board.wait_for_boot()

        stored = {name: data for (name, guid), data in board.variables.all().items() if guid == GLOBAL}
        self.assertEqual(stored["BootOrder"], first_order)
        options = {f"Boot{number:04X}" for number, in struct.iter_unpack("<H", first_order)}
        self.assertEqual(len(options), 2)
        self.assertEqual({name for name in stored if name.startswith(("Boot0", "Key0"))}, options)
        names = {description(stored[name]) for name in options}
        self.assertEqual(len(names), 2, "two sticks of one model are told apart")
        for name in names:
            self.assertRegex(name, r"^UEFI: QEMU USB HARDDRIVE \(USB \d+\)$")
