"""The text console's dialogs, as another firmware module uses them."""

from harness import BoardTest


def box_width(screen):
    """In pixels, of whatever has the popups' blue in the middle row of the screen."""
    row = (screen.getpixel((x, screen.height // 2)) for x in range(screen.width))
    blue = [x for x, (red, green, blue) in enumerate(row) if red == green == 0 and blue > 0x80]
    return blue[-1] - blue[0] + 1 if blue else 0


class PostDialogs(BoardTest):
    def test_another_driver_gets_the_answers_typed(self):
        board = self.board
        board.add_driver("post_dialogs")
        board.power_on()
        board.wait_for_log("asking")
        board.wait_for_screen(lambda screen: box_width(screen) == 13 * 8, "the message box")
        board.press("right", "ret")
        board.wait_for_log("answer 1")
        board.wait_for_screen(lambda screen: box_width(screen) > 13 * 8, "the input box")
        board.type("4x2\n")
        board.wait_for_log("entered 42\ntest driver: EFI_SUCCESS")
