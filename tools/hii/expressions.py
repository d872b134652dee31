"""Compiles the infix expressions of a form, which have Python's syntax, to IFR's postfix opcodes."""

import ast

from . import ifr
from .ifr import Op, op
from .packages import guid_bytes

CONSTANTS = {"true": Op.TRUE, "false": Op.FALSE, "zero": Op.ZERO, "one": Op.ONE, "ones": Op.ONES,
             "undefined": Op.UNDEFINED, "version": Op.VERSION, "this": Op.THIS}

OPERATORS = {
    ast.And: Op.AND, ast.Or: Op.OR, ast.Not: Op.NOT, ast.Invert: Op.BITWISE_NOT, ast.BitAnd: Op.BITWISE_AND,
    ast.BitOr: Op.BITWISE_OR, ast.LShift: Op.SHIFT_LEFT, ast.RShift: Op.SHIFT_RIGHT, ast.Add: Op.ADD,
    ast.Sub: Op.SUBTRACT, ast.Mult: Op.MULTIPLY, ast.Div: Op.DIVIDE, ast.Mod: Op.MODULO, ast.Eq: Op.EQUAL,
    ast.NotEq: Op.NOT_EQUAL, ast.Gt: Op.GREATER_THAN, ast.GtE: Op.GREATER_EQUAL, ast.Lt: Op.LESS_THAN,
    ast.LtE: Op.LESS_EQUAL,
}

# Name: opcode, number of operands, and the keyword that fills the opcode's one byte of its own.
FUNCTIONS = {
    "lower": (Op.TO_LOWER, 1, None), "upper": (Op.TO_UPPER, 1, None), "length": (Op.LENGTH, 1, None),
    "to_uint": (Op.TO_UINT, 1, None), "to_bool": (Op.TO_BOOLEAN, 1, None), "to_string": (Op.TO_STRING, 1, "format"),
    "string": (Op.STRING_REF2, 1, None), "dup": (Op.DUP, 1, None), "match": (Op.MATCH, 2, None),
    "catenate": (Op.CATENATE, 2, None), "mid": (Op.MID, 3, None), "token": (Op.TOKEN, 3, None),
    "find": (Op.FIND, 3, "format"), "span": (Op.SPAN, 3, "flags"),
}


def compile_expression(tokens, form_set, place):
    """Raises ValueError for a mistake."""

    def python(token):
        if token.kind in ("text", "string"):
            return f"text({form_set.text_id(token, place)})"
        return repr(token.value) if token.kind == "guid" else str(token.value)

    try:
        tree = ast.parse(" ".join(map(python, tokens)), mode="eval")
    except SyntaxError:
        raise ValueError("the expression is malformed") from None
    return enclose(Compiler(form_set).visit(tree.body))


def enclose(opcodes):
    """The first opcode of a longer expression opens a scope around the others."""
    return opcodes[0] if len(opcodes) == 1 else ifr.scope(opcodes[0], b"".join(opcodes[1:]))


def constant(value, width):
    return [op(Op.UINT8 + ifr.number_type(width), tail=ifr.number(value, width))]


def is_u16(node):
    return isinstance(node, ast.Constant) and isinstance(node.value, int) and node.value <= 0xFFFF


