"""The engine's HII library and the board's form set, on HII services that we did not write."""

from harness import BoardTest


class StockServices(BoardTest):
    def test_texts_glyphs_and_buffer_stores_work(self):
        self.board.add_driver("hii_services")
        self.board.power_on()
        self.board.wait_for_log("test driver: ")
        for line in ("texts: Fast Boot, new", "wiped: []", "glyphs: 76, 72x19", "store: ratio 36, memory 2933"):
            self.assertIn(line, self.board.log())
