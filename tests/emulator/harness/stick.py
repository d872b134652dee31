"""A FAT USB stick, filled and read by programs that are not ours (mtools and dosfstools)."""

import re
import subprocess
from pathlib import PurePosixPath


class Stick:
    def __init__(self, path, megabytes=64, label="STICK"):
        self.path = path
        subprocess.run(["/sbin/mkfs.fat", "-C", "-n", label, path, str(megabytes << 10)], check=True,
                       stdout=subprocess.DEVNULL)

    def write(self, name, data):
        """`name` may hold folders, with forward slashes."""
        for folder in reversed(PurePosixPath(name).parents[:-1]):
            self._mtools("mmd", "-Ds", f"::{folder}", check=False)
        self._mtools("mcopy", "-Do", "-", f"::{name}", data=data)

    def remove(self, name):
        self._mtools("mdel", f"::{name}")

    def read(self, name):
        return self._mtools("mcopy", f"::{name}", "-")

    def names(self, folder=""):
        listing = self._mtools("mdir", "-b", f"::{folder}", check=False)
        return [line.removeprefix("::/") for line in listing.decode().splitlines()]

    def fill(self):
        """Takes all the free space with a file named "filling"."""
        free = re.search(rb"([\d ]+) bytes free", self._mtools("mdir", "::"))[1]
        self.write("filling", bytes(int(free.replace(b" ", b""))))

    def write_protect(self):
        self.path.chmod(0o444)

    def is_clean(self):
        return subprocess.run(["/sbin/fsck.fat", "-n", self.path], stdout=subprocess.DEVNULL).returncode == 0

    def _mtools(self, tool, *arguments, data=b"", check=True):
        return subprocess.run([tool, "-i", self.path, *arguments], input=data, stdout=subprocess.PIPE,
                              check=check).stdout
