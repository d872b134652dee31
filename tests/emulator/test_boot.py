"""From power-on to a program that we did not write: Debian's GRUB, on a USB stick."""

import re
import struct
import subprocess

from harness import GLOBAL, BoardTest

PASSWORDS = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
ACCENT = (0x2D, 0xD4, 0xBF)
PANEL = (0x1B, 0x25, 0x30)
RAISED = (0x28, 0x35, 0x43)
FULL_SCREEN_LOGO = 2

# Places in QxMode and its save dialog.
ANIMATED_CORNER = (654, 0, 1024, 80)
FIRST_BOOT_ITEM, SECOND_BOOT_ITEM = (995, 410), (995, 459)
OK_BUTTON = (510, 611)


def shows_logo(screen):
    """With the hint at the setup keys, which comes last."""
    hint_row = screen.crop((0, screen.height - 80, screen.width, screen.height - 60))
    return hint_row.getbbox() and ACCENT in {color for _, color in screen.getcolors(1 << 24)}


def shows_dialog(screen):
    return PANEL in {color for _, color in screen.getcolors(1 << 24)}


class Boot(BoardTest):
    def add_grub_stick(self, name, commands=""):
        """Its GRUB says its name on the serial port, runs the commands and stays."""
        script, image = self.board.folder / f"{name}.cfg", self.board.folder / f"{name}.efi"
        script.write_text(f"echo This is GRUB on stick {name}.\n{commands}\necho GRUB is done.\nsleep 600\n")
        subprocess.run(["grub-mkimage", "-O", "x86_64-efi", "-p", "/", "-c", script, "-o", image,
                        "echo", "lsacpi", "sleep"], check=True)
        self.board.add_stick().write("EFI/BOOT/BOOTX64.EFI", image.read_bytes())

    def power_on(self, timeout):
        self.serial = self.board.folder / "serial.log"
        self.board.variables.set("Timeout", GLOBAL, struct.pack("<H", timeout))
        self.board.power_on("-serial", f"file:{self.serial}")

    def wait_for_grub(self):
        """Returns the name of its stick, and all it has said."""
        def output():
            return self.serial.read_text(errors="replace")
        self.board.wait_until(lambda: "GRUB is done." in output(), "GRUB")
        return re.search(r"GRUB on stick (\w+)", output())[1], output()

    def test_the_boot_order_decides_between_two_sticks(self):
        self.add_grub_stick("one")
        self.add_grub_stick("two")
        self.power_on(timeout=3)
        self.board.wait_for_screen(shows_logo, "the logo")
        first, _ = self.wait_for_grub()
        self.board.power_off()

        order = self.board.variables.get("BootOrder")
        self.board.variables.set("BootOrder", GLOBAL, order[2:] + order[:2])
        self.power_on(timeout=0)
        second, _ = self.wait_for_grub()
        self.assertEqual({first, second}, {"one", "two"})

    def test_the_drive_dragged_to_the_top_in_qx_mode_boots(self):
        board = self.board
        self.add_grub_stick("one")
        self.add_grub_stick("two")
        self.power_on(timeout=0)
        first, _ = self.wait_for_grub()
        board.power_off()
        order = board.variables.get("BootOrder")

        self.power_on(timeout=3)
        board.enter_setup()
        board.wait_for_screen(lambda screen: screen.getpixel(SECOND_BOOT_ITEM) == RAISED, "the bar of boot options")
        board.wait_for_change(board.screenshot(), ANIMATED_CORNER).save(board.folder / "qx_mode.png")
        board.move(*SECOND_BOOT_ITEM)
        board.button(True)
        board.move(*FIRST_BOOT_ITEM)
        board.button(False)
        board.press("f10")
        board.wait_for_screen(lambda screen: screen.getpixel(OK_BUTTON) == ACCENT, "the dialog")
        board.press("ret")
        second, _ = self.wait_for_grub()
        self.assertEqual({first, second}, {"one", "two"})
        self.assertEqual(board.variables.get("BootOrder"), order[2:] + order[:2])

    def test_the_full_screen_logo_reaches_the_acpi_tables(self):
        self.add_grub_stick("one", "lsacpi -2")
        self.board.variables.set("QELVSKSetup", PASSWORDS, bytes(80) + bytes([FULL_SCREEN_LOGO]), attributes=3)
        self.power_on(timeout=3)
        self.assertEqual(self.board.wait_for_screen(shows_logo, "the logo").size, (1920, 1080))
        (table,) = re.findall(r"BGRT.*", self.wait_for_grub()[1])
        self.assertRegex(table, r"BGRT +56B rev=1 chksum=\w+ \(valid\) OEM=TEMBRO")

    def test_the_user_password_is_typed_on_a_real_keyboard(self):
        self.add_grub_stick("one")
        self.board.variables.set("QELVSKSetup", PASSWORDS, "ABC".encode("utf-16-le").ljust(81, b"\0"), attributes=3)
        self.power_on(timeout=0)
        self.board.wait_until(lambda: b"Enter Password" in self.serial.read_bytes(), "the prompt")
        self.board.type("abc")
        self.board.press("ret")
        self.wait_for_grub()

    def test_the_boot_menu_tells_two_sticks_of_one_name_apart(self):
        self.add_grub_stick("one")
        self.add_grub_stick("two")
        self.power_on(timeout=0xFFFF)
        self.board.wait_for_boot()
        self.board.press("f8")
        self.board.wait_for_screen(shows_dialog, "the boot menu")
        self.board.press("down", "ret")
        self.assertEqual(self.wait_for_grub()[0], "two")
