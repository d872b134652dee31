"""The text console's dialogs, as another firmware module uses them."""

from PIL import ImageChops

from harness import BoardTest


def box_width(screen):
    """In pixels, of whatever has the popups' blue."""
    red, green, blue = screen.split()
    other = ImageChops.lighter(red, green).point(lambda level: 255 * (level > 0))
    left, _, right, _ = ImageChops.subtract(blue, other).point(lambda level: 255 * (level > 0x80)).getbbox() or (0,) * 4
    return right - left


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
