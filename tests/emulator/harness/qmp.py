"""A client of QEMU's control protocol."""

import json
import socket


class Qmp:
    def __init__(self, path):
        self.events = []
        with socket.socket(socket.AF_UNIX) as connection:
            connection.settimeout(60)
            connection.connect(str(path))
            self._stream = connection.makefile("rw")
        self._stream.readline()
        self.call("qmp_capabilities")

    def call(self, command, **arguments):
        self._stream.write(json.dumps({"execute": command, "arguments": arguments}) + "\n")
        self._stream.flush()
        for line in self._stream:
            message = json.loads(line)
            if "event" in message:
                self.events.append(message["event"])
            elif "error" in message:
                raise RuntimeError(f"{command}: {message['error']['desc']}")
            else:
                return message["return"]
        raise ConnectionError("the emulator has exited")

    def close(self):
        self._stream.close()
