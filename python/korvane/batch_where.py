"""The test of a batch's where, as korvane batch --where reads it: "rooms>=5 and linearity<0.4".

    expr  := term ("or" term)*        term := factor ("and" factor)*
    factor := "not" factor | "(" expr ")" | value [("<" | "<=" | ">" | ">=" | "==" | "!=") value]
    value := a number | a name

A name is a metric (docs/metrics.md) or "seed"; a value alone passes when it is not 0. The text is
read byte by byte as the tool reads it, so a refused expression gets the tool's message, position
included. parse() gives a callable that takes a dict of every metric and "seed".
"""

from . import batch_number
from ._korvane import metric_names

# Expressions deeper than this are refused rather than risk the stack; no real filter nests so.
MAX_DEPTH = 64
# A long expression is quoted by its start only: the position names the place.
MAX_QUOTED = 120

_SPACE = b" \t\n\v\f\r"
_OPERATORS = (b"<=", b">=", b"==", b"!=", b"<", b">")
_COMPARISONS = {
    b"<": lambda a, b: a < b,
    b"<=": lambda a, b: a <= b,
    b">": lambda a, b: a > b,
    b">=": lambda a, b: a >= b,
    b"==": lambda a, b: a == b,
    b"!=": lambda a, b: a != b,
}

END, NUMBER, WORD, OPERATOR, OPEN, CLOSE = range(6)


def _is_alpha(c):
    return 65 <= c <= 90 or 97 <= c <= 122


def _is_digit(c):
    return 48 <= c <= 57


def _text(data):
    return data.decode("utf-8", errors="replace")


class _Parser:
    def __init__(self, text, names):
        self.text = text
        self.names = names
        self.pos = 0
        self.problem = ""
        self.kind, self.token, self.at = END, b"", 0
        self.advance()

    def whole(self):
        root = self.or_(0)
        if root is not None and self.kind != END:
            self.fail(f'unexpected "{_text(self.token)}"')
        return None if self.problem else root

    def fail(self, why):
        if not self.problem:
            self.problem = f"{why} at character {self.at + 1}"

    def advance(self):
        text = self.text
        while self.pos < len(text) and text[self.pos] in _SPACE:
            self.pos += 1
        self.kind, self.token, self.at = END, b"", self.pos
        if self.pos >= len(text):
            return
        c = text[self.pos]

        def take(kind, length):
            self.kind, self.token = kind, text[self.pos:self.pos + length]
            self.pos += length

        if _is_alpha(c) or c == 95:
            end = self.pos
            while end < len(text) and (_is_alpha(text[end]) or _is_digit(text[end]) or text[end] == 95):
                end += 1
            return take(WORD, end - self.pos)
        if _is_digit(c) or c in b".-":
            end = self.pos + 1
            while end < len(text) and (_is_digit(text[end]) or text[end] in b".eE" or
                                       (text[end] in b"-+" and text[end - 1] in b"eE")):
                end += 1
            return take(NUMBER, end - self.pos)
        if c == 40:
            return take(OPEN, 1)
        if c == 41:
            return take(CLOSE, 1)
        for op in _OPERATORS:
            if text.startswith(op, self.pos):
                return take(OPERATOR, len(op))
        take(OPERATOR, 1)
        self.fail(f'unexpected "{_text(self.token)}"')

    def is_word(self, word):
        return self.kind == WORD and self.token == word

    def or_(self, depth):
        left = self.and_(depth)
        while left is not None and self.is_word(b"or"):
            self.advance()
            right = self.and_(depth)
            left = None if right is None else ("or", left, right)
        return left

    def and_(self, depth):
        left = self.factor(depth)
        while left is not None and self.is_word(b"and"):
            self.advance()
            right = self.factor(depth)
            left = None if right is None else ("and", left, right)
        return left

    def factor(self, depth):
        if depth > MAX_DEPTH:
            self.fail(f"nested deeper than {MAX_DEPTH} levels")
            return None
        if self.is_word(b"not"):
            self.advance()
            inner = self.factor(depth + 1)
            return None if inner is None else ("not", inner)
        if self.kind == OPEN:
            self.advance()
            inner = self.or_(depth + 1)
            if inner is None:
                return None
            if self.kind != CLOSE:
                self.fail('missing ")"' if self.kind == END else f'expected ")", found "{_text(self.token)}"')
                return None
            self.advance()
            return inner
        left = self.value()
        if left is None or self.kind != OPERATOR:
            return left
        # A character the tokenizer refused already failed the parse; it compares as == meanwhile.
        compare = _COMPARISONS.get(self.token, _COMPARISONS[b"=="])
        self.advance()
        right = self.value()
        return None if right is None else ("compare", compare, left, right)

    def value(self):
        if self.kind == NUMBER:
            number = batch_number.read(_text(self.token))
            if number is None:
                self.fail(f'"{_text(self.token)}" is not a number')
                return None
            self.advance()
            return ("number", number)
        if self.kind == WORD and not self.is_word(b"and") and not self.is_word(b"or") and not self.is_word(b"not"):
            name = _text(self.token)
            if name not in self.names:
                self.fail(f'unknown metric "{name}"')
                return None
            self.advance()
            return ("name", name)
        self.fail("expected a metric or a number, found the end" if self.kind == END
                  else f'expected a metric or a number, found "{_text(self.token)}"')
        return None


def _evaluate(node, values):
    kind = node[0]
    if kind == "number":
        return node[1]
    if kind == "name":
        return values[node[1]]
    if kind == "not":
        return 1.0 if _evaluate(node[1], values) == 0 else 0.0
    if kind == "and":
        return 1.0 if _evaluate(node[1], values) != 0 and _evaluate(node[2], values) != 0 else 0.0
    if kind == "or":
        return 1.0 if _evaluate(node[1], values) != 0 or _evaluate(node[2], values) != 0 else 0.0
    return 1.0 if node[1](_evaluate(node[2], values), _evaluate(node[3], values)) else 0.0


class MetricFilter:
    """A parsed where: called with a dict of every metric and "seed", true when the seed passes."""

    def __init__(self, text, root):
        self.text = text
        self._root = root

    def __call__(self, values):
        return _evaluate(self._root, values) != 0

    def __repr__(self):
        return f"korvane.batch_where.MetricFilter({self.text!r})"

    def __reduce__(self):
        return (parse, (self.text,))


def parse(text):
    """The filter of text; ValueError with korvane batch --where's message for text it refuses."""
    if not isinstance(text, str):
        raise TypeError(f"where must be a str, not {type(text).__name__}")
    data = text.encode("utf-8", errors="surrogateescape")
    parser = _Parser(data, set(metric_names()) | {"seed"})
    root = parser.whole()
    if root is None:
        quoted = _text(data[:MAX_QUOTED]) + "..." if len(data) > MAX_QUOTED else text
        raise ValueError(f'--where: {parser.problem} in "{quoted}"')
    return MetricFilter(text, root)
