#!/usr/bin/python3
"""Compiles a form set to an HII package list and, for its driver, a C++ header of its ids, stores and bytes."""

import argparse
import sys
from pathlib import Path

from hii import packages
from hii.forms import FormSet
from hii.source import byte_array, cpp_package_list, run, write_if_changed
from hii.strings import StringTable, read_languages


KINDS = {"oneof": "kOneOf", "numeric": "kNumeric", "checkbox": "kCheckBox"}


def limits(name, questions):
    """The table of what a store's questions allow, and the option lists that it points to."""
    lines, rows = [], []
    for index, question in enumerate(questions):
        options = "{}"
        if question.options:
            options = f"k{name}Options{index}"
            lines.append(f"inline constexpr int64_t {options}[] = {{{', '.join(map(str, question.options))}}};")
        signed = "true" if question.signed else "false"
        rows.append(f"    {{StoreQuestion::{KINDS[question.kind]}, {question.offset}, {question.width}, {signed}, "
                    f"{question.minimum}, {question.maximum}, {question.step}, {options}}},")
    if rows:
        lines += [f"inline constexpr StoreQuestion k{name}Questions[] = {{", *rows, "};"]
    return lines


def header(form_set, strings, namespace):
    lines = ["// Generated from a form set.", "#pragma once", "", '#include "board/forms/store.h"', "",
             f"namespace {namespace} {{", "", f'inline constexpr Guid kFormSetGuid = "{form_set.guid}"_guid;',
             "extern const ByteSpan kPackageList;"]
    lines += [f"inline constexpr efi::FormId k{name}Form = {form_id};"
              for name, form_id in form_set.forms.items() if isinstance(name, str)]
    lines += [f"inline constexpr efi::QuestionId k{name}Question = {question_id};"
              for name, question_id in form_set.questions.items()]
    lines += [f"inline constexpr efi::StringId k{entry.key}Text = {entry.id};" for entry in strings.named_entries()]
    for name, (first, count) in form_set.live_texts.items():
        lines += [f"inline constexpr efi::StringId k{name}Text = {first};",
                  f"inline constexpr size_t k{name}Count = {count};"]
    for name, store in form_set.stores.items():
        if store.size:
            lines += [byte_array(f"inline constexpr uint8_t k{name}Defaults[]", store.defaults)]
            lines += limits(name, store.limits)
            questions = f"k{name}Questions" if store.limits else "{}"
            lines += [f'inline constexpr FormStore k{name}Store{{{{u"{store.name}", "{store.guid}"_guid}}, '
                      f"{store.attributes}, k{name}Defaults, {questions}}};"]
    return "\n".join(lines + ["", "}", ""])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("form", help="the source, or - for standard input")
    parser.add_argument("--languages", help="the file that lists the languages (default: English alone)")
    parser.add_argument("--strings", help="holds a folder of .strings files for each language")
    parser.add_argument("--output", help="the package list (default: standard output)")
    parser.add_argument("--cpp", type=Path, help="write CPP.h and CPP.cpp, in a namespace named after the file")
    args = parser.parse_args()

    strings = StringTable(read_languages(args.languages) if args.languages else {"en-US": "English"}, args.strings)
    text = sys.stdin.buffer.read() if args.form == "-" else Path(args.form).read_bytes()
    form_set = FormSet(text.decode(), "form" if args.form == "-" else args.form, strings)
    package_list = packages.package_list(packages.guid_bytes(form_set.guid),
                                         [form_set.package, *strings.packages()])
    if args.output:
        write_if_changed(args.output, package_list)
    else:
        sys.stdout.buffer.write(package_list)
    if args.cpp:
        namespace = f"zorv::board::{args.cpp.name}"
        write_if_changed(args.cpp.with_suffix(".h"), header(form_set, strings, namespace))
        write_if_changed(args.cpp.with_suffix(".cpp"), cpp_package_list(package_list, namespace))


run(main)