class Compiler(ast.NodeVisitor):
    """Every visit gives a list of opcodes."""

    def __init__(self, form_set):
        self.form_set = form_set

    def generic_visit(self, node):
        raise ValueError(f"IFR cannot express {ast.unparse(node)}")

    def visit_Constant(self, node):
        if not isinstance(node.value, int):
            return self.generic_visit(node)
        return constant(node.value, next((width for width in ifr.WIDTHS if node.value < 1 << 8 * width), 8))

    def visit_Name(self, node):
        if node.id in CONSTANTS:
            return [op(CONSTANTS[node.id])]
        if node.id in self.form_set.rules:
            return [op(Op.RULE_REF, "B", self.form_set.rules[node.id])]
        return [op(Op.QUESTION_REF1, "H", self.form_set.question_id(node.id))]

    def visit_BoolOp(self, node):
        opcodes = self.visit(node.values[0])
        for operand in node.values[1:]:
            opcodes += self._apply(node, node.op, operand)
        return opcodes

    def visit_BinOp(self, node):
        return self._apply(node, node.op, node.left, node.right)

    def visit_UnaryOp(self, node):
        if isinstance(node.op, ast.USub) and isinstance(node.operand, ast.Constant):
            return constant(-node.operand.value, 8)
        return self._apply(node, node.op, node.operand)

    def visit_IfExp(self, node):
        return self._operands(node.test, node.body, node.orelse) + [op(Op.CONDITIONAL)]

    def visit_Compare(self, node):
        if len(node.ops) > 1:
            return self.generic_visit(node)
        operator, right = type(node.ops[0]), node.comparators[0]
        shortcut = self._question_test(node.left, operator, right)
        if shortcut is None:
            return self._apply(node, node.ops[0], node.left, right)
        return [shortcut] + ([op(Op.NOT)] if operator in (ast.NotEq, ast.NotIn) else [])

    def visit_Call(self, node):
        name = ast.unparse(node.func)
        keywords = {keyword.arg: ast.literal_eval(keyword.value) if keyword.arg != "path" else keyword.value
                    for keyword in node.keywords}
        try:
            if name in FUNCTIONS:
                return self._function(*FUNCTIONS[name], node.args, keywords)
            if name in ("u8", "u16", "u32", "u64"):
                return constant(*map(ast.literal_eval, node.args), width=int(name[1:]) // 8)
            return getattr(self, f"_call_{name}")(*node.args, **keywords)
        except (AttributeError, TypeError):
            raise ValueError(f"no function takes the form {ast.unparse(node)}") from None

    def _function(self, code, count, keyword, arguments, keywords):
        if len(arguments) != count or set(keywords) - {keyword}:
            raise TypeError
        return self._operands(*arguments) + [op(code, "B", keywords.get(keyword, 0)) if keyword else op(code)]

    def _call_text(self, string_id):
        return [op(Op.STRING_REF1, "H", string_id.value)]

    def _call_question(self, question_id, formset=None, path=None):
        if not formset and not path:
            return self.visit(question_id) + [op(Op.QUESTION_REF2)]
        path_id = path.args[0].value if path else 0
        guid = guid_bytes(formset) if formset else b""
        return self.visit(question_id) + [op(Op.QUESTION_REF3, "H", path_id, tail=guid)]

    def _call_get(self, location, width=1):
        return [self._access(Op.GET, location, width)]

    def _call_set(self, location, value, width=1):
        return self.visit(value) + [self._access(Op.SET, location, width)]

    def _call_map(self, value, pairs):
        entries = (enclose(self.visit(side)) for pair in zip(pairs.keys, pairs.values) for side in pair)
        return self.visit(value) + [ifr.scope(op(Op.MAP), b"".join(entries))]

    def _call_raw(self, *parts):
        """Operands as they stand and [opcode, bytes...] lists, for what no well-formed expression gives."""
        opcodes = []
        for part in parts:
            if isinstance(part, ast.List):
                code, *tail = ast.literal_eval(part)
                opcodes.append(op(code, tail=bytes(tail)))
            else:
                opcodes += self.visit(part)
        return opcodes

    def _access(self, code, location, width):
        return op(code, "HHB", self.form_set.store(location.value.id).id, location.slice.value, ifr.number_type(width))

    def _operands(self, *nodes):
        return [opcode for node in nodes for opcode in self.visit(node)]

    def _apply(self, node, operator, *operands):
        if type(operator) not in OPERATORS:
            return self.generic_visit(node)
        return self._operands(*operands) + [op(OPERATORS[type(operator)])]

    def _question(self, node):
        return self.form_set.questions.get(node.id) if isinstance(node, ast.Name) else None

    def _question_test(self, left, operator, right):
        """The one opcode that compares a question with a constant, a list or another question."""
        question = self._question(left)
        if question is None:
            return None
        if operator in (ast.In, ast.NotIn) and isinstance(right, (ast.List, ast.Tuple)):
            values = ast.literal_eval(right)
            return op(Op.EQ_ID_VAL_LIST, f"HH{len(values)}H", question, len(values), *values)
        if operator in (ast.Eq, ast.NotEq) and is_u16(right):
            return op(Op.EQ_ID_VAL, "HH", question, right.value)
        if operator in (ast.Eq, ast.NotEq) and self._question(right) is not None:
            return op(Op.EQ_ID_ID, "HH", question, self._question(right))
        return None
