"""The update over PPPoE against a concentrator that behaves as stock ones do: its PPP daemon starts late, it repeats
what goes unanswered, and it may end the session or the link at any time. Each session of a boot is one case."""

import re
import signal
import subprocess
import sys
import time

import test_internet_update as base
from harness.network import DNS_SERVER, WEB_SERVER
from test_internet_update import (ACCENT, ACCOUNT, DIALOG_EDGE, DOWNLOAD_BUTTON, INTERNET_BUTTON, PASSWORD,
                                  YES_BUTTON)

# The OK of a note, on the right where no other panel has its focus at first.
NOTE_BUTTON = (650, 543)
CLIENT_ADDRESS, CONCENTRATOR_ADDRESS = "10.64.0.7", "10.64.0.1"
FOCUSED_TILE = (0x11, 0x47, 0x4A)
FIRST_SESSION = 0x0A01

# Sends ICMP echo requests from the concentrator's side, with `sys.argv[2]` bytes of data and Don't Fragment set, as
# ping does, and prints "answered" with the size of each whole answer that comes back.
PING = """
import socket, struct, sys
def checksum(data):
    total = sum(struct.unpack(f"!{len(data) // 2}H", data))
    total = (total & 0xFFFF) + (total >> 16)
    return ~((total & 0xFFFF) + (total >> 16)) & 0xFFFF
own = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP)
own.settimeout(3)
for number in range(1, 4):
    data = bytes(range(256)) * (int(sys.argv[2]) // 256) + bytes(int(sys.argv[2]) % 256)
    header = struct.pack("!BBHHH", 8, 0, 0, 0x2B, number)
    own.sendto(struct.pack("!BBHHH", 8, 0, checksum(header + data), 0x2B, number) + data, (sys.argv[1], 0))
    try:
        while True:
            answer = own.recv(4096)
            if answer[20] == 0 and answer[26:28] == struct.pack("!H", number):
                print("answered", len(answer), answer[28:] == data, flush=True)
                break
    except socket.timeout:
        print("no answer", flush=True)
"""

# Each packet of the negotiation, lost once on its way to the board or from it, as LOGIN/WAY/PROTOCOL/CODE cases of the
# concentrator. LCP's 9 and 10 are its echo.
LOST_ON_THE_WAY_TO_THE_BOARD = ["pap/to/lcp/1", "pap/to/lcp/2", "pap/to/lcp/9", "pap/to/pap/2", "chap/to/chap/1",
                                "chap/to/chap/3", "pap/to/ipcp/1", "pap/to/ipcp/3", "pap/to/ipcp/2"]
LOST_ON_THE_WAY_FROM_THE_BOARD = ["pap/from/lcp/1", "pap/from/lcp/2", "pap/from/lcp/10", "pap/from/pap/1",
                                  "chap/from/chap/2", "pap/from/ipcp/1", "pap/from/ipcp/2"]


