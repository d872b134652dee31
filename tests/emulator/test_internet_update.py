"""The whole update from the internet, on the stock firmware's network stack and against real servers."""

import shutil
import subprocess

from harness import FIRMWARE, BoardTest
from harness.network import DNS_SERVER, GATEWAY, LEASED_ADDRESS, UPDATE_HOST, Network

ENTER_UPDATER = ("EnterQxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
INDEX, ARCHIVE = "/pub/ZORV/mb/idx/AM4/private/KESTA-K220M-V.idx", "/pub/bios/K220M-4802.zip"
ACCOUNT, PASSWORD = "user-1@isp", "Open sesame"

ACCENT = (0x2D, 0xD4, 0xBF)
# Places that take the accent colour: the edge of any dialog, and a button while it has the focus.
DIALOG_EDGE, DOWNLOAD_BUTTON, YES_BUTTON = (5, 229), (510, 543), (640, 563)


class InternetUpdate(BoardTest):
    def setUp(self):
        super().setUp()
        self.network = Network(self.board.folder / "network")
        self.addCleanup(self.network.stop)
        self.network.start()
        self.stick = self.board.add_stick()
        self.publish_next_version()

    def publish_next_version(self):
        index, archive = (self.network.web_root / path[1:] for path in (INDEX, ARCHIVE))
        for file in (index, archive):
            file.parent.mkdir(parents=True)
        index.write_bytes(b"<version> 4802\r\n<release-date> 17/05/2019\r\n<path> \\pub\\bios\\K220M-4802.zip\r\n")
        self.image = self.network.folder / "K220M-4802.CAP"
        shutil.copyfile(FIRMWARE / "next/board.CAP", self.image)
        subprocess.run(["zip", "--quiet", "--junk-paths", archive, self.image], check=True)

    def wait_for(self, place):
        self.board.wait_for_screen(lambda screen: screen.size[0] > 1000 and screen.getpixel(place) == ACCENT, place)

    def press_for_next_panel(self, *keys):
        self.board.press(*keys[:-1])
        before = self.board.screenshot()
        self.board.press(keys[-1])
        self.board.wait_for_change(before)

    def choose_internet(self):
        self.board.wait_for_boot()
        self.wait_for(DIALOG_EDGE)
        self.press_for_next_panel("tab", "ret", "ret")

    def open_connection_types(self):
        """A board from the factory has its network stack off, so this takes a reset."""
        self.board.variables.set(*ENTER_UPDATER, b"\1", attributes=3)
        self.board.power_on(*self.network.qemu_arguments(), wrapper=self.network.wrapper)
        self.choose_internet()
        self.wait_for(YES_BUTTON)
        self.board.press("ret")
        self.choose_internet()

    def finish_update(self, address):
        for button in (DOWNLOAD_BUTTON, YES_BUTTON):
            self.wait_for(button)
            self.board.press("ret")
        self.board.wait_for_log("loader: .*, version 4802")
        self.board.wait_for_boot()
        self.board.power_off()

        self.assertEqual(self.stick.read(self.image.name), self.image.read_bytes())
        self.assertTrue(self.stick.is_clean())
        self.assertIn(f"query[A] {UPDATE_HOST} from {address}", self.network.log("dnsmasq"))
        self.assertEqual(self.network.sent_by_board("http.request", "http.request.uri"), [INDEX, ARCHIVE])
        self.assertEqual(len(set(self.network.sent_by_board("tcp", "tcp.srcport"))), 1)
        self.assertEqual(self.network.sent_by_board("_ws.malformed || _ws.expert.severity == error"), [])

    def update_by_pppoe(self, login):
        self.network.add_concentrator(login, ACCOUNT, PASSWORD)
        self.open_connection_types()
        self.press_for_next_panel("tab", "ret", "ret")
        self.board.type(ACCOUNT)
        self.board.press("tab")
        self.board.type(PASSWORD)
        self.board.press("tab", "tab", "ret")
        self.finish_update("10.64.0.7")
        self.assertEqual(self.network.sent_by_board("(ip || arp) && !pppoes"), [])
        self.assertNotIn(PASSWORD, self.board.log())

    def test_by_dhcp(self):
        self.network.add_router()
        self.open_connection_types()
        self.board.press("ret", "ret")
        self.finish_update(LEASED_ADDRESS)
        self.assertEqual(set(self.network.sent_by_board("dhcp", "dhcp.option.request_list_item")), {"1,3,6"})

    def test_by_fixed_address(self):
        self.network.add_router()
        self.open_connection_types()
        self.press_for_next_panel("tab", "tab", "ret", "ret")
        for octet in ".".join(["10.0.0.99", "255.255.255.0", GATEWAY, DNS_SERVER]).split("."):
            self.board.type(octet)
            self.board.press("tab")
        self.board.press("tab", "ret")
        self.finish_update("10.0.0.99")

    def test_by_pppoe_with_pap(self):
        self.update_by_pppoe("pap")

    def test_by_pppoe_with_chap(self):
        self.update_by_pppoe("chap")
