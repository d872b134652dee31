"""Choosing each language on the emulated board, whose stock firmware itself knows only English and French."""

from harness import GLOBAL, BoardTest, User

LANGUAGES = ["en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"]
TABS = (0, 82, 837, 106)


class Languages(BoardTest):
    def stored(self):
        return self.board.variables.get("PlatformLang", GLOBAL).rstrip(b"\0").decode()

    def test_each_is_stored_at_once_and_outlasts_a_reset(self):
        board, user = self.board, User(self.board)
        board.power_on()
        user.enter_advanced_mode()
        looks = {user.look(TABS).tobytes()}
        for language in LANGUAGES[1:]:
            user.press("ret", "down", "ret")
            self.assertEqual(self.stored(), language)
            looks.add(user.look(TABS).tobytes())
        self.assertEqual(len(looks), len(LANGUAGES))

        korean = user.look(TABS)
        board.reset()
        user.enter_advanced_mode()
        self.assertEqual(self.stored(), "ko-KR")
        self.assertEqual(user.look(TABS), korean)

    def test_a_form_set_without_the_language_shows_english(self):
        rows = set()
        for language in (b"en-US\0", b"ja-JP\0"):
            self.board.variables.set("PlatformLang", GLOBAL, language)
            self.board.power_on()
            user = User(self.board)
            user.enter_advanced_mode()
            # The last row of the Advanced tab leads to a form set of the stock firmware.
            user.press("right", "right", "end", "ret", "down")
            rows.add(user.look(user.focused_row()).tobytes())
            self.board.power_off()
        self.assertEqual(len(rows), 1)
