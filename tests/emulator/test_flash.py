"""The flash chip: an update cut short by a power cut, programs from a stick that hand the flash driver images or
write the chip past it, and the loader, which starts only a copy that the board's key signed."""

import re
import struct
import subprocess
import tempfile
from pathlib import Path
from uuid import uuid4

from harness import FIRMWARE, GLOBAL, BoardTest

import capsule
import flash_image
import volume

FLASH_TOOL = "5D3A7E19-2C84-4B6F-9E01-A8C4F26B7D35"
NO_CUT = 0xFFFFFFFF
BLOCK = 0x1000
CHIP_SIZE = 16 << 20
ERASED_BLOCK = b"\xff" * BLOCK
REFUSED = "The image is not signed with a trusted key."
OLDER = "The image is older than the running firmware."
# The low half of EFI_ACCESS_DENIED, as a caller of the flash driver sees it.
ACCESS_DENIED = 15
VERSION_FIELDS = (72, 80)


def relabelled(image, version):
    """`image` as another release, with the signature that it had."""
    image = bytearray(image)
    for at, part in zip(VERSION_FIELDS, (version[:2], version[2:])):
        image[at:at + 8] = part.encode("ascii").ljust(8, b"\0")
    return bytes(image)


class FlashTest(BoardTest):
    """The board boots tests/emulator/programs/flash_tool.cpp from its stick as soon as POST is done."""

    def setUp(self):
        super().setUp()
        self.stick = self.board.add_stick()
        self.stick.write("EFI/BOOT/BOOTX64.EFI", (FIRMWARE / "tests/flash_tool.efi").read_bytes())
        self.board.variables.set("Timeout", GLOBAL, struct.pack("<H", 0))

    def run_flash_tool(self, cut=NO_CUT):
        """Powers on, and returns what the tool said once it is done or has stopped the machine at `cut` blocks."""
        self.board.variables.set("FlashTool", FLASH_TOOL, struct.pack("<I", cut))
        start = len(self.board.log())
        self.board.power_on()
        self.board.wait_for_log(r"flash tool: (power cut after \d+ blocks|EFI_\w+)\n")
        return self.board.log()[start:]

    def start(self):
        """Powers on, and returns the version that the loader started, and from which copy, once POST has booted the
        stick. The power is off again afterwards."""
        self.board.power_on()
        started = self.board.wait_for_log(r"loader: KESTA K220M-V, version (\d+), (\w+) copy\n")
        self.board.wait_for_boot()
        self.board.wait_for_log("flash tool: EFI_NOT_FOUND")
        self.board.power_off()
        return started[1], started[2]

    def new_chip(self):
        """The build's image in the first copy, as the factory programs it."""
        for name in ("flash.img", "flash.sha256"):
            (self.board.folder / name).unlink(missing_ok=True)


class PowerCut(FlashTest):
    def test_a_cut_at_any_block_of_an_update_leaves_a_board_that_starts(self):
        self.stick.write("update.CAP", (FIRMWARE / "next/board.CAP").read_bytes())
        said = self.run_flash_tool()
        self.assertIn("update.CAP to driver 0: check 0, flash 0, written", said)
        writes = int(re.search(r"(\d+) blocks written", said)[1])
        self.board.power_off(cut=True)
        self.assertEqual(self.start(), ("4802", "second"))

        # The record that makes the new copy the one that starts is the last write.
        for cut in [round(point * (writes - 1) / 9) for point in range(10)]:
            self.new_chip()
            self.run_flash_tool(cut)
            self.board.power_off(cut=True)
            second_copy = self.board.firmware_copy(second=True)
            written = sum(second_copy[at:at + BLOCK] != ERASED_BLOCK for at in range(0, len(second_copy), BLOCK))
            self.assertEqual(written, cut)
            self.assertEqual(self.start(), ("4801", "first"), f"cut after {cut} of {writes} blocks")

        # From the board as the last cut left it, the stick flashes the whole image again.
        self.assertIn("update.CAP to driver 0: check 0, flash 0, written", self.run_flash_tool())
        self.board.power_off(cut=True)
        self.assertEqual(self.start(), ("4802", "second"))


