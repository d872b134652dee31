"""A PPPoE access concentrator for one client, built on Scapy's layers. It passes the session's IPv4 to the kernel.

It behaves as a stock one does, a PPP daemon behind a PPPoE server: the daemon starts only a while after the PADS and
drops what comes before; it then sends its own LCP, CHAP and IPCP requests and repeats each every 3 s until it is
answered, ten times at most; it answers a login that comes again with the same verdict; and it asks for an echo now and
then once the link is up.

Usage: concentrator.py INTERFACE pap|chap ACCOUNT PASSWORD DNS_SERVER [--late SECONDS] [--sessions CASE,...]
       [--accept-remote] [--mru BYTES] [--end-after padt|terminate:BYTES]

As a daemon does by default, it Naks any address that the client asks for but the one it assigns; with
--accept-remote, as one with ipcp-accept-remote, it grants any address but 0.0.0.0, which it Naks with its own choice.
--mru sets the MRU that its LCP request asks for, 1492 by default.

Each CASE sets up one session in turn, the last one all that follow: LOGIN[@LATE][/WAY/PROTOCOL/CODE], where LOGIN is
pap or chap, LATE replaces --late, and the first packet that goes WAY ("to" the client or "from" it) with PROTOCOL (lcp,
pap, chap or ipcp) and CODE is lost. SIGUSR1 makes it end the session with a PADT, SIGUSR2 end the link with an LCP
Terminate-Request. It prints what it does, with the time, and how much of the session's IPv4 it has carried so far. With
--end-after, each session ends in that way once it has carried BYTES of IPv4 to the client, and the line that says so
ends with the moment on the system's monotonic clock.
"""

import argparse
import fcntl
import hashlib
import os
import select
import signal
import socket
import struct
import subprocess
import time

from scapy.layers import ppp
from scapy.layers.l2 import Ether

OWN_ADDRESS, CLIENT_ADDRESS = "10.64.0.1", "10.64.0.7"
COOKIE, CHALLENGE = os.urandom(20), os.urandom(16)
MAGIC = 0x5EED5EED

ALL_ETHER_TYPES = 3
PADI, PADO, PADR, PADS, PADT = 0x09, 0x07, 0x19, 0x65, 0xA7
AC_NAME, AC_COOKIE = 0x0102, 0x0104
IPV4, IPCP, LCP, PAP, CHAP = 0x0021, 0x8021, 0xC021, 0xC023, 0xC223
PROTOCOLS = {"lcp": LCP, "pap": PAP, "chap": CHAP, "ipcp": IPCP}
REQUEST, ACK, NAK, TERMINATE_REQUEST, TERMINATE_ACK, ECHO_REQUEST = 1, 2, 3, 5, 6, 9
CHAP_SUCCESS, CHAP_FAILURE = 3, 4
SESSION_HEADER_SIZE = 22
RESTART_PERIOD, MAX_CONFIGURE, ECHO_PERIOD = 3.0, 10, 5.0
# It says how much it has carried to the client in steps of this many bytes.
CARRIED_STEP = 100000

TUNSETIFF, IFF_TUN, IFF_NO_PI = 0x400454CA, 0x0001, 0x1000


def open_tunnel():
    tunnel = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(tunnel, TUNSETIFF, struct.pack("16sH22x", b"session0", IFF_TUN | IFF_NO_PI))
    # The MTU stays at 1500, as that of a distant server would: only the client can keep the segments small enough.
    commands = f"address add {OWN_ADDRESS} peer {CLIENT_ADDRESS} dev session0\nlink set session0 up"
    subprocess.run(["ip", "-batch", "-"], input=commands, text=True, check=True)
    return tunnel


def parse_case(text, late):
    login, *loss = text.split("/")
    login, _, own_late = login.partition("@")
    login, late = {"pap": PAP, "chap": CHAP}[login], float(own_late) if own_late else late
    if not loss:
        return login, late, None
    way, protocol, code = loss
    return login, late, (way, PROTOCOLS[protocol], int(code))


class Session:
    """What one session has negotiated so far."""

    def __init__(self, number, login, loss):
        self.id = 0x0A00 + number
        self.login, self.loss = login, loss
        self.ppp_up = False
        self.their_lcp_acked = self.our_lcp_acked = self.lcp_open = False
        self.challenge_answered = self.logged_in = self.our_ipcp_acked = False
        self.ended = False
        self.carried = 0


