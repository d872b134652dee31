"""The view tree, the pointer and the on-screen keyboard, on the emulator's display and USB tablet."""

from harness import BoardTest

WHITE = (255, 255, 255)
LOWER_BOX = (0x80, 0, 0)
KEY_Q = (322, 619)


class Views(BoardTest):
    def test_the_pointer_follows_the_tablet_and_clicks_the_view_under_it(self):
        board = self.board
        board.add_driver("views")
        board.power_on()
        board.wait_for_log("views are up")

        board.move(150, 160)
        board.wait_for_screen(lambda screen: screen.getpixel((154, 169)) == WHITE, "the pointer")
        board.click(150, 160)
        board.wait_for_log("click on 800000 at 50,60")
        board.click(250, 270)
        board.wait_for_log("click on 700070 at 50,70")
        board.wait_for_screen(lambda screen: screen.getpixel((154, 169)) == LOWER_BOX, "the pointer to leave no trace")

        board.click(*KEY_Q)
        board.wait_for_log("typed q")
