"""Passwords that are typed into setup's dialog, and asked for on the text console at the next start."""

from harness import BoardTest, User

PASSWORDS = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
PROMPT_OPENS = "progress code 03051006"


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
