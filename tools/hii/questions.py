"""Compiles the questions of a form."""

import struct
from dataclasses import dataclass, field

from . import ifr
from .ifr import Op, Type, op
from .packages import guid_bytes
from .syntax import Token

NO_GUID = "00000000-0000-0000-0000-000000000000"
NO_OFFSET = 0xFFFF
STANDARD_DEFAULTS, MANUFACTURING_DEFAULTS = 0x00, 0x20

QUESTION_FLAGS = {"readonly": 0x01, "interactive": 0x04, "reset": 0x10}
OPTION_FLAGS = {"default": 0x10, "manufacturing": 0x20}
CHECKBOX_FLAGS = {"checked": 0x01, "checked_in_manufacturing": 0x02}
STORAGE_FLAGS = {"clock": 0x10, "wakeup": 0x20}
DISPLAY_SIGNED, DISPLAY_UNSIGNED, DISPLAY_HEX = 0x00, 0x10, 0x20

# IFR has no access classes. This extension carries them to the setup data tool, which knows the same GUID.
ACCESS_CLASS_GUID = "5E0C7A1D-93B4-4F62-8D17-C2A94B60E3F8"
ACCESS_CLASSES = {"admin": 2, "admin_hidden": 3}

KEYWORDS = ("oneof", "checkbox", "numeric", "string", "password", "date", "time", "ordered", "action", "ref")


@dataclass
class Limits:
    """What a driver may take for a question's value: a number within bounds and on its step, or one of the options."""
    kind: str
    offset: int
    width: int
    signed: bool = False
    minimum: int = 0
    maximum: int = 0
    step: int = 0
    options: list = field(default_factory=list)


