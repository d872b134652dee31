"""The string and form compilers: the bytes they give, the ids they keep, and the mistakes they report."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

from hii.forms import FormSet  # noqa: E402
from hii.source import SourceError  # noqa: E402
from hii.strings import StringTable  # noqa: E402

LANGUAGES = {"en-US": "English", "fr-FR": "Français"}


class StringsTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def write(self, name, text):
        path = self.folder / f"{name}.strings"
        path.parent.mkdir(exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def compile(self):
        return StringTable(LANGUAGES, self.folder).packages()

    def test_a_package_skips_unused_ids_and_repeats_what_needs_no_translation(self):
        self.write("en-US/a", 'Yes 2 = "Y"\nTwo 5 = "a\\n"\n    "b"  # comment\n')
        self.write("fr-FR/a", 'Yes = "O"')
        french = self.compile()[1]
        header = bytes.fromhex("34000000 34000000") + bytes(32) + b"\x01\x00fr-FR\x00"

        def text(value):
            return b"\x14" + f"{value}\0".encode("utf-16-le")

        blocks = text("Français") + text("O") + b"\x21\x02\x00" + text("a\nb") + b"\0"
        self.assertEqual(french[3:], b"\x04" + header + blocks)

    def test_a_new_string_rewrites_only_the_header_of_its_own_topic(self):
        def build():
            subprocess.run([sys.executable, TOOLS / "compile_strings.py", self.folder, "--guid", "0" * 32,
                            "--languages", TOOLS.parent / "resources/strings/languages.txt",
                            "--headers", self.folder, "--output", self.folder / "out"], check=True)
            return (self.folder / "b.h").stat().st_mtime_ns

        self.write("en-US/a", 'First = "1"')
        self.write("en-US/b", 'Second = "2"')
        before = build()
        self.write("en-US/a", "".join(f'Text{n} = "{n}"\n' for n in range(100)))
        self.assertEqual(build(), before)
        self.assertIn("kText99", (self.folder / "a.h").read_text())

    def test_mistakes_name_their_file_and_line(self):
        self.write("en-US/a", 'Ok 56 = "Ok"\nSpeed = "%d RPM"')
        cases = [
            ("en-US/b", 'Ok 56 = "Ok"\nOkay 56 = "Ok"', r"b.strings:2: .*clashes with Ok at .*a.strings:1"),
            ("en-US/b", 'Ok 56 = "OK"', r"b.strings:1: .*clashes"),
            ("en-US/b", '\nOk = "unclosed', r"b.strings:2: .*expected"),
            ("fr-FR/b", 'Speed = "%s tr/min"', r"b.strings:1: .*format conversions"),
            ("fr-FR/b", 'Gone = "Parti"', r"b.strings:1: .*does not exist"),
        ]
        for name, text, message in cases:
            with self.subTest(text), self.assertRaisesRegex(SourceError, message):
                self.write(name, text)
                self.compile()
            self.write(name, "")

    def test_every_text_that_has_words_needs_a_translation(self):
        self.write("en-US/a", 'Speed = "%d RPM"\nkeep Product = "Some Name"\nOk = "Ok"')
        with self.assertRaisesRegex(SourceError, "a.strings:3: .*no fr-FR translation"):
            self.compile()
        self.write("fr-FR/a", 'Ok = "OK"')
        self.compile()

    def test_the_texts_of_a_form_are_translated_by_their_english(self):
        self.write("fr-FR/a", '"Fan" = "Ventilateur"')
        table = StringTable(LANGUAGES, self.folder)
        FormSet('formset "Fan"\nform 1 "Fan"@7\n  text "Speed"', "t.form", table)
        with self.assertRaisesRegex(SourceError, "t.form:3: .*no fr-FR translation"):
            table.packages()
        self.write("fr-FR/b", '"Speed" = "Vitesse"')
        self.assertEqual(table.packages()[1].count("Ventilateur".encode("utf-16-le")), 2)


class FormsTest(unittest.TestCase):
    PRELUDE = 'store S buffer size=4\nform 1 "F"\n  checkbox A "A"@2 S[0] id=5\n'

    def compile(self, lines):
        source = self.PRELUDE + "".join(f"  {line}\n" for line in lines.split("\n"))
        return FormSet(source, "t.form", StringTable(LANGUAGES))

    def test_statements_give_standard_ifr(self):
        start = len(self.compile("").package) - 4
        cases = {
            'numeric "A" S[2] id=6 width=2 signed min=-1 max=9 default=3 interactive':
                "0794 0200 0000 0600 0100 0200 04 01 ffff 0900 0100  5b07 0000 01 0300  2902",
            'oneof "A" S[1] id=6\n  option 7 "A" default':
                "0591 0200 0000 0600 0100 0100 00 10 00 ff 00  0907 0200 10 00 07  2902",
            'ref "A" id=6 question=A': "0f11 0200 0000 0600 0000 ffff 00 0100 0500",
            'suppress if A == 1\n  text "A"': "0a82 1206 0500 0100  0308 0200 0000 0000  2902",
            "gray if A not in (1, 2)": "1982 148a 0500 0200 0100 0200 1702 2902 2902",
            'nosubmit "A" if 300 - A > 1 if true else false':
                "1084 0200 4682 4304 2c01 4004 0500 3b02 4203 01 3102 4702 5002 2902 2902",
        }
        for source, expected in cases.items():
            with self.subTest(source):
                self.assertEqual(self.compile(source).package[start:-4].hex(), bytes.fromhex(expected).hex())

    def test_a_new_question_leaves_the_ids_of_the_others(self):
        before = self.compile('checkbox B "B" S[1]').questions["B"]
        self.assertEqual(self.compile('checkbox "New" S[2]\ncheckbox B "B" S[1]').questions["B"], before)

    def test_mistakes_name_their_file_and_line(self):
        cases = {
            'numeric "N" S[3] width=2': "4: .*past the end",
            'numeric "N" T[0]': "4: .*no store is named T",
            'numeric "N" S[0] maximum=3': "4: .*does not take 'maximum'",
            'numeric "N" S[0] id=5': "4: .*used twice",
            'oneof "N" S[0]\n  option 256 "X"': "5: .*does not fit",
            'checkbox "N" S[0]\n  option 1 "X"': "5: .*has no options",
            'text "T"\n  locked': "5: .*cannot stand inside text",
            "suppress if B == 1": "4: .*no question is named B",
            "suppress if A ==": "4: .*malformed",
            "suppress if length(1, 2)": "4: .*no function",
            'ref "R" form=Nowhere': "4: .*no form is named",
            'text "B"@2': "4: .*not free",
            "chekbox": "4: .*unknown statement",
            "suppress if true\n    locked\n  modal": "6: .*indentation",
        }
        for source, message in cases.items():
            with self.subTest(source), self.assertRaisesRegex(SourceError, f"^t.form:{message}"):
                self.compile(source)
