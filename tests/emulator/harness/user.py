"""Operates Advanced Mode as a person does: one key or click at a time, each after the screen has answered the last.
Setup drops keys that arrive while it is busy with an earlier one."""

from .board import chord_for

ACCENT = (0x2D, 0xD4, 0xBF)
SELECTION = (0x11, 0x47, 0x4A)
# The tabs, the form and the dialogs, without the clock and the readings, which change by themselves.
WORK_AREA = (0, 80, 837, 700)
FORM_AREA = (0, 111, 837, 577)
TAB_UNDERLINE = 108


class User:
    def __init__(self, board):
        self._board = board

    def enter_advanced_mode(self):
        if self._tab_position(self._board.enter_setup()) is None:
            self._board.press("f7")
        self._board.wait_for_screen(lambda screen: self._tab_position(screen) is not None, "Advanced Mode")
        self.wait_until_still()

    def press(self, *chords):
        """Each key must change the work area."""
        for chord in chords:
            self._act(lambda: self._board.press(chord))

    def type(self, text):
        self.press(*map(chord_for, text))

    def click(self, x, y):
        self._point_at(x, y)
        self._act(lambda: self._board.click(x, y))

    def drag(self, start, end):
        """The press, the move and the release must each change the work area."""
        self._point_at(*start)
        self._act(lambda: self._board.button(True))
        self._act(lambda: self._board.move(*end))
        self._act(lambda: self._board.button(False))

    def look(self, box=None):
        return self._board.screenshot().crop(box)

    def focused_row(self):
        """The box around the highlighted row of the form."""
        screen = self.look()
        rows = [y for y in range(FORM_AREA[1], FORM_AREA[3]) if screen.getpixel((12, y)) == SELECTION]
        return (10, rows[0], 826, rows[-1] + 1)

    def _point_at(self, x, y):
        before = self.look()
        self._board.move(x, y)
        self._board.wait_for_screen(lambda screen: screen.getpixel((x + 2, y + 5)) != before.getpixel((x + 2, y + 5)),
                                    "the pointer")
        self.wait_until_still()

    def _act(self, action):
        before = self.look()
        action()
        self._board.wait_for_change(before, WORK_AREA)
        self.wait_until_still()

    def wait_until_still(self):
        seen = []

        def still():
            seen.append(self.look(WORK_AREA).tobytes())
            return len(seen) >= 4 and len(set(seen[-4:])) == 1

        self._board.wait_until(still, "the screen to come to rest")

    @staticmethod
    def _tab_position(screen):
        underlined = [x for x in range(WORK_AREA[2]) if screen.getpixel((x, TAB_UNDERLINE)) == ACCENT]
        return underlined[0] if len(underlined) > 30 else None
