"""A web server that keeps its client waiting the first time it is asked for a file: it sends the header and then one
byte at a time, with a pause after each. Later it sends the file whole. Run as:
trickling_server.py ADDRESS WEB_ROOT SECONDS_PER_BYTE"""

import socketserver
import sys
import time
from pathlib import Path

ADDRESS, WEB_ROOT, PAUSE = sys.argv[1], Path(sys.argv[2]), float(sys.argv[3])
# However long the client holds on, a response ends after this many bytes.
MOST_BYTES = 100


asked = set()


class Trickle(socketserver.BaseRequestHandler):
    def handle(self):
        request = b""
        while b"\r\n\r\n" not in request and len(request) < 8192:
            if not (received := self.request.recv(4096)):
                return
            request += received
        path = request.split(b" ")[1].decode()
        print("GET", path, flush=True)
        file = WEB_ROOT / path.lstrip("/")
        body = file.read_bytes() if file.is_file() else b""
        try:
            self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body))
            if path in asked:
                self.request.sendall(body)
                return
            asked.add(path)
            for byte in body[:MOST_BYTES]:
                self.request.sendall(bytes([byte]))
                time.sleep(PAUSE)
        except OSError:
            print("closed by the client", flush=True)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


with Server((ADDRESS, 80), Trickle) as server:
    print("ready", flush=True)
    server.serve_forever()