class Programs(FlashTest):
    def test_a_program_from_a_stick_can_flash_only_what_the_trusted_key_signed(self):
        image = (FIRMWARE / "next/board.rom").read_bytes()
        self.stick.write("unsigned.CAP", capsule.build(image))
        with tempfile.TemporaryDirectory() as folder:
            key = Path(folder) / "other.pem"
            subprocess.run(["openssl", "genrsa", "-out", key, "2048"], check=True, capture_output=True)
            self.stick.write("other.CAP", capsule.build(image, key))
        # Besides the board's own driver, the one that every update file carries.
        self.stick.write("Flash.efi", (FIRMWARE / "next/Flash.efi").read_bytes())
        factory_chip = (FIRMWARE / "board.rom").read_bytes().ljust(CHIP_SIZE, b"\xff")

        said = self.run_flash_tool()
        self.board.power_off()
        for name in ("unsigned.CAP", "other.CAP"):
            for driver in (0, 1):
                self.assertIn(f"{name} to driver {driver}: check 1, flash 1, {REFUSED}", said)
        self.assertIn("0 blocks written", said)
        self.assertEqual(self.board.flash(), factory_chip)

        self.stick.remove("Flash.efi")
        self.stick.write("update.CAP", (FIRMWARE / "next/board.CAP").read_bytes())
        said = self.run_flash_tool()
        self.board.power_off()
        self.assertRegex(said, r"loader: KESTA K220M-V, version 4801, first copy")
        self.assertIn(f"other.CAP to driver 0: check 1, flash 1, {REFUSED}", said)
        self.assertIn("update.CAP to driver 0: check 0, flash 0, written", said)
        self.assertNotIn("to driver 1", said)
        self.assertEqual(self.start(), ("4802", "second"))

    def test_a_program_from_a_stick_cannot_go_back_to_an_older_release_nor_call_a_driver_from_inside_its_write(self):
        # Signed with the trusted key, and carrying its own driver, which a program can start as well.
        self.stick.write("older.CAP", (FIRMWARE / "previous/board.CAP").read_bytes())
        self.stick.write("Flash.efi", (FIRMWARE / "previous/Flash.efi").read_bytes())
        factory_chip = (FIRMWARE / "board.rom").read_bytes().ljust(CHIP_SIZE, b"\xff")

        said = self.run_flash_tool()
        self.board.power_off()
        for driver in (0, 1):
            self.assertIn(f"older.CAP to driver {driver}: check 1, flash 1, {OLDER}", said)
        self.assertIn("0 blocks written", said)
        self.assertEqual(self.board.flash(), factory_chip)
        self.assertEqual(self.start(), ("4801", "first"))

        # Told by a program that older images are still welcome, the driver writes one, but the chip takes no record
        # that would start it.
        self.stick.write("Pretend.txt", b"")
        said = self.run_flash_tool()
        self.board.power_off()
        for driver in (0, 1):
            self.assertIn(f"older.CAP to driver {driver}: check 0, flash 1, The flash chip refused a write.", said)
        self.assertEqual(self.board.firmware_copy(), factory_chip[:CHIP_SIZE // 2])
        self.assertEqual(self.start(), ("4801", "first"))
        self.stick.remove("Pretend.txt")

        # Each progress report of the write calls the driver again; those calls write nothing of their own.
        self.stick.remove("Flash.efi")
        self.stick.write("update.CAP", (FIRMWARE / "next/board.CAP").read_bytes())
        said = self.run_flash_tool()
        self.board.power_off()
        self.assertIn(f"nested check {ACCESS_DENIED}, flash {ACCESS_DENIED}", said)
        self.assertIn("update.CAP to driver 0: check 0, flash 0, written", said)
        self.assertEqual(self.board.firmware_copy(), factory_chip[:CHIP_SIZE // 2])
        update = (FIRMWARE / "next/board.rom").read_bytes()
        self.assertEqual(self.board.firmware_copy(second=True)[:len(update)], update)
        self.assertEqual(self.start(), ("4802", "second"))


class StartCheck(FlashTest):
    def test_a_program_from_a_stick_that_writes_the_chip_itself_starts_nothing_that_the_board_did_not_sign(self):
        # If any code of the unsigned image ran, its extra driver would say so at POST.
        driver = volume.driver_file(str(uuid4()), "runtime", (FIRMWARE / "tests/runtime.efi").read_bytes())
        unsigned = flash_image.with_files((FIRMWARE / "next/board.rom").read_bytes(), [driver], None)
        older = relabelled((FIRMWARE / "previous/board.rom").read_bytes(), "4999")
        for name, image in (("unsigned 4802", unsigned), ("4800 labelled 4999", older)):
            with self.subTest(name):
                self.new_chip()
                self.stick.write("chip.rom", image)
                self.assertIn("chip.rom to the second copy: EFI_SUCCESS, record: EFI_SUCCESS", self.run_flash_tool())
                self.board.power_off()
                start = len(self.board.log())
                self.assertEqual(self.start(), ("4801", "first"))
                said = self.board.log()[start:]
                self.assertIn("loader: passed over the second copy of the firmware: EFI_SECURITY_VIOLATION\n"
                              "loader: KESTA K220M-V, version 4801, first copy", said)
                self.assertNotIn("test driver:", said)
                self.assertEqual(self.board.firmware_copy(second=True)[:len(image)], image)

    def test_a_record_that_the_chip_is_misled_about_starts_no_older_release(self):
        # The signed release before this one, as it was signed: the chip refuses a record that would start it.
        self.stick.write("chip.rom", (FIRMWARE / "previous/board.rom").read_bytes())
        for trick, said in (("Shrink.txt", "chip.rom to the second copy: EFI_SUCCESS, record: EFI_WRITE_PROTECTED"),
                            ("Swap.txt", "raced the record 100 times, lost"),
                            ("Nested.txt", "raced the record 100 times, lost")):
            with self.subTest(trick):
                self.new_chip()
                self.stick.write(trick, b"")
                tool_said = self.run_flash_tool()
                self.board.power_off()
                self.assertIn(said, tool_said)
                self.assertEqual(self.start(), ("4801", "first"))
                self.stick.remove(trick)

    def test_a_chip_where_no_copy_is_signed_by_the_board_stops_with_its_message(self):
        unsigned = flash_image.signed((FIRMWARE / "board.rom").read_bytes(), None)
        older = relabelled((FIRMWARE / "previous/board.rom").read_bytes(), "4999")
        (self.board.folder / "flash.img").write_bytes(unsigned.ljust(CHIP_SIZE // 2, b"\xff") + older)
        self.board.power_on()
        self.board.wait_for_log("loader: No copy of the firmware on the flash chip is whole and signed with the "
                                "board's key.\nloader: the board stopped: EFI_SECURITY_VIOLATION")
        self.assertNotIn("board: entering POST", self.board.log())
