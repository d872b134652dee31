"""IFR opcodes and their binary form."""

import struct
from enum import IntEnum

Op = IntEnum("Op", """
    FORM SUBTITLE TEXT IMAGE ONE_OF CHECKBOX NUMERIC PASSWORD ONE_OF_OPTION SUPPRESS_IF LOCKED ACTION RESET_BUTTON
    FORM_SET REF NO_SUBMIT_IF INCONSISTENT_IF EQ_ID_VAL EQ_ID_ID EQ_ID_VAL_LIST AND OR NOT RULE GRAY_OUT_IF DATE TIME
    STRING REFRESH DISABLE_IF ANIMATION TO_LOWER TO_UPPER MAP ORDERED_LIST VARSTORE VARSTORE_NAME_VALUE VARSTORE_EFI
    VARSTORE_DEVICE VERSION END MATCH GET SET READ WRITE EQUAL NOT_EQUAL GREATER_THAN GREATER_EQUAL LESS_THAN
    LESS_EQUAL BITWISE_AND BITWISE_OR BITWISE_NOT SHIFT_LEFT SHIFT_RIGHT ADD SUBTRACT MULTIPLY DIVIDE MODULO RULE_REF
    QUESTION_REF1 QUESTION_REF2 UINT8 UINT16 UINT32 UINT64 TRUE FALSE TO_UINT TO_STRING TO_BOOLEAN MID FIND TOKEN
    STRING_REF1 STRING_REF2 CONDITIONAL QUESTION_REF3 ZERO ONE ONES UNDEFINED LENGTH DUP THIS SPAN VALUE DEFAULT
    DEFAULT_STORE FORM_MAP CATENATE GUID SECURITY MODAL_TAG REFRESH_ID
""", start=0x01)

Type = IntEnum("Type", "UINT8 UINT16 UINT32 UINT64 BOOLEAN TIME DATE STRING OTHER UNDEFINED ACTION BUFFER REF", start=0)

WIDTHS = (1, 2, 4, 8)  # In the order of their types.
SCOPE = 0x80
MAX_LENGTH = 0x7F


def op(code, layout="", *fields, tail=b""):
    """One opcode; raises ValueError or struct.error when a field or the whole does not fit."""
    body = struct.pack("<" + layout, *fields) + tail
    if 2 + len(body) > MAX_LENGTH:
        raise ValueError(f"an opcode holds at most {MAX_LENGTH} bytes")
    return bytes([code, 2 + len(body)]) + body


def scope(opcode, body=b""):
    return bytes([opcode[0], opcode[1] | SCOPE]) + opcode[2:] + body + op(Op.END)


def number(value, width):
    if not -(1 << 8 * width - 1) <= value < 1 << 8 * width:
        raise ValueError(f"{value} does not fit in {width} byte(s)")
    return value.to_bytes(width, "little", signed=value < 0)


def number_type(width):
    if width not in WIDTHS:
        raise ValueError("a width is 1, 2, 4 or 8")
    return Type(WIDTHS.index(width))