class Question:
    """Compiles one question statement: a method for each keyword gives its opcode and the fields of its own."""

    def __init__(self, form_set, statement):
        self.form_set = form_set
        self.statement = statement
        self.width = 0  # Of a number, or of one element of an ordered list.
        self.size = 0  # In the store.
        self.type = None
        self.offset = NO_OFFSET
        self.store = None
        self.extra = b""
        self.limits = None

    def compile(self):
        statement = self.statement
        prompt = self.form_set.take_text(statement, "a prompt")
        self._read_location()
        help_id = self.form_set.take_help(statement)
        code, fields = getattr(self, f"_{statement.keyword}")()
        if self.store and self.store.size and self.offset + self.size > self.store.size:
            raise statement.error(f"the value reaches past the end of {self.store.name}")

        header = struct.pack("<5HB", prompt, help_id, statement.question_id, self.store.id if self.store else 0,
                             self.offset, statement.flags(QUESTION_FLAGS))
        # Options come first: a front end that fills a list at run time takes the next opcode as its template.
        body = self.form_set.compile_all(statement.take_children(), self) + self.extra
        for name, store in (("default", STANDARD_DEFAULTS), ("manufacturing", MANUFACTURING_DEFAULTS)):
            if token := statement.attribute(name, "number", "text"):
                body += self._constant_default(store, token.value if token.kind == "text" else [token.value])
        for name, access_class in ACCESS_CLASSES.items():
            if statement.flag(name):
                body += op(Op.GUID, "16sB", guid_bytes(ACCESS_CLASS_GUID), access_class)
        if self.limits and self.store and self.store.size:
            self.store.limits.append(self.limits)
        opcode = op(code, tail=header + fields)
        return ifr.scope(opcode, body) if body or code in (Op.ONE_OF, Op.ORDERED_LIST) else opcode

    def option(self, statement):
        value = statement.take("a value", "number").value
        return self._option(value, self.form_set.take_text(statement, "a text"), statement.flags(OPTION_FLAGS))

    def choices(self, statement):
        texts = []
        while statement.tokens:
            texts.append(self.form_set.take_text(statement, "texts"))
        return b"".join(self._option(value, text, 0) for value, text in enumerate(texts))

    def default(self, statement):
        store = statement.value("id", STANDARD_DEFAULTS)
        # `typed` gives the opcode the question's type in place of OTHER, as some compilers write it.
        typed = statement.tokens[:1] == [Token("name", "typed")]
        if typed:
            statement.tokens.pop(0)
            if self.type is None:
                raise ValueError(f"{self.statement.keyword} has no type for its default")
        if statement.next_is("name"):
            value = ifr.scope(op(Op.VALUE), self.form_set.expression(statement, "from"))
            return ifr.scope(op(Op.DEFAULT, "HB", store, self.type if typed else Type.OTHER), value)
        if typed:
            raise ValueError("only a default from an expression is typed")
        values = statement.take("a text", "text").value if statement.next_is("text") else statement.numbers()
        return self._constant_default(store, values)

    def _option(self, value, text, flags):
        if self.statement.keyword not in ("oneof", "ordered"):
            raise ValueError(f"{self.statement.keyword} has no options")
        value_type = ifr.number_type(self.width)
        data = ifr.number(value, self.width)
        if self.limits and self.statement.keyword == "oneof":
            self.limits.options.append(value)
        if flags & OPTION_FLAGS["default"]:
            self._record_default(data)
        return op(Op.ONE_OF_OPTION, "HBB", text, flags | value_type, value_type, tail=data)

    def _constant_default(self, store, values):
        if self.type is None or isinstance(values, str) != (self.statement.keyword == "string"):
            raise ValueError(f"{self.statement.keyword} cannot have this default")
        if isinstance(values, str):
            data = values.encode("utf-16-le").ljust(self.size, b"\0")
        elif self.type in (Type.DATE, Type.TIME):
            data = struct.pack("<HBB" if self.type == Type.DATE else "<BBB", *values)
        else:
            data = b"".join(ifr.number(value, self.width) for value in values)
        if len(data) != self.size:
            raise ValueError(f"the default has {len(data)} bytes, the value {self.size}")
        if store == STANDARD_DEFAULTS:
            self._record_default(data)
        return op(Op.DEFAULT, "HB", store, self.type, tail=data)

    def _record_default(self, data):
        if self.store and self.store.size and len(data) == self.size:
            self.store.defaults[self.offset:self.offset + self.size] = data

    def _read_location(self):
        statement = self.statement
        if not statement.next_is("name") or statement.tokens[1:2] != [Token("symbol", "[")]:
            return
        self.store = self.form_set.store(statement.tokens[0].value)
        del statement.tokens[:2]
        if self.store.size:
            self.offset = statement.take("an offset", "number").value
        else:
            self.offset = self.form_set.take_text(statement, "the name of its value")
        statement.take('"]"', "symbol")

    def _number_fields(self, minimum, maximum, step):
        flag = self.statement.flag
        self.type = ifr.number_type(self.width)
        self.size = self.width
        display = DISPLAY_SIGNED if flag("signed") else DISPLAY_HEX if flag("hex") else DISPLAY_UNSIGNED
        if self.limits:
            self.limits.signed = display == DISPLAY_SIGNED
        return bytes([self.type | display]) + b"".join(ifr.number(n, self.width) for n in (minimum, maximum, step))

    def _oneof(self):
        self.width = self.statement.value("width", 1)
        self.limits = Limits("oneof", self.offset, self.width)
        return Op.ONE_OF, self._number_fields(0, (1 << 8 * self.width) - 1, 0)

    def _numeric(self):
        value = self.statement.value
        self.width = value("width", 1)
        largest = (1 << 8 * self.width) - 1
        minimum, maximum, step = value("min", 0), value("max", largest), value("step", 1)
        self.limits = Limits("numeric", self.offset, self.width, minimum=minimum, maximum=maximum, step=step)
        return Op.NUMERIC, self._number_fields(minimum, maximum, step)

    def _checkbox(self):
        self.type, self.width, self.size = Type.BOOLEAN, 1, 1
        self.limits = Limits("checkbox", self.offset, 1, minimum=0, maximum=1, step=1)
        flags = self.statement.flags(CHECKBOX_FLAGS)
        if flags & CHECKBOX_FLAGS["checked"]:
            self._record_default(b"\1")
        return Op.CHECKBOX, bytes([flags])

    def _text_limits(self):
        minimum, maximum = self.statement.value("min", 0), self.statement.value("max")
        if maximum is None:
            raise ValueError(f"{self.statement.keyword} needs max=")
        self.size = 2 * maximum
        return minimum, maximum

    def _string(self):
        self.type = Type.BUFFER
        return Op.STRING, struct.pack("<BBB", *self._text_limits(), 0)

    def _password(self):
        return Op.PASSWORD, struct.pack("<HH", *self._text_limits())

    def _date(self):
        self.type, self.size = Type.DATE, 4
        return Op.DATE, bytes([self.statement.flags(STORAGE_FLAGS)])

    def _time(self):
        self.type, self.size = Type.TIME, 3
        return Op.TIME, bytes([self.statement.flags(STORAGE_FLAGS)])

    def _ordered(self):
        count = self.statement.value("count")
        if count is None:
            raise ValueError("ordered needs count=")
        self.width = self.statement.value("width", 1)
        self.type, self.size = Type.BUFFER, count * self.width
        return Op.ORDERED_LIST, struct.pack("<BB", count, 0)

    def _action(self):
        config = self.form_set.text_attribute(self.statement, "config")
        return Op.ACTION, struct.pack("<H", config) if config else b""

    def _ref(self):
        """The shortest of the REF opcodes that holds what the statement names."""
        statement = self.statement
        form = statement.attribute("form", "name", "number")
        question = statement.attribute("question", "name", "number")
        form_set = statement.value("formset", kind="guid")
        path = self.form_set.text_attribute(statement, "path")
        form_id = self.form_set.form_id(form.value) if form else self.form_set.current_form
        question_id = self.form_set.question_id(question.value) if question else 0
        guid = guid_bytes(form_set or NO_GUID)
        if statement.flag("dynamic"):
            self.extra = op(Op.DEFAULT, "HBHH16sH", STANDARD_DEFAULTS, Type.REF, question_id, form_id, guid, path)
            return Op.REF, b""
        fields = struct.pack("<HH16sH", form_id, question_id, guid, path)
        return Op.REF, fields[:22 if path else 20 if form_set else 4 if question else 2]
