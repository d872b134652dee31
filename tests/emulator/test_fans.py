"""W-Fan on the emulated board."""

from harness import SETUP, BoardTest, User

PLOT = (368, 253, 863, 499)
MANUAL = (861, 600)
APPLY = (688, 669)


def on_chart(degrees, percent):
    left, top, right, bottom = PLOT
    return left + round((right - left) * degrees / 100), bottom - round((bottom - top) * percent / 100)


class FanCurve(BoardTest):
    def test_a_dragged_point_is_there_after_the_reset(self):
        board, user = self.board, User(self.board)
        board.power_on()
        user.enter_advanced_mode()
        user.press("f6")
        user.click(*MANUAL)
        user.drag(on_chart(20, 20), on_chart(30, 70))
        user.click(*APPLY)
        curve = user.look(PLOT)
        user.press("esc", "f10")
        board.press("ret")

        user.enter_advanced_mode()
        stored = board.variables.get("WFan", SETUP)
        # Control and profile; the middle point's duty; the low point's temperature and duty.
        self.assertEqual([stored[offset] for offset in (0, 1, 9, 11, 13)], [3, 3, 70, 30, 70])
        board.move(*APPLY)
        user.press("f6")
        board.wait_for_screen(lambda screen: screen.crop(PLOT) == curve, "the saved curve")
