"""My Favorite on the emulated board."""

import struct

from harness import BoardTest, User

DEFAULT_FAVORITES = 16
MAIN_FORM = 10004


class Favorites(BoardTest):
    def test_an_added_question_is_saved_after_the_defaults(self):
        user = User(self.board)
        self.board.power_on()
        user.enter_advanced_mode()
        user.press("f3", "ret", "esc", "f10")
        self.board.press("ret")
        self.board.wait_for_boot()
        records = list(struct.iter_unpack("<3H", self.board.variables.get("MyFav")))
        self.assertEqual([form for _, _, form in records[DEFAULT_FAVORITES:]], [MAIN_FORM])