class PppoeUpdate(base.InternetUpdate):
    def start_concentrator(self, *cases):
        self.concentrator = self.network.add_concentrator("pap", ACCOUNT, PASSWORD, "--sessions", ",".join(cases))

    def log_in(self):
        """From the connection types."""
        self.press_for_next_panel("tab", "ret", "ret")
        self.board.type(ACCOUNT)
        self.board.press("tab")
        self.board.type(PASSWORD)
        self.board.press("tab", "tab", "ret")

    def back_to_connection_types(self, key="ret"):
        """From a note, or with Esc from a panel."""
        # Keys that come while a panel is being put up are dropped.
        time.sleep(0.5)
        self.board.press(key)
        self.board.wait_for_screen(lambda screen: screen.getpixel(DIALOG_EDGE) != ACCENT, "the updater's page")
        self.board.click(*INTERNET_BUTTON)
        self.wait_for(DIALOG_EDGE)
        time.sleep(0.5)

    def wait_for_concentrator(self, text):
        self.board.wait_until(lambda: text in self.network.log("concentrator"), text)

    # The board looks at the link five times a second, and the figure printed is the measure. The limit only tells the
    # note apart from the session's own 30 s limit, so that an emulated board starved of processor time does not fail.
    TOLD_SOON = 5

    def end_and_time_the_note(self, number, what):
        """Ends the session or the link by `number`, and returns how soon the board tells of it."""
        # The OK of the PPPoE panel has the focus where the note's will have it.
        before = self.board.screenshot()
        start = time.monotonic()
        self.concentrator.send_signal(number)
        self.board.wait_for_change(before)
        waited = time.monotonic() - start
        self.wait_for(NOTE_BUTTON)
        print(f"the note was on the screen {waited:.2f} s after the {what}")
        return waited

    def frame_times(self, display_filter, by_board=True):
        fields = self.network.sent_by_board if by_board else self.network.sent_to_board
        return [float(value) for value in fields(display_filter, "frame.time_relative")]

    def check_sessions_opened(self, count, ended_early=()):
        """Every session but those `ended_early` got its address; prints how soon each link opened."""
        pads = self.frame_times("pppoed && pppoe.code == 0x65", by_board=False)
        self.assertEqual(len(pads), count)
        for index, sent in enumerate(pads):
            if index + 1 in ended_early:
                continue
            session = f"pppoes && pppoe.session_id == {FIRST_SESSION + index:#06x}"
            # Whichever end logs in first shows the link open: the board for PAP, the concentrator for CHAP.
            logins = self.frame_times(f"{session} && (pap || chap)") + self.frame_times(f"{session} && chap", False)
            self.assertTrue(logins, f"session {index + 1} never opened its link")
            print(f"session {index + 1}: the link opened {min(logins) - sent:.3f} s after the PADS")
            self.assertTrue(self.frame_times(f"{session} && ipcp && ppp.code == 2 && ipcp.opt.ip_address == "
                                             f"{CLIENT_ADDRESS}", by_board=False), f"session {index + 1}")

    def no_session_frame_after(self, session, display_filter, moment):
        late = self.frame_times(f"pppoes && pppoe.session_id == {session:#06x} && ({display_filter}) && "
                                f"frame.time_relative > {moment}")
        self.assertEqual(late, [], f"frames of session {session:#06x}")

    def test_concentrator_that_ends_the_session_or_the_link_then_pap_after_a_late_start(self):
        self.start_concentrator("pap@1.5", "pap@0", "pap@1.5")
        self.open_connection_types()

        # A PADT while LCP is under way.
        self.log_in()
        self.wait_for_concentrator("PADS of session 0x0a01")
        time.sleep(0.5)
        self.assertLess(self.end_and_time_the_note(signal.SIGUSR1, "PADT during LCP"), self.TOLD_SOON)
        self.back_to_connection_types()

        # A PADT while the owner reads the newest file's panel, without the late start.
        self.log_in()
        self.wait_for(DOWNLOAD_BUTTON)
        time.sleep(2)
        self.assertLess(self.end_and_time_the_note(signal.SIGUSR1, "PADT at the newest file"), self.TOLD_SOON)
        self.back_to_connection_types()

        # The link ended by the concentrator, and then a whole update.
        self.log_in()
        self.wait_for(DOWNLOAD_BUTTON)
        time.sleep(2)
        waited = self.end_and_time_the_note(signal.SIGUSR2, "Terminate-Request at the newest file")
        self.assertLess(waited, self.TOLD_SOON)
        self.back_to_connection_types()
        self.log_in()
        self.finish_update(CLIENT_ADDRESS, requests=[base.INDEX] * 3 + [base.ARCHIVE], connections=3)

        padts = self.frame_times("pppoed && pppoe.code == 0xa7", by_board=False)
        self.assertEqual(len(padts), 2)
        self.no_session_frame_after(FIRST_SESSION, "frame", padts[0])
        self.no_session_frame_after(FIRST_SESSION + 1, "frame", padts[1])
        terminate_ack = self.frame_times(f"pppoe.session_id == {FIRST_SESSION + 2:#06x} && lcp && ppp.code == 6")
        self.assertEqual(len(terminate_ack), 1)
        self.no_session_frame_after(FIRST_SESSION + 2, "ip || arp", terminate_ack[0])
        self.assertEqual(self.network.sent_by_board("(ip || arp) && !pppoes"), [])
        self.check_sessions_opened(4, ended_early=[1])

    def test_update_with_chap_after_a_late_start(self):
        self.start_concentrator("chap@1.5")
        self.open_connection_types()
        self.log_in()
        self.finish_update(CLIENT_ADDRESS)
        self.assertEqual(self.network.sent_by_board("(ip || arp) && !pppoes"), [])
        self.check_sessions_opened(1)

    def test_peer_that_grants_any_address_and_takes_less_than_a_session_holds(self):
        """As pppd with ipcp-accept-remote does, the concentrator grants whatever address it is asked for; and it asks
        for an MRU of 1400."""
        self.concentrator = self.network.add_concentrator("pap", ACCOUNT, PASSWORD, "--accept-remote", "--mru", "1400")
        self.open_connection_types()
        self.log_in()
        self.wait_for(DOWNLOAD_BUTTON)
        ping = subprocess.run([*self.network.wrapper, sys.executable, "-c", PING, CLIENT_ADDRESS, "1450"],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(ping.stdout.splitlines(), ["answered 1478 True"] * 3, ping.stderr)
        self.finish_update(CLIENT_ADDRESS)

        # The board asks for no address, then for the one assigned, and sends from it alone.
        self.check_sessions_opened(1)
        self.assertEqual(self.network.sent_by_board("ipcp && ppp.code == 1", "ipcp.opt.ip_address"),
                         ["0.0.0.0", CLIENT_ADDRESS])
        self.assertEqual(set(self.network.sent_by_board("pppoes && ip", "ip.src")), {CLIENT_ADDRESS})
        self.assertEqual(set(self.network.sent_to_board("pppoes && ip", "ip.src")) - {WEB_SERVER, DNS_SERVER},
                         {CONCENTRATOR_ADDRESS})
        self.assertEqual(self.network.sent_to_board("pppoes && ipcp && ppp.code == 1", "ipcp.opt.ip_address")[0],
                         CONCENTRATOR_ADDRESS)
        # The payload holds the PPP protocol number and the datagram.
        sizes = [int(size) for size in self.network.sent_by_board("pppoes", "pppoe.payload_length")]
        print(f"the largest PPPoE payload from the board: {max(sizes)} bytes")
        self.assertLessEqual(max(sizes), 2 + 1400)
        self.assertTrue(self.network.sent_by_board("ip.flags.mf == 1 || ip.frag_offset > 0"), "no fragments")

    # The share of the download after which the concentrator ends each session: 19 % of the archive.
    ENDED_AFTER = 300000

    def note_time(self):
        """Waits for the note, and returns when it was first seen."""
        self.wait_for(NOTE_BUTTON)
        return time.monotonic()

    def end_each_download(self, way, sessions):
        """In one boot, each session's download is ended by the concentrator `way` once it is well under way."""
        self.network.add_concentrator("pap", ACCOUNT, PASSWORD, "--late", "0", "--end-after",
                                      f"{way}:{self.ENDED_AFTER}")
        self.open_connection_types()
        waits = []
        for number in range(1, sessions + 1):
            self.log_in()
            self.wait_for(DOWNLOAD_BUTTON)
            self.board.press("ret")
            seen = self.note_time()
            ends = re.findall(r"ended after \d+ bytes at ([\d.]+)", self.network.log("concentrator"))
            self.assertEqual(len(ends), number, f"session {number} was not ended by the concentrator")
            waits.append(seen - float(ends[-1]))
            print(f"session {number}: the note was on the screen {waits[-1]:.2f} s after the {way}")
            self.assertLess(waits[-1], self.TOLD_SOON)
            self.back_to_connection_types()
        print(f"the slowest note came {max(waits):.2f} s after the {way}")
        self.assertEqual(self.board.log().count("HTTP Receive Fail"), sessions)
        self.assertEqual(self.network.sent_by_board("(ip || arp) && !pppoes"), [])

    def test_terminate_request_amid_each_of_twenty_downloads(self):
        self.end_each_download("terminate", 20)
        terminate_acks = self.frame_times("lcp && ppp.code == 6")
        self.assertEqual(len(terminate_acks), 20)

    def test_padt_amid_each_of_twenty_downloads(self):
        self.end_each_download("padt", 20)

    def carried_in_session(self, number):
        """What the concentrator has carried to the board in session `number`, in steps of 100,000 bytes."""
        counts = re.findall(rf"carried (\d+) bytes in session {FIRST_SESSION + number - 1:#06x}",
                            self.network.log("concentrator"))
        return int(counts[-1]) if counts else 0

    def archive_size(self):
        return (self.network.web_root / base.ARCHIVE[1:]).stat().st_size

    def test_esc_at_several_moments_of_the_download(self):
        self.network.add_concentrator("pap", ACCOUNT, PASSWORD, "--late", "0")
        self.open_connection_types()
        # The edge and the ground of the DHCP tile, which takes the focus when the connection types come back.
        def back():
            screen = self.board.screenshot()
            return screen.getpixel((256, 400)) == ACCENT and screen.getpixel((300, 340)) == FOCUSED_TILE

        # From the request on, by what the concentrator has carried of the session to the board: the archive is 1.5 MB.
        for number, carried in enumerate((0, 100000, 300000, 500000, 800000, 1000000), 1):
            self.log_in()
            self.wait_for(DOWNLOAD_BUTTON)
            self.board.press("ret")
            self.board.wait_until(lambda: self.carried_in_session(number) >= carried, f"{carried} bytes carried")
            start = time.monotonic()
            self.board.press("esc")
            self.board.wait_until(back, "the connection types")
            waited = time.monotonic() - start
            print(f"session {number}: the connection types were back {waited:.2f} s after Esc, with "
                  f"{carried or 'none'} of the session's bytes carried")
            self.assertLess(waited, self.TOLD_SOON)
            # The panels keep what was typed until the updater's page opens them anew.
            self.back_to_connection_types("esc")
        self.assertNotIn(f"HTTP received {self.archive_size()} bytes", self.board.log())
        # The same boot still gets the whole download.
        self.log_in()
        self.wait_for(DOWNLOAD_BUTTON)
        self.board.press("ret")
        self.wait_for(YES_BUTTON)
        self.assertIn(f"HTTP received {self.archive_size()} bytes", self.board.log())
        self.assertEqual(self.network.sent_by_board("(ip || arp) && !pppoes"), [])

    def lose_each_in_turn(self, cases):
        """Each case reaches the newest file, and is ended by a PADT; the last goes on to the update."""
        self.start_concentrator(*cases)
        self.open_connection_types()
        for number, case in enumerate(cases, 1):
            self.log_in()
            self.wait_for(DOWNLOAD_BUTTON)
            self.assertIn(f"lost {case.split('/')[1]}", self.network.log("concentrator").split("PADS")[number],
                          f"{case} was not lost")
            if number == len(cases):
                break
            self.end_and_time_the_note(signal.SIGUSR1, f"PADT after {case}")
            self.back_to_connection_types()
        self.finish_update(CLIENT_ADDRESS, requests=[base.INDEX] * len(cases) + [base.ARCHIVE],
                           connections=len(cases))
        self.check_sessions_opened(len(cases))

    def test_each_packet_lost_on_its_way_to_the_board(self):
        self.lose_each_in_turn(LOST_ON_THE_WAY_TO_THE_BOARD)

    def test_each_packet_lost_on_its_way_from_the_board(self):
        self.lose_each_in_turn(LOST_ON_THE_WAY_FROM_THE_BOARD)


# Those of the plain update run in their own module.
for name in dir(base.InternetUpdate):
    if name.startswith("test_") and name not in PppoeUpdate.__dict__:
        setattr(PppoeUpdate, name, None)
