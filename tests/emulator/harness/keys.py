"""QEMU's key names for the characters of a US keyboard."""

PLAIN = dict(zip(" \n`-=[]\\;',./", ["spc", "ret", "grave_accent", "minus", "equal", "bracket_left", "bracket_right",
                                    "backslash", "semicolon", "apostrophe", "comma", "dot", "slash"]))
UNSHIFTED = dict(zip('~!@#$%^&*()_+{}|:"<>?', "`1234567890-=[]\\;',./"))


def chord_for(character):
    base = UNSHIFTED.get(character, character.lower())
    name = PLAIN.get(base, base)
    return name if base == character else f"shift+{name}"
