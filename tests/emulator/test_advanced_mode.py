"""The main road: press DEL, change settings, save, and find them there after the reset."""

from harness import SETUP, BoardTest, User

# Offsets in "Setup".
LEGACY_USB = 262
SERIAL_ADDRESS = 264

# The values of "Legacy USB Support" and "Serial Port Address" on the page "Onboard Devices".
VALUES = (550, 280, 800, 400)


class MainRoad(BoardTest):
    def setUp(self):
        super().setUp()
        self.user = User(self.board)
        self.board.power_on()
        self.user.enter_advanced_mode()

    def open_onboard_devices(self):
        self.user.press("right", "right", "down", "down", "ret")

    def save_and_check(self, confirm):
        expected = bytearray(self.board.variables.get("Setup", SETUP))
        expected[LEGACY_USB] = 0
        expected[SERIAL_ADDRESS:SERIAL_ADDRESS + 2] = (0x2F8).to_bytes(2, "little")
        self.board.move(900, 750)
        self.user.press("home")
        shown = self.user.look(VALUES)
        self.user.press("f10")
        confirm()

        self.user.enter_advanced_mode()
        self.assertEqual(self.board.variables.get("Setup", SETUP).hex(), expected.hex())
        self.open_onboard_devices()
        self.board.move(900, 750)
        self.board.wait_for_screen(lambda screen: screen.crop(VALUES) == shown, "the saved values")

    def test_by_keyboard(self):
        self.open_onboard_devices()
        self.user.press("down", "down", "down", "down", "ret", "home", "ret", "end")
        self.user.type("2f8")
        self.save_and_check(lambda: self.board.press("ret"))

    def test_by_mouse(self):
        for place in [(345, 95), (100, 216), (650, 296), (650, 326), (650, 376)]:
            self.user.click(*place)
        self.user.type("2f8")
        self.save_and_check(lambda: self.board.click(560, 611))


class StockForms(BoardTest):
    BOARD_ROWS = 4
    STOCK_FORM_SETS = 6

    def test_each_opens_and_a_change_is_kept_by_its_driver(self):
        user = User(self.board)
        self.board.power_on()
        user.enter_advanced_mode()
        user.press("right", "right", *["down"] * (self.BOARD_ROWS - 1))
        titles = set()
        for _ in range(self.STOCK_FORM_SETS):
            user.press("down", "ret")
            titles.add(user.look(user.focused_row()).tobytes())
            user.press("esc")
        self.assertEqual(len(titles), self.STOCK_FORM_SETS)

        # The last is the iSCSI driver's, whose first question is the initiator's name.
        user.press("ret", "down")
        user.type("iqn.2026.example")
        user.press("home", "down")
        shown = user.look(user.focused_row())
        user.press("f10")
        self.board.press("ret")

        user.enter_advanced_mode()
        self.assertEqual(self.board.variables.get("I_NAME"), b"iqn.2026.example\0")
        user.press("right", "right", "end", "ret", "down")
        self.assertEqual(user.look(user.focused_row()), shown)
