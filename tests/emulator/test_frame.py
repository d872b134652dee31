"""What surrounds the forms in Advanced Mode: the clock, the language list, and the readings of the hardware."""

from harness import GLOBAL, BoardTest, User

CLOCK = (120, 58)
LANGUAGE_BUTTON = (250, 59)
LANGUAGE_NAME = (208, 43, 300, 75)
MONITOR_PANEL = (844, 111, 1024, 700)
# Beside the four questions of "DRAM Timing Control".
READOUTS = (390, 160, 540, 320)
NOWHERE = (900, 750)

LANGUAGES = ["en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"]


class Frame(BoardTest):
    def setUp(self):
        super().setUp()
        self.user = User(self.board)
        self.board.power_on()
        self.user.enter_advanced_mode()

    def test_clock_page_sets_the_real_time_clock(self):
        self.user.click(*CLOCK)
        for number in ["07", "09", "2032"]:
            self.user.type(number)
            self.user.press("right")
        self.user.press("right", "right", "right", "ret")

        def clock():
            time = self.board.qmp.call("qom-get", path="/machine", property="rtc-time")
            return time["tm_year"] + 1900, time["tm_mon"] + 1, time["tm_mday"]

        self.board.wait_until(lambda: clock() == (2032, 7, 9), "the clock to be set")

    def test_each_language_is_stored_at_once_and_the_last_outlives_a_reset(self):
        self.user.click(*LANGUAGE_BUTTON)
        for language in LANGUAGES[1:]:
            self.user.press("down", "ret")
            self.assertEqual(self.board.variables.get("PlatformLang", GLOBAL), language.encode() + b"\0")
            self.board.click(*LANGUAGE_BUTTON)
            self.user.wait_until_still()
        self.user.press("esc")
        self.user.click(345, 95)
        self.board.move(*NOWHERE)
        shown = self.user.look(LANGUAGE_NAME)

        self.board.reset()
        self.user.enter_advanced_mode()
        self.assertEqual(self.board.variables.get("PlatformLang", GLOBAL), b"ko-KR\0")
        self.assertEqual(self.user.look(LANGUAGE_NAME), shown)

    def test_sensors_move_and_the_memory_controller_is_read(self):
        self.board.wait_for_change(self.board.screenshot(), MONITOR_PANEL)
        self.user.press("right", "end", "up", "up", "ret")
        teal_pixels = [green for red, green, _ in self.user.look(READOUTS).getdata() if green > 2 * red + 40]
        self.assertGreater(len(teal_pixels), 50)
