"""Passwords that are typed into setup's dialog, and asked for on the text console at the next start."""

import hashlib
import os
import time

from harness import FIRMWARE, BoardTest, User

PASSWORDS = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
DRIVE_MEMORY = "6C0B7E52-91A4-4D38-B6F1-2E85D9C3074A"
PROMPT_OPENS = "progress code 03051006"
ROUNDS = 10000
NO_OPTION = b"No option to boot to."


def no_zero_characters(data):
    """Forms read a stored password as a text, so it holds no character 0."""
    return b"".join(b"\1\0" if data[i:i + 2] == b"\0\0" else data[i:i + 2] for i in range(0, len(data), 2))


def stored_form(password):
    """A password field as the board stores it: its own salt, then the hash of the upper-case field with that salt."""
    salt = no_zero_characters(os.urandom(16))
    field = password.upper().encode("utf-16-le").ljust(40, b"\0")
    return salt + no_zero_characters(hashlib.pbkdf2_hmac("sha256", field, salt, ROUNDS, 24))


def password_variable(user="", administrator=""):
    field = lambda password: stored_form(password) if password else bytes(40)
    return field(user) + field(administrator) + b"\0"


def every_form(text):
    """The typed text as ASCII and as UTF-16, in its case and upper-cased."""
    return [form for case in (text, text.upper()) for form in (case.encode(), case.encode("utf-16-le"))]


class Passwords(BoardTest):
    def setUp(self):
        super().setUp()
        self.serial = self.board.folder / "serial.log"
        self.user = User(self.board)
        self.board.power_on("-serial", f"file:{self.serial}")

    def set_password(self):
        self.user.press("ret")
        self.user.type("abc")
        self.user.press("down")
        self.user.type("abc")
        self.user.press("down", "ret")

    def answer(self, prompt):
        self.board.wait_until(lambda: prompt in self.serial.read_bytes(), prompt)
        self.board.type("abc")
        self.board.press("ret")

    def test_the_drive_and_then_setup_ask_for_theirs(self):
        self.user.enter_advanced_mode()
        self.user.press("end", "ret", "down")
        self.set_password()
        self.user.press("end", "ret", "end", "up")
        self.set_password()
        self.user.press("f10")
        self.board.press("ret")

        self.answer(b"Enter User password:")
        self.board.wait_for_boot()
        self.board.press("delete")
        self.answer(b"Enter Password")
        self.board.wait_for_setup()


class WrongPasswords(BoardTest):
    def test_ctrl_alt_del_starts_the_board_again_after_three_wrong_ones(self):
        # A user password that a factory tool stored as upper-case text; no administrator password; the text screen.
        self.board.variables.set("QELVSKSetup", PASSWORDS, "ABC".encode("utf-16-le").ljust(80, b"\0") + b"\0")
        self.board.power_on()
        self.board.wait_for_log(PROMPT_OPENS)
        for tries_left in (2, 1, 0):
            self.board.type("xyz")
            self.board.press("ret", *["ret"] * (tries_left > 0))  # The second one closes "Invalid Password".
        self.board.wait_for_log("error code 03051001")
        self.board.press("ctrl+alt+delete")
        self.board.wait_for_log(PROMPT_OPENS)


