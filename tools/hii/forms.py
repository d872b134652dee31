"""Compiles a form set, written as docs/forms.md describes, to an HII forms package."""

import contextlib
import struct
import zlib
from dataclasses import dataclass, field

from . import ifr, packages, questions
from .expressions import compile_expression
from .ifr import Op, op
from .packages import guid_bytes
from .source import Place, SourceError
from .syntax import Statement, Token, parse_source

PLATFORM_SETUP_GUID = "93039971-8545-4B04-B45E-32EB8326040E"
STANDARD_FORM_GUID = "3BD2F4EC-E524-46E4-A9D8-510117425562"
EXTENSION_GUID = "0F0B1735-87A0-4193-B266-538C38AF48CE"
EXTENSIONS = {"class": 3, "subclass": 4}
DEFAULT_FORM_SET_GUID = "7E57F0A5-0000-4000-8000-000000000001"
NV_BOOT_RUNTIME = 7

# A question's name picks its id, which "MyFav" stores: a question added later then renumbers no other.
FIRST_AUTOMATIC_ID, AUTOMATIC_ID_COUNT = 0x1000, 0xE000

SCOPED_EXPRESSIONS = {"suppress": (Op.SUPPRESS_IF, "if"), "gray": (Op.GRAY_OUT_IF, "if"),
                      "disable": (Op.DISABLE_IF, "if"), "read": (Op.READ, None), "write": (Op.WRITE, None),
                      "value": (Op.VALUE, None)}
CHECKS = {"inconsistent": Op.INCONSISTENT_IF, "nosubmit": Op.NO_SUBMIT_IF}
MARKERS = {"locked": Op.LOCKED, "modal": Op.MODAL_TAG}
QUESTION_PARTS = ("option", "choices", "default")
OUTSIDE_FORMS = ("form", "store", "defaultstore", "live", "guid", "raw", "suppress", "gray", "disable")


@dataclass
class Store:
    kind: str
    id: int
    guid: str
    name: str
    attributes: int
    size: int  # 0 for a name/value store.
    defaults: bytearray
    limits: list = field(default_factory=list)  # Of the one-of, numeric and check-box questions, for its driver.


@contextlib.contextmanager
def blame(statement):
    try:
        yield
    except (ValueError, struct.error) as error:
        raise statement.error(str(error)) from None


def walk(statements):
    for statement in statements:
        yield statement
        yield from walk(statement.children)


def lookup(table, key, what):
    if isinstance(key, int):
        return key
    if key not in table:
        raise ValueError(f"no {what} is named {key}")
    return table[key]


def declare(table, name, value):
    if name in table:
        raise ValueError(f"{name} is declared twice")
    table[name] = value