class Concentrator:
    def __init__(self, interface, login, account, password, dns_server, late, cases, accept_remote=False, mru=1492):
        self.cases = [parse_case(case, late) for case in cases or [login]]
        self.account, self.password = account.encode(), password.encode()
        self.addresses = {3: CLIENT_ADDRESS, 129: dns_server, 131: dns_server}
        self.accept_remote, self.mru = accept_remote, mru
        self.cable = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(ALL_ETHER_TYPES))
        self.cable.bind((interface, 0))
        self.tunnel = open_tunnel()
        self.ethernet = None
        self.session = None
        self.sessions = 0
        self.timers = []
        self.started = time.monotonic()
        self.asked = []
        self.ending = None
        signal.signal(signal.SIGUSR1, lambda *_: self.asked.append(self.send_padt))
        signal.signal(signal.SIGUSR2, lambda *_: self.asked.append(self.send_terminate_request))

    def say(self, text):
        print(f"{time.monotonic() - self.started:.3f} {text}", flush=True)

    def run(self):
        print("ready", flush=True)
        while True:
            while self.asked:
                self.asked.pop(0)()
            now = time.monotonic()
            for timer in [timer for timer in self.timers if timer[0] <= now]:
                self.timers.remove(timer)
                timer[1]()
            readable, _, _ = select.select([self.cable, self.tunnel], [], [], 0.05)
            if self.cable in readable:
                self.on_frame(self.cable.recv(2048))
            if self.tunnel in readable:
                datagram = os.read(self.tunnel, 2048)
                if self.carrying() and datagram[0] >> 4 == 4:
                    self.send(IPV4, datagram)
                    self.carried(len(datagram))

    def carrying(self):
        return self.session and not self.session.ended and self.session.logged_in

    def after(self, delay, action):
        session = self.session
        self.timers.append((time.monotonic() + delay, lambda: session is self.session and action()))

    def repeat(self, answered, send, sent=0):
        """Sends until answered, on the restart period."""
        if answered() or sent == MAX_CONFIGURE or self.session.ended:
            return
        send()
        self.after(RESTART_PERIOD, lambda: self.repeat(answered, send, sent + 1))

    def lost(self, way, protocol, code):
        loss = self.session.loss
        if loss != (way, protocol, code):
            return False
        self.say(f"lost {way} {protocol:#06x} code {code}")
        self.session.loss = None
        return True

    def send(self, protocol, packet):
        packet = bytes(packet)
        if protocol != IPV4 and self.lost("to", protocol, packet[0]):
            return
        payload = struct.pack(">H", protocol) + packet
        self.cable.send(bytes(self.ethernet / ppp.PPPoE(sessionid=self.session.id) / payload))

    def on_frame(self, data):
        frame = Ether(data)
        if ppp.PPPoED in frame and frame[ppp.PPPoED].code in (PADI, PADR):
            self.ethernet = Ether(dst=frame.src, src=self.cable.getsockname()[4].hex(":"))
            self.on_discovery(frame[ppp.PPPoED].code, frame[ppp.PPPoED_Tags].tag_list)
            return
        session = self.session
        if ppp.PPPoE not in frame or not session or session.ended or frame[ppp.PPPoE].sessionid != session.id:
            return
        protocol, packet = frame[ppp.PPP].proto, frame[ppp.PPP].payload
        if protocol == IPV4:
            if session.logged_in:
                os.write(self.tunnel, data[SESSION_HEADER_SIZE:])
            return
        # The daemon is not listening yet.
        if not session.ppp_up or self.lost("from", protocol, bytes(packet)[0]):
            return
        if protocol == LCP:
            self.on_lcp(packet)
        elif protocol == session.login and session.lcp_open:
            self.on_login(packet)
        elif protocol == IPCP and session.logged_in:
            self.on_ipcp(packet)

    def on_discovery(self, code, tags):
        if code == PADI:
            own = [ppp.PPPoETag(tag_type=AC_NAME, tag_value=b"test"), ppp.PPPoETag(tag_type=AC_COOKIE, tag_value=COOKIE)]
            self.cable.send(bytes(self.ethernet / ppp.PPPoED(code=PADO) / ppp.PPPoED_Tags(tag_list=tags + own)))
            return
        if not any(tag.tag_value == COOKIE for tag in tags):
            return
        login, late, loss = self.cases[min(self.sessions, len(self.cases) - 1)]
        self.sessions += 1
        self.session = Session(self.sessions, login, loss)
        answer = ppp.PPPoED(code=PADS, sessionid=self.session.id) / ppp.PPPoED_Tags(tag_list=tags)
        self.cable.send(bytes(self.ethernet / answer))
        self.say(f"PADS of session {self.session.id:#06x}")
        self.after(late, self.start_ppp)

    def start_ppp(self):
        self.say("PPP starts")
        self.session.ppp_up = True
        self.repeat(lambda: self.session.our_lcp_acked, self.send_lcp_request)

    def send_lcp_request(self):
        options = [ppp.PPP_LCP_MRU_Option(max_recv_unit=self.mru),
                   ppp.PPP_LCP_Auth_Protocol_Option(auth_protocol=self.session.login),
                   ppp.PPP_LCP_Magic_Number_Option(magic_number=MAGIC)]
        self.send(LCP, ppp.PPP_LCP_Configure(code=REQUEST, id=1, options=options))

    def on_lcp(self, packet):
        session = self.session
        if packet.code == REQUEST:
            self.send(LCP, ppp.PPP_LCP_Configure(code=ACK, id=packet.id, options=packet.options))
            session.their_lcp_acked = True
        elif packet.code == ACK:
            session.our_lcp_acked = True
        elif packet.code == TERMINATE_ACK:
            self.say("Terminate-Ack")
        if session.their_lcp_acked and session.our_lcp_acked and not session.lcp_open:
            session.lcp_open = True
            self.say("LCP open")
            if session.login == CHAP:
                self.repeat(lambda: session.challenge_answered, self.send_challenge)

    def send_challenge(self):
        self.send(CHAP, ppp.PPP_CHAP_ChallengeResponse(code=REQUEST, id=7, value=CHALLENGE, optional_name=b"test"))

    def on_login(self, packet):
        session = self.session
        if session.login == PAP:
            right = (packet.username, packet.password) == (self.account, self.password)
            self.send(PAP, ppp.PPP_PAP_Response(code=ACK if right else NAK, id=packet.id, message=b""))
        else:
            session.challenge_answered = True
            digest = hashlib.md5(bytes([packet.id]) + self.password + CHALLENGE).digest()
            right = (packet.optional_name, packet.value) == (self.account, digest)
            self.send(CHAP, ppp.PPP_CHAP(code=CHAP_SUCCESS if right else CHAP_FAILURE, id=packet.id))
        if not right or session.logged_in:
            return
        session.logged_in = True
        self.say("logged in")
        own = ppp.PPP_IPCP(code=REQUEST, id=1, options=[ppp.PPP_IPCP_Option_IPAddress(data=OWN_ADDRESS)])
        self.repeat(lambda: session.our_ipcp_acked, lambda: self.send(IPCP, own))
        self.ask_for_echo()

    def ask_for_echo(self):
        if not self.carrying():
            return
        self.send(LCP, ppp.PPP_LCP_Echo(code="Echo-Request", id=2, magic_number=MAGIC))
        self.after(ECHO_PERIOD, self.ask_for_echo)

    def on_ipcp(self, packet):
        if packet.code == ACK:
            self.session.our_ipcp_acked = True
            return
        if packet.code != REQUEST:
            return
        agreed = True
        for option in packet.options:
            wanted = self.addresses[option.type]
            if self.accept_remote and option.type == 3 and option.data != "0.0.0.0":
                wanted = option.data
            agreed &= option.data == wanted
            option.data = wanted
        self.send(IPCP, ppp.PPP_IPCP(code=ACK if agreed else NAK, id=packet.id, options=packet.options))
        if agreed:
            self.say("IPCP acknowledged")

    def end_after(self, text):
        way, _, size = text.partition(":")
        self.ending = ({"padt": self.send_padt, "terminate": self.send_terminate_request}[way], int(size))

    def carried(self, size):
        session = self.session
        session.carried += size
        if session.carried // CARRIED_STEP > (session.carried - size) // CARRIED_STEP:
            self.say(f"carried {session.carried} bytes in session {session.id:#06x}")
        if self.ending and not session.ended and session.logged_in and session.carried >= self.ending[1]:
            self.ending[0]()
            self.say(f"ended after {session.carried} bytes at {time.monotonic():.3f}")

    def send_padt(self):
        if not self.session or self.session.ended:
            return
        self.cable.send(bytes(self.ethernet / ppp.PPPoED(code=PADT, sessionid=self.session.id)))
        self.session.ended = True
        self.say("PADT")

    def send_terminate_request(self):
        if not self.session or self.session.ended:
            return
        self.send(LCP, ppp.PPP_LCP_Terminate(code=TERMINATE_REQUEST, id=0x7E))
        # The daemon has closed its end: what comes now is dropped, but the Terminate-Ack.
        self.session.logged_in = False
        self.say("Terminate-Request")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for name in ("interface", "login", "account", "password", "dns_server"):
        parser.add_argument(name)
    parser.add_argument("--late", type=float, default=1.5)
    parser.add_argument("--sessions", default="")
    parser.add_argument("--accept-remote", action="store_true")
    parser.add_argument("--mru", type=int, default=1492)
    parser.add_argument("--end-after", default="")
    arguments = parser.parse_args()
    concentrator = Concentrator(arguments.interface, arguments.login, arguments.account, arguments.password,
                                arguments.dns_server, arguments.late,
                                [case for case in arguments.sessions.split(",") if case],
                                accept_remote=arguments.accept_remote, mru=arguments.mru)
    if arguments.end_after:
        concentrator.end_after(arguments.end_after)
    concentrator.run()
