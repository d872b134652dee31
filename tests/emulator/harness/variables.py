"""Reads and presets the firmware's variable store, vars.fd."""

import struct
from uuid import UUID

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
SETUP = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"

# The stock firmware overwrites these two at every boot, and the board restores them from copies of its own.
BOARD_COPIES = "3F6B1A90-7C25-4E8D-9B41-D2A85C60E7F3"
COPIED = ("PlatformLang", "Timeout")

FIRST_RECORD = 100
RECORD = struct.Struct("<HBxI28xII16s")
START_MARK, STATE_OFFSET = 0x55AA, 2
ADDED, BEING_REPLACED, DELETED = 0x3F, 0x3E, 0x3C


class VariableStore:
    def __init__(self, path):
        self._path = path

    def all(self):
        """Every variable's data, by (name, GUID)."""
        records, _ = self._scan(self._path.read_bytes())
        return {key: data for _, key, data in records}

    def get(self, name, guid=None):
        """The variable's data, or None. Without a GUID the name must be unique."""
        found = [data for key, data in self.all().items() if key[0] == name and guid in (None, key[1])]
        assert len(found) <= 1, f"several variables are called {name}"
        return found[0] if found else None

    def set(self, name, guid, data, attributes=7):
        """Only while the board is off. Empty data deletes the variable."""
        store = bytearray(self._path.read_bytes())
        records, end = self._scan(store)
        for offset, key, _ in records:
            if key == (name, guid):
                store[offset + STATE_OFFSET] = DELETED
        if data:
            text = f"{name}\0".encode("utf-16-le")
            header = RECORD.pack(START_MARK, ADDED, attributes, len(text), len(data), UUID(guid).bytes_le)
            store[end:end + RECORD.size + len(text) + len(data)] = header + text + data
        self._path.write_bytes(store)
        if guid == GLOBAL and name in COPIED:
            self.set(f"Board{name}", BOARD_COPIES, data, attributes)

    @staticmethod
    def _scan(store):
        records, offset = [], FIRST_RECORD
        while True:
            mark, state, _, name_size, data_size, guid = RECORD.unpack_from(store, offset)
            if mark != START_MARK or offset + name_size + data_size > len(store):
                return records, offset
            data = offset + RECORD.size + name_size
            if state in (ADDED, BEING_REPLACED):
                name = store[offset + RECORD.size:data - 2].decode("utf-16-le")
                records.append((offset, (name, str(UUID(bytes_le=guid)).upper()), bytes(store[data:data + data_size])))
            offset = data + data_size + -(data + data_size) % 4
