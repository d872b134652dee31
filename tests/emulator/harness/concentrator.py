"""A PPPoE access concentrator for one client, built on Scapy's layers. It passes the session's IPv4 to the kernel.

Usage: concentrator.py INTERFACE pap|chap ACCOUNT PASSWORD DNS_SERVER
"""

import fcntl
import hashlib
import os
import select
import socket
import struct
import subprocess
import sys

from scapy.layers import ppp
from scapy.layers.l2 import Ether

OWN_ADDRESS, CLIENT_ADDRESS = "10.64.0.1", "10.64.0.7"
SESSION_ID, COOKIE, CHALLENGE = 0x0A0B, os.urandom(20), os.urandom(16)

ALL_ETHER_TYPES = 3
PADI, PADO, PADR, PADS = 0x09, 0x07, 0x19, 0x65
AC_NAME, AC_COOKIE = 0x0102, 0x0104
IPV4, IPCP, LCP, PAP, CHAP = 0x0021, 0x8021, 0xC021, 0xC023, 0xC223
REQUEST, ACK, NAK = 1, 2, 3
CHAP_SUCCESS, CHAP_FAILURE = 3, 4
SESSION_HEADER_SIZE = 22

TUNSETIFF, IFF_TUN, IFF_NO_PI = 0x400454CA, 0x0001, 0x1000


def open_tunnel():
    tunnel = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(tunnel, TUNSETIFF, struct.pack("16sH22x", b"session0", IFF_TUN | IFF_NO_PI))
    # The MTU stays at 1500, as that of a distant server would: only the client can keep the segments small enough.
    commands = f"address add {OWN_ADDRESS} peer {CLIENT_ADDRESS} dev session0\nlink set session0 up"
    subprocess.run(["ip", "-batch", "-"], input=commands, text=True, check=True)
    return tunnel


class Concentrator:
    def __init__(self, interface, login, account, password, dns_server):
        self.login = {"pap": PAP, "chap": CHAP}[login]
        self.account, self.password = account.encode(), password.encode()
        self.addresses = {3: CLIENT_ADDRESS, 129: dns_server, 131: dns_server}
        self.cable = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(ALL_ETHER_TYPES))
        self.cable.bind((interface, 0))
        self.tunnel = open_tunnel()
        self.ethernet = None
        self.logged_in = False

    def run(self):
        print("ready", flush=True)
        while True:
            readable, _, _ = select.select([self.cable, self.tunnel], [], [])
            if self.cable in readable:
                self.on_frame(self.cable.recv(2048))
            if self.tunnel in readable:
                datagram = os.read(self.tunnel, 2048)
                if self.logged_in and datagram[0] >> 4 == 4:
                    self.send(IPV4, datagram)

    def send(self, protocol, packet):
        payload = struct.pack(">H", protocol) + bytes(packet)
        self.cable.send(bytes(self.ethernet / ppp.PPPoE(sessionid=SESSION_ID) / payload))

    def on_frame(self, data):
        frame = Ether(data)
        if ppp.PPPoED in frame and frame[ppp.PPPoED].code in (PADI, PADR):
            self.ethernet = Ether(dst=frame.src, src=self.cable.getsockname()[4].hex(":"))
            self.on_discovery(frame[ppp.PPPoED].code, frame[ppp.PPPoED_Tags].tag_list)
        elif ppp.PPPoE in frame and frame[ppp.PPPoE].sessionid == SESSION_ID:
            protocol, packet = frame[ppp.PPP].proto, frame[ppp.PPP].payload
            if protocol == LCP:
                self.on_lcp(packet)
            elif protocol == self.login:
                self.on_login(packet)
            elif protocol == IPCP and self.logged_in and packet.code == REQUEST:
                self.on_ipcp_request(packet)
            elif protocol == IPV4 and self.logged_in:
                os.write(self.tunnel, data[SESSION_HEADER_SIZE:])

    def on_discovery(self, code, tags):
        if code == PADI:
            own = [ppp.PPPoETag(tag_type=AC_NAME, tag_value=b"test"), ppp.PPPoETag(tag_type=AC_COOKIE, tag_value=COOKIE)]
            answer = ppp.PPPoED(code=PADO) / ppp.PPPoED_Tags(tag_list=tags + own)
        elif any(tag.tag_value == COOKIE for tag in tags):
            answer = ppp.PPPoED(code=PADS, sessionid=SESSION_ID) / ppp.PPPoED_Tags(tag_list=tags)
        else:
            return
        self.cable.send(bytes(self.ethernet / answer))

    def on_lcp(self, packet):
        if packet.code == REQUEST:
            options = [ppp.PPP_LCP_MRU_Option(max_recv_unit=1492),
                       ppp.PPP_LCP_Auth_Protocol_Option(auth_protocol=self.login),
                       ppp.PPP_LCP_Magic_Number_Option(magic_number=0x5EED5EED)]
            self.send(LCP, ppp.PPP_LCP_Configure(code=REQUEST, id=1, options=options))
            self.send(LCP, ppp.PPP_LCP_Configure(code=ACK, id=packet.id, options=packet.options))
        elif packet.code == ACK and self.login == CHAP:
            self.send(CHAP, ppp.PPP_CHAP_ChallengeResponse(code=REQUEST, id=7, value=CHALLENGE, optional_name=b"test"))

    def on_login(self, packet):
        if self.login == PAP:
            self.logged_in = (packet.username, packet.password) == (self.account, self.password)
            self.send(PAP, ppp.PPP_PAP_Response(code=ACK if self.logged_in else NAK, id=packet.id, message=b""))
        else:
            digest = hashlib.md5(bytes([packet.id]) + self.password + CHALLENGE).digest()
            self.logged_in = (packet.optional_name, packet.value) == (self.account, digest)
            self.send(CHAP, ppp.PPP_CHAP(code=CHAP_SUCCESS if self.logged_in else CHAP_FAILURE, id=packet.id))
        if self.logged_in:
            self.send(IPCP, ppp.PPP_IPCP(code=REQUEST, id=1, options=[ppp.PPP_IPCP_Option_IPAddress(data=OWN_ADDRESS)]))
            self.send(LCP, ppp.PPP_LCP_Echo(code="Echo-Request", id=2, magic_number=0x5EED5EED))

    def on_ipcp_request(self, packet):
        agreed = all(option.data == self.addresses[option.type] for option in packet.options)
        for option in packet.options:
            option.data = self.addresses[option.type]
        self.send(IPCP, ppp.PPP_IPCP(code=ACK if agreed else NAK, id=packet.id, options=packet.options))


if __name__ == "__main__":
    Concentrator(*sys.argv[1:]).run()
