"""A closed network for one board, with real servers on it. It lives in a network namespace that has no way out."""

import os
import subprocess
import sys
import time
from pathlib import Path

from .paths import BUILD

# The reference board's settings name the host and the DNS server. Both lie beyond the gateway.
UPDATE_HOST, WEB_SERVER, DNS_SERVER = "update.zorv.example", "198.51.100.80", "192.0.2.53"
GATEWAY, LEASED_ADDRESS = "10.0.0.1", "10.0.0.15"
BOARD_MAC = "52:54:00:00:b0:01"
CABLE = "tap0"

NGINX_CONFIGURATION = """
daemon off;
master_process off;
user root;
pid nginx.pid;
events {{}}
http {{
  access_log access.log;
  client_body_temp_path .; fastcgi_temp_path .; proxy_temp_path .; scgi_temp_path .; uwsgi_temp_path .;
  {settings}
  server {{ listen {address}:80; root www; {server_settings} }}
}}
"""


# nginx in the ways that stock web servers answer: each a pair of settings for http and for the server.
KEEPS_CONNECTIONS = ("keepalive_timeout 900;", "")
CLOSES_AFTER_EACH_ANSWER = ("keepalive_timeout 0;", "")
KEEPS_CONNECTIONS_5_S = ("keepalive_timeout 5s;", "")
# nginx compresses only what the request allows, and then sends it in chunks.
COMPRESSES_THE_INDEX = ("keepalive_timeout 900;", "location ~ [.]idx$ { gzip on; gzip_types *; gzip_min_length 1; }")


class Network:
    def __init__(self, folder, web_server=KEEPS_CONNECTIONS):
        """`web_server` is one of the ways above, or None to start none."""
        self.folder = folder
        self.web_root = folder / "www"
        self.web_root.mkdir(parents=True)
        self._web_server = web_server
        self._processes = []
        self._names = []
        self.wrapper = []

    def start(self):
        """Afterwards, `wrapper` runs a command inside the namespace."""
        as_root = os.geteuid() == 0
        holder = self._spawn("namespace", "unshare", "--net", *([] if as_root else ["--map-root-user"]),
                             "sh", "-c", "echo ready; exec sleep infinity", ready="ready")
        self.wrapper = ["nsenter", f"--target={holder.pid}", "--net",
                        *([] if as_root else ["--user", "--preserve-credentials"])]
        self._ip("link set lo up", f"address add {WEB_SERVER} dev lo", f"address add {DNS_SERVER} dev lo",
                 f"tuntap add {CABLE} mode tap", f"link set {CABLE} up")

        if self._web_server:
            self.start_web_server(self._web_server)
        self.start_name_server()

    def start_name_server(self, leases=True, mask=None, address=LEASED_ADDRESS):
        """dnsmasq names the update host and, with `leases`, hands out `address` on the cable; without, it stays
        silent to DHCP. `mask` takes the place of the subnet's in the lease."""
        dhcp = [f"--dhcp-range={address},{address}"] if leases else []
        if mask:
            dhcp.append(f"--dhcp-option=option:netmask,{mask}")
        self._spawn("dnsmasq", "/usr/sbin/dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--no-resolv", "--no-hosts",
                    "--bind-dynamic", f"--listen-address={DNS_SERVER}", f"--interface={CABLE}",
                    f"--address=/{UPDATE_HOST}/{WEB_SERVER}", "--log-queries", "--log-dhcp", "--no-ping",
                    "--leasefile-ro", *dhcp, ready="started")

    def start_web_server(self, way):
        settings, server_settings = way
        (self.folder / "nginx.conf").write_text(
            NGINX_CONFIGURATION.format(address=WEB_SERVER, settings=settings, server_settings=server_settings))
        self._spawn("nginx", BUILD / "servers/nginx", "-p", self.folder, "-c", "nginx.conf", "-e", "stderr")

    def start_trickling_server(self, seconds_per_byte):
        """A web server that sends the header of each file, and then one byte of it now and then."""
        self._spawn("trickle", sys.executable, Path(__file__).with_name("trickling_server.py"), WEB_SERVER,
                    self.web_root, str(seconds_per_byte), ready="ready")

    def stop_server(self, name):
        process = self._processes.pop(self._names.index(name))
        self._names.remove(name)
        process.terminate()
        process.wait()

    def add_router(self):
        """Plain IPv4 on the cable, with DHCP."""
        self._ip(f"address add {GATEWAY}/24 dev {CABLE}")

    def add_concentrator(self, login, account, password, *options):
        """PPPoE on the cable, and nothing else. `login` is "pap" or "chap"; `options` are those of concentrator.py.
        Returns its process, for the signals that it takes."""
        return self._spawn("concentrator", sys.executable, Path(__file__).with_name("concentrator.py"), CABLE, login,
                           account, password, DNS_SERVER, *options, ready="ready")

    def stop(self):
        for process in reversed(self._processes):
            process.terminate()
            process.wait()

    def qemu_arguments(self):
        return ["-netdev", f"tap,id=cable,ifname={CABLE},script=no,downscript=no,vnet_hdr=off",
                "-device", f"virtio-net-pci,netdev=cable,mac={BOARD_MAC},romfile=",
                "-object", f"filter-dump,id=capture,netdev=cable,file={self.folder / 'cable.pcap'}"]

    def log(self, name):
        return (self.folder / f"{name}.log").read_text()

    def sent_by_board(self, display_filter, field="frame.number"):
        """One field of each of the board's frames that pass a filter of tshark's."""
        return self._fields(f"eth.src == {BOARD_MAC} && ({display_filter})", field)

    def sent_to_board(self, display_filter, field="frame.number"):
        return self._fields(f"eth.dst == {BOARD_MAC} && ({display_filter})", field)

    def _fields(self, display_filter, field):
        return subprocess.run(
            ["tshark", "-n", "-r", self.folder / "cable.pcap", "-o", "tcp.check_checksum:TRUE", "-T", "fields",
             "-e", field, "-Y", display_filter],
            check=True, capture_output=True, text=True).stdout.splitlines()

    def _ip(self, *commands):
        subprocess.run([*self.wrapper, "ip", "-batch", "-"], input="\n".join(commands), text=True, check=True)

    def _spawn(self, name, *command, ready=""):
        with open(self.folder / f"{name}.log", "w") as log:
            process = subprocess.Popen([*self.wrapper, *command], stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self._processes.append(process)
        self._names.append(name)
        deadline = time.monotonic() + 60
        while ready not in self.log(name):
            assert process.poll() is None and time.monotonic() < deadline, f"{name} did not start:\n{self.log(name)}"
            time.sleep(0.05)
        return process
