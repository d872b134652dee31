"""The whole update from the internet, on the stock firmware's network stack and against real servers."""

import re
import shutil
import subprocess
import time

from PIL import ImageChops

from harness import FIRMWARE, BoardTest
from harness.network import (CLOSES_AFTER_EACH_ANSWER, COMPRESSES_THE_INDEX, DNS_SERVER, GATEWAY, KEEPS_CONNECTIONS,
                             KEEPS_CONNECTIONS_5_S, LEASED_ADDRESS, UPDATE_HOST, Network)

ENTER_UPDATER = ("EnterQxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
INDEX, ARCHIVE = "/pub/ZORV/mb/idx/AM4/private/KESTA-K220M-V.idx", "/pub/bios/K220M-4802.zip"
ACCOUNT, PASSWORD = "user-1@isp", "Open sesame"

ACCENT = (0x2D, 0xD4, 0xBF)
# Places that take the accent colour: the edge of any dialog, and a button while it has the focus.
DIALOG_EDGE, DOWNLOAD_BUTTON, YES_BUTTON = (5, 229), (510, 543), (640, 563)
INTERNET_BUTTON = (447, 165)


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

    def finish_update(self, address, requests=(INDEX, ARCHIVE), connections=1, reading_time=0):
        self.wait_for(DOWNLOAD_BUTTON)
        time.sleep(reading_time)
        self.board.press("ret")
        self.wait_for(YES_BUTTON)
        self.board.press("ret")
        self.board.wait_for_log("loader: .*, version 4802")
        self.board.wait_for_boot()
        self.board.power_off()

        self.assertEqual(self.stick.read(self.image.name), self.image.read_bytes())
        self.assertTrue(self.stick.is_clean())
        self.assertIn(f"query[A] {UPDATE_HOST} from {address}", self.network.log("dnsmasq"))
        self.assertEqual(self.network.sent_by_board("http.request", "http.request.uri"), list(requests))
        self.assertEqual(len(set(self.network.sent_by_board("tcp", "tcp.srcport"))), connections)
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

    def test_dhcp_is_tried_again_after_a_silent_server(self):
        def discovers():
            return len(self.network.sent_by_board("dhcp.option.dhcp == 1"))

        self.network.stop_server("dnsmasq")
        self.network.start_name_server(leases=False)
        self.network.add_router()
        self.open_connection_types()
        time.sleep(1)
        types = self.board.screenshot()
        back = lambda: not ImageChops.difference(self.board.screenshot(), types).getbbox()

        # Esc while the server is silent.
        self.board.press("ret", "ret")
        self.board.wait_until(lambda: discovers() > 0, "a DISCOVER")
        self.board.press("esc")
        self.board.wait_until(back, "the connection types")
        after_esc = discovers()

        # The whole wait, to its limit.
        self.board.press("ret", "ret")
        self.board.wait_for_log("Cable_Init timeout fail -EFI_TIMEOUT")
        self.assertGreater(discovers(), after_esc)
        after_limit = discovers()
        # The note, and from the updater's page the internet once more.
        time.sleep(2)
        self.board.press("ret")
        time.sleep(1)
        for _ in range(2):
            self.board.click(*INTERNET_BUTTON)
            time.sleep(0.5)
        self.wait_for(DIALOG_EDGE)
        time.sleep(1)

        self.network.stop_server("dnsmasq")
        self.network.start_name_server()
        self.board.press("ret", "ret")
        self.finish_update(LEASED_ADDRESS)
        self.assertGreater(discovers(), after_limit)
        self.assertNotIn("EFI_ACCESS_DENIED", self.board.log())
        self.assertIn(f"DHCPACK(tap0) {LEASED_ADDRESS}", self.network.log("dnsmasq"))

    def test_lease_that_makes_every_host_a_neighbour(self):
        self.network.stop_server("dnsmasq")
        self.network.start_name_server(mask="255.255.255.255")
        self.network.add_router()
        self.open_connection_types()
        self.board.press("ret", "ret")
        self.finish_update(LEASED_ADDRESS)
        # The stock stack then asks ARP for every host itself, the router's route notwithstanding.
        self.assertIn(f"Cable_Init start success:\n    {LEASED_ADDRESS}\n    255.255.255.255\n    {GATEWAY}\n",
                      self.board.log())

    def take_lease_that_the_stock_driver_declines(self, why, **lease):
        self.network.stop_server("dnsmasq")
        self.network.start_name_server(**lease)
        self.network.add_router()
        self.open_connection_types()
        self.board.press("ret", "ret")
        self.board.wait_for_log(re.escape(f"Cable_Init lease declined by the DHCP driver: {why} cannot be used!"))
        self.assertIn("DHCPDECLINE(tap0)", self.network.log("dnsmasq"))

    def test_lease_whose_mask_the_stock_driver_declines_is_named_in_the_log(self):
        self.take_lease_that_the_stock_driver_declines("its mask 255.0.255.0", mask="255.0.255.0")

    def test_lease_of_a_broadcast_address_that_the_stock_driver_declines_is_named_in_the_log(self):
        self.take_lease_that_the_stock_driver_declines("its address 10.0.0.255", address="10.0.0.255")

    def update_by_dhcp_from(self, web_server, **expected):
        self.network.stop_server("nginx")
        self.network.start_web_server(web_server)
        self.network.add_router()
        self.open_connection_types()
        self.board.press("ret", "ret")
        self.finish_update(LEASED_ADDRESS, **expected)

    def test_from_a_server_that_closes_after_each_answer(self):
        self.update_by_dhcp_from(CLOSES_AFTER_EACH_ANSWER, connections=2)

    def test_from_a_server_whose_keep_alive_ends_while_the_owner_reads(self):
        self.update_by_dhcp_from(KEEPS_CONNECTIONS_5_S, connections=2, reading_time=20)

    def test_from_a_server_that_compresses_the_index(self):
        self.update_by_dhcp_from(COMPRESSES_THE_INDEX)
        compressed = 'http.content_encoding == "gzip" && http.transfer_encoding == "chunked"'
        self.assertEqual(len(self.network.sent_to_board(compressed)), 1)

    def test_full_stick_gets_the_release_in_place_of_its_older_copy(self):
        self.stick.write(self.image.name, b"\xEE" * self.image.stat().st_size)
        self.stick.fill()
        self.network.add_router()
        self.open_connection_types()
        self.board.press("ret", "ret")
        self.finish_update(LEASED_ADDRESS)
        self.assertEqual(sorted(self.stick.names()), sorted([self.image.name, "filling"]))

    def test_owner_leaves_a_trickling_server_and_updates_from_a_good_one(self):
        def leave(request):
            self.board.wait_until(lambda: f"GET {request}" in self.network.log("trickle"), f"the request of {request}")
            start = time.monotonic()
            self.board.press("esc")
            back = lambda: not ImageChops.difference(self.board.screenshot(), types).getbbox()
            # An Esc that comes while the progress box is still being put up can go to the panel under it; the owner
            # then presses it again.
            soon = time.monotonic() + 5
            while not back() and time.monotonic() < soon:
                time.sleep(0.1)
            if not back():
                print(f"the first Esc during {request} was not taken")
                self.board.press("esc")
                self.board.wait_until(back, "the connection types")
            waited = time.monotonic() - start
            print(f"the connection types were back {waited:.2f} s after Esc during {request}")
            # Long before the server's next byte: Esc ended the wait, not the server.
            self.assertLess(waited, 10)

        self.network.stop_server("nginx")
        self.network.start_trickling_server(20)
        self.network.add_router()
        self.open_connection_types()
        time.sleep(1)
        types = self.board.screenshot()
        self.board.press("ret", "ret")
        leave(INDEX)
        self.board.press("ret", "ret")
        self.wait_for(DOWNLOAD_BUTTON)
        self.board.press("ret")
        leave(ARCHIVE)

        self.network.stop_server("trickle")
        self.network.start_web_server(KEEPS_CONNECTIONS)
        self.board.press("ret", "ret")
        self.finish_update(LEASED_ADDRESS, requests=(INDEX, INDEX, ARCHIVE, INDEX, ARCHIVE), connections=4)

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