class Secrets(BoardTest):
    """What is left in the machine's memory after wrong passwords, while it waits."""

    def setUp(self):
        super().setUp()
        self.serial = self.board.folder / "serial.log"

    def memory(self):
        dump = self.board.folder / "memory.bin"
        dump.unlink(missing_ok=True)
        self.board.qmp.call("pmemsave", val=0, size=512 << 20, filename=str(dump))
        self.board.wait_until(lambda: dump.exists() and dump.stat().st_size == 512 << 20, "the memory dump")
        return dump.read_bytes()

    @staticmethod
    def copies(memory, typed):
        return [f"{text} as {form!r}" for text in typed for form in every_form(text) if form in memory]

    def assert_no_copy(self, memory, typed):
        # Not assertNotIn, which would print the whole memory.
        self.assertEqual(self.copies(memory, typed), [])

    def test_three_wrong_boot_passwords_leave_no_copy(self):
        self.board.variables.set("QELVSKSetup", PASSWORDS, password_variable(user="Jqxzwv1"))
        self.board.power_on()
        typed = ["kqvbzw2", "Pmqxjv3", "zvqkjx4"]
        self.board.wait_for_log(PROMPT_OPENS)
        for tries_left, text in zip((2, 1, 0), typed):
            self.board.type(text)
            # The search finds a text while the prompt holds it, so one that it misses later is gone.
            self.board.wait_until(lambda: text.encode("utf-16-le") in self.memory(), "the typed text in memory")
            self.board.press("ret")
            if tries_left:
                # "Invalid Password" waits for Enter, for good if nobody comes.
                self.board.wait_until(lambda: not self.copies(self.memory(), typed), "no copy while the message waits")
                self.board.press("ret")
        self.board.wait_for_log("error code 03051001")
        # The board stands stopped; whatever has not gone by now stays until the power goes.
        time.sleep(30)
        self.assert_no_copy(self.memory(), typed)

    def test_wrong_drive_passwords_leave_no_copy(self):
        digest = lambda password: hashlib.sha256(password.encode().ljust(32, b"\0")).digest()
        self.board.variables.set("DemoDrive", DRIVE_MEMORY, digest("RIGHTONE") + digest("MASTERONE"), attributes=3)
        self.board.power_on("-serial", f"file:{self.serial}")
        typed = ["qzvxkj1", "Wqzjxv2", "jxqvzk3", "Vkzqjw4", "xjzqwv5"]
        self.board.wait_until(lambda: b"Enter User password:" in self.serial.read_bytes(), "the drive's prompt")
        for text in typed:
            self.board.type(text)
            self.board.press("ret", "ret")  # The second one closes the message.
        self.board.wait_until(lambda: b"HDD is Locked" in self.serial.read_bytes(), "the last message")
        self.assert_no_copy(self.memory(), typed)


class NothingToBoot(BoardTest):
    def test_a_user_who_types_ahead_sees_one_round_and_then_a_wait(self):
        self.board.variables.set("QELVSKSetup", PASSWORDS, password_variable(user="guest", administrator="boss"))
        serial = self.board.folder / "serial.log"
        self.board.power_on("-serial", f"file:{serial}")
        self.board.wait_for_log(PROMPT_OPENS)
        self.board.type("guest")
        self.board.press("ret", "f8", "f8", "f8")
        self.board.wait_until(lambda: NO_OPTION in serial.read_bytes(), "the message")
        lines = len(self.board.log().splitlines())
        time.sleep(60)
        self.assertEqual(serial.read_bytes().count(NO_OPTION), 1)
        self.assertLessEqual(len(self.board.log().splitlines()) - lines, 2)


class Salt(BoardTest):
    """tests/emulator/programs/salt_tool.cpp deletes the passwords' old salt and then writes one of its own."""

    def setUp(self):
        super().setUp()
        stick = self.board.add_stick()
        stick.write("EFI/BOOT/BOOTX64.EFI", (FIRMWARE / "tests/salt_tool.efi").read_bytes())

    def run_salt_tool(self):
        self.board.power_on()
        self.board.wait_for_log("salt tool: delete")
        self.board.wait_for_log("salt tool: write EFI_SUCCESS")
        self.board.power_off()

    def open_setup(self, password):
        self.board.power_on()
        self.board.wait_for_boot()
        self.board.press("delete")
        self.board.wait_for_log(PROMPT_OPENS)
        self.board.type(password)
        self.board.press("ret")
        self.board.wait_for_setup()

    def test_a_program_that_deletes_and_then_changes_the_salt_locks_nobody_out(self):
        self.board.variables.set("QELVSKSetup", PASSWORDS, password_variable(administrator="Boss"))
        self.run_salt_tool()
        self.open_setup("boss")

    def test_a_password_stored_with_the_old_salt_no_longer_needs_it_once_typed(self):
        salt = bytes(range(16))
        field = "BOSS".encode("utf-16-le").ljust(40, b"\0")
        old_form = no_zero_characters(hashlib.pbkdf2_hmac("sha256", field, salt, ROUNDS, 40))
        self.board.variables.set("QELVSKSalt", PASSWORDS, salt, attributes=3)
        self.board.variables.set("QELVSKSetup", PASSWORDS, bytes(40) + old_form + b"\0")
        self.open_setup("boss")
        self.board.power_off()
        self.assertNotEqual(self.board.variables.get("QELVSKSetup", PASSWORDS)[40:80], old_form)

        self.run_salt_tool()
        self.open_setup("boss")