class FormSet:
    """A first pass declares every name, so that a statement may refer to a later one; the second gives the opcodes."""

    def __init__(self, source, file, strings):
        self.strings = strings
        self.stores, self.forms, self.questions, self.rules, self.live_texts = {}, {}, {}, {}, {}
        self.current_form = None
        self._question_ids = set()

        statements = parse_source(source, file)
        if statements and statements[0].keyword == "formset":
            head = statements.pop(0)
        else:
            head = Statement("formset", [Token("text", "Form set")], Place(file, 1))
        with blame(head):
            self.guid = head.value("guid", DEFAULT_FORM_SET_GUID, "guid")
            for statement in walk(statements):
                with blame(statement):
                    self._declare(statement)
            self.package = packages.package(packages.FORMS, self._form_set(head, statements))
        head.finish()

    def store(self, name):
        return lookup(self.stores, name, "store")

    def form_id(self, key):
        return lookup(self.forms, key, "form")

    def question_id(self, key):
        return lookup(self.questions, key, "question")

    def text_id(self, token, place):
        if token.kind == "text":
            return self.strings.inline(token.value, place, token.extra)
        if token.value not in self.live_texts:
            return self.strings.named(token.value, place)
        first, count = self.live_texts[token.value]
        if token.extra >= count:
            raise SourceError(place, f"{token.value} has {count} texts")
        return first + token.extra

    def take_text(self, statement, what):
        return self.text_id(statement.take(what, "text", "string"), statement.place)

    def text_attribute(self, statement, name):
        token = statement.attribute(name, "text", "string")
        return self.text_id(token, statement.place) if token else 0

    def take_help(self, statement):
        help_id = self.text_attribute(statement, "help")
        for child in statement.take_children("help"):
            help_id = self.take_text(child, "a text")
            child.finish()
        return help_id

    def expression(self, statement, after=None):
        return compile_expression(statement.rest(after), self, statement.place)

    def compile_all(self, statements, question=None):
        opcodes = []
        for statement in statements:
            with blame(statement):
                opcodes.append(self._compile(statement, question))
            statement.finish()
        return b"".join(opcodes)

    def _declare(self, statement):
        keyword = statement.keyword
        if keyword in questions.KEYWORDS:
            self._declare_question(statement)
        elif keyword == "form":
            name = statement.take("a name", "name").value if statement.next_is("name") else None
            statement.form_id = statement.take("a number", "number").value
            if statement.form_id in self.forms.values():
                raise ValueError(f"form {statement.form_id} is declared twice")
            declare(self.forms, name or statement.form_id, statement.form_id)
        elif keyword == "rule":
            name = statement.take("a name", "name").value
            statement.rule_id = (statement.numbers() or [len(self.rules) + 1])[0]
            declare(self.rules, name, statement.rule_id)
        elif keyword == "store":
            self._declare_store(statement)
        elif keyword == "live":
            name, count = statement.take("a name", "name").value, statement.value("count", 1)
            declare(self.live_texts, name, (self.strings.reserve(count, statement.place), count))

    def _declare_question(self, statement):
        name = statement.take("a name", "name").value if statement.next_is("name") else None
        question_id = statement.value("id")
        if question_id is None:
            slot = zlib.crc32((name or repr(statement.tokens[:1])).encode())
            while (question_id := FIRST_AUTOMATIC_ID + slot % AUTOMATIC_ID_COUNT) in self._question_ids:
                slot += 1
        elif question_id in self._question_ids:
            raise ValueError(f"question id {question_id} is used twice")
        self._question_ids.add(question_id)
        statement.question_id = question_id
        if name:
            declare(self.questions, name, question_id)

    def _declare_store(self, statement):
        name = statement.take("a name", "name").value
        kind = statement.take("buffer, efi or namevalue", "name").value
        if kind not in ("buffer", "efi", "namevalue"):
            raise ValueError("a store is buffer, efi or namevalue")
        size = 0 if kind == "namevalue" else statement.value("size")
        if kind != "namevalue" and not size:
            raise ValueError("store needs size=")
        statement.store = Store(kind, statement.value("id", len(self.stores) + 1),
                                statement.value("guid", self.guid, "guid"), statement.value("name", name, "text"),
                                statement.value("attributes", NV_BOOT_RUNTIME), size, bytearray(size))
        declare(self.stores, name, statement.store)

    def _form_set(self, head, statements):
        title = self.take_text(head, "a title") if head.next_is("text", "string") else 0
        class_guid = guid_bytes(head.value("classguid", PLATFORM_SETUP_GUID, "guid"))
        opcode = op(Op.FORM_SET, "16sHHB16s", guid_bytes(self.guid), title, self.take_help(head), 1, class_guid)
        values = {extension: head.value(name) for name, extension in EXTENSIONS.items()}
        extensions = b"".join(op(Op.GUID, "16sBH", guid_bytes(EXTENSION_GUID), extension, value)
                              for extension, value in values.items() if value is not None)
        return ifr.scope(opcode, extensions + self.compile_all(statements))

    def _compile(self, statement, question):
        keyword = statement.keyword
        if self.current_form is None and keyword not in OUTSIDE_FORMS:
            raise ValueError(f"{keyword} cannot stand outside a form")
        if keyword in QUESTION_PARTS:
            if question is None:
                raise ValueError(f"{keyword} cannot stand outside a question")
            return getattr(question, keyword)(statement)
        if keyword in questions.KEYWORDS:
            return questions.Question(self, statement).compile()
        if keyword in SCOPED_EXPRESSIONS:
            code, after = SCOPED_EXPRESSIONS[keyword]
            expression = self.expression(statement, after)
            return ifr.scope(op(code), expression + self.compile_all(statement.take_children(), question))
        if keyword in CHECKS:
            message = self.take_text(statement, "a message")
            return ifr.scope(op(CHECKS[keyword], "H", message), self.expression(statement, "if"))
        if keyword in MARKERS:
            return op(MARKERS[keyword])
        if not hasattr(self, f"_compile_{keyword}"):
            raise ValueError(f"unknown statement {keyword}")
        return getattr(self, f"_compile_{keyword}")(statement)

    def _compile_form(self, statement):
        if self.current_form is not None:
            raise ValueError("a form cannot stand inside a form")
        title = self.take_text(statement, "a title")
        method = statement.value("method", STANDARD_FORM_GUID if statement.flag("map") else None, "guid")
        self.current_form = statement.form_id
        body = self.compile_all(statement.take_children())
        self.current_form = None
        if method:
            return ifr.scope(op(Op.FORM_MAP, "HH16s", statement.form_id, title, guid_bytes(method)), body)
        return ifr.scope(op(Op.FORM, "HH", statement.form_id, title), body)

    def _compile_store(self, statement):
        store = statement.store
        guid, name = guid_bytes(store.guid), store.name.encode("ascii") + b"\0"
        if store.kind == "namevalue":
            return op(Op.VARSTORE_NAME_VALUE, "H16s", store.id, guid)
        if store.kind == "efi":
            return op(Op.VARSTORE_EFI, "H16sIH", store.id, guid, store.attributes, store.size, tail=name)
        return op(Op.VARSTORE, "16sHH", guid, store.id, store.size, tail=name)

    def _compile_live(self, _):
        return b""

    def _compile_defaultstore(self, statement):
        default_id = statement.take("a number", "number").value
        return op(Op.DEFAULT_STORE, "HH", self.take_text(statement, "a name"), default_id)

    def _compile_subtitle(self, statement):
        opcode = op(Op.SUBTITLE, "HHB", self.take_text(statement, "a text"), 0, 0)
        return ifr.scope(opcode, self.compile_all(statement.take_children()))

    def _compile_text(self, statement):
        prompt = self.take_text(statement, "a text")
        second = self.take_text(statement, "a text") if statement.next_is("text", "string") else 0
        return op(Op.TEXT, "HHH", prompt, self.take_help(statement), second)

    def _compile_resetbutton(self, statement):
        prompt = self.take_text(statement, "a prompt")
        return ifr.scope(op(Op.RESET_BUTTON, "HHH", prompt, self.take_help(statement), statement.value("defaults", 0)))

    def _compile_rule(self, statement):
        return ifr.scope(op(Op.RULE, "B", statement.rule_id), self.expression(statement, "is"))

    def _compile_refresh(self, statement):
        if statement.next_is("guid"):
            return op(Op.REFRESH_ID, "16s", guid_bytes(statement.take("a GUID", "guid").value))
        return op(Op.REFRESH, "B", statement.take("seconds or a GUID", "number").value)

    def _compile_device(self, statement):
        return op(Op.VARSTORE_DEVICE, "H", self.take_text(statement, "a device path"))

    def _compile_guid(self, statement):
        return op(Op.GUID, "16s", guid_bytes(statement.take("a GUID", "guid").value), tail=bytes(statement.numbers()))

    def _compile_raw(self, statement):
        return bytes(statement.numbers())
