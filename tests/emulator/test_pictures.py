"""Device files, image decoders and fonts, as built for the firmware and on its own drivers."""

import io
import struct
import time

from harness import BoardTest
from PIL import Image, ImageChops


def image_file(colour, file_format):
    Image.new("RGB", (20, 20), colour).save(file := io.BytesIO(), file_format)
    return file.getvalue()


class Pictures(BoardTest):
    def test_files_are_read_and_pictures_and_text_are_drawn(self):
        board = self.board
        stick = board.add_stick(label="MY STICK")
        stick.write("notes/a.txt", b"abcdefgh")
        stick.write("red.png", image_file("red", "PNG"))
        stick.write("green.jpg", image_file("lime", "JPEG"))
        stick.write("cut.png", image_file("blue", "PNG")[:50])
        board.add_driver("pictures")
        board.power_on()
        board.wait_for_log("drawn")

        for line in (r"fs\d:.notes.a.txt holds 'abcd' of 8", r"MY_STICK:notes.a.txt holds 'cdef'", "b0:3:4 holds 'mkfs'",
                     r"fv\d+: holds '_FVH'", r"fv\d+:headingfont:19 holds 'OS/2'", r"fv\d+:f1d5b606 holds 'OS/2'"):
            self.assertRegex(board.log(), line)

        screen = board.screenshot()
        self.assertEqual(screen.getpixel((20, 20)), (255, 0, 0))
        for channel, expected in zip(screen.getpixel((60, 20)), (0, 255, 0)):
            self.assertAlmostEqual(channel, expected, delta=8)
        cut, artwork, text = (screen.crop(box).getbbox() for box in ((80, 0, 120, 40), (120, 0, 160, 40), (0, 40, 320, 80)))
        self.assertIsNone(cut)
        self.assertIsNotNone(artwork)
        self.assertGreater(text[2], 180)

    def test_pictures_claiming_a_gigapixel_do_not_replace_setups_own(self):
        side = 32000
        bmp = (b"BM" + struct.pack("<IIIIiiHHI20x", 0, 0, 62, 40, side, side, 1, 1, 0) + bytes(8) + bytes(64))
        jpeg = bytearray(image_file("red", "JPEG"))
        frame = jpeg.index(b"\xff\xc0")
        jpeg[frame + 5:frame + 9] = struct.pack(">HH", side, side)

        board = self.board
        stick = board.add_stick()
        seconds, screens = {}, {}
        brand = (0, 0, 480, 40)
        # The time is only reported: a loaded host makes it too noisy to judge. The first boot of a new board does more
        # than the others, so it is not measured.
        for name, picture in (("first", None), ("jpeg", bytes(jpeg)), ("bmp", bmp), ("none", None)):
            if picture:
                stick.write("invalid.png", picture)
            elif name == "none":
                stick.remove("invalid.png")
            board.power_on()
            board.wait_for_boot()
            start = time.monotonic()
            board.press("delete")
            board.wait_for_setup()
            seconds[name] = time.monotonic() - start
            # On a loaded host the first page can be caught before all of it is drawn.
            screens[name] = board.wait_for_still_screen(brand)
            board.power_off()

        slowest = max(seconds["jpeg"], seconds["bmp"])
        print(f"setup opened in {seconds['none']:.1f} s without the pictures, in {seconds['jpeg']:.1f} s with the JPEG "
              f"and {seconds['bmp']:.1f} s with the BMP: ratio {slowest / seconds['none']:.2f}")
        for name in ("jpeg", "bmp"):
            self.assertIsNone(ImageChops.difference(screens[name].crop(brand), screens["none"].crop(brand)).getbbox())
