"""Passwords that are typed into setup's dialog, and asked for on the text console at the next start."""

from harness import BoardTest, User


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
